// A dialog with one control of each kind, for the tests of the controls and
// of the typed-text input paths: a label "~N~ame" for an input line 22
// columns wide, check boxes "~E~ins" and "~Z~wei", and the buttons "O~K~"
// (default) and "Cancel". ShowControls opens it in a session of the tests'
// application and records how it ended.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "dialogs/button.h"
#include "dialogs/button_row.h"
#include "dialogs/check_boxes.h"
#include "dialogs/dialog.h"
#include "dialogs/input_line.h"
#include "dialogs/label.h"
#include "support/test_app.h"
#include "views/desktop.h"

struct TControlsDialog {
    // Set up before the dialog is shown.
    std::string Prefill;
    // Valid while the dialog is open.
    TDialog* Dialog = nullptr;
    TLabel* Label = nullptr;
    TInputLine* Input = nullptr;
    TCheckBoxes* Boxes = nullptr;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
    // How it ended: -1 while open.
    std::atomic<int> Result{-1};
    std::string FinalText;
    std::uint32_t FinalValue = 0;

    // Screen places on 80 x 25: the dialog (40 x 10) is centred on the
    // desktop (rows 1 to 23), so its origin is (20, 7).
    static constexpr int kLeft = 20, kTop = 7;
    static constexpr int kInputRow = kTop + 2, kInputLeft = kLeft + 10;  // the field's first column
    static constexpr int kFirstBoxRow = kTop + 4;

    void Run() {
        auto dialog = std::make_unique<TDialog>(TRect(0, 0, 40, 10), "Controls");
        dialog->Options |= ofCentered;
        Input = new TInputLine(TRect(10, 2, 32, 3));
        Label = new TLabel(TRect(2, 2, 9, 3), "~N~ame", Input);
        dialog->Insert(Label);
        dialog->Insert(Input);
        Boxes = new TCheckBoxes(TRect(3, 4, 30, 6), {"~E~ins", "~Z~wei"});
        dialog->Insert(Boxes);
        const std::vector<TButton*> buttons = InsertButtonRow(*dialog, {{"O~K~", cmOK}, {"Cancel", cmCancel}});
        Ok = buttons[0];
        Cancel = buttons[1];
        Input->SetText(Prefill);
        Input->Select();
        Dialog = dialog.get();
        Result = -1;
        const TCommand result = Desktop->ExecView(dialog.get());
        FinalText = Input->Text();
        FinalValue = Boxes->Value;
        Dialog = nullptr;
        Label = nullptr;
        Input = nullptr;
        Boxes = nullptr;
        Ok = Cancel = nullptr;
        Result = result;
    }
};

inline TControlsDialog Controls;

// Opens the dialog on the session's desktop; returns once it waits for
// input.
inline void ShowControls(THeadlessSession& session) {
    RunOnApp(session, [] { Controls.Run(); });
}
