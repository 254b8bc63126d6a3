#include "viewer/find_dialog.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "app/program.h"
#include "dialogs/button_row.h"
#include "dialogs/check_boxes.h"
#include "dialogs/dialog.h"
#include "dialogs/input_line.h"
#include "dialogs/label.h"
#include "dialogs/static_text.h"
#include "viewer/viewer_messages.h"
#include "views/desktop.h"

namespace {

// A line number has at most ten digits (the largest int has ten).
constexpr std::size_t kLineDigits = 10;

std::unique_ptr<TDialog> CentredDialog(int width, int height, const std::string& title) {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, width, height), title);
    dialog->Options |= ofCentered;
    return dialog;
}

// OK (the default) and Cancel.
void AddButtons(TDialog& dialog) {
    InsertButtonRow(dialog, {{ViewerDialogTexts().Ok, cmOK}, {ViewerDialogTexts().Cancel, cmCancel}});
}

TCommand Run(TDialog& dialog) {
    if (!Desktop) return cmCancel;
    return Desktop->ExecView(&dialog);
}

}  // namespace

bool RunFindDialog(TFindRequest& request) {
    const TViewerDialogTexts& texts = ViewerDialogTexts();
    auto dialog = CentredDialog(50, 11, texts.FindTitle);
    auto* input = new TInputLine(TRect(14, 2, 47, 3));
    dialog->Insert(new TLabel(TRect(2, 2, 13, 3), texts.FindLabel, input));
    dialog->Insert(input);
    auto* options = new TCheckBoxes(TRect(3, 4, 47, 7), {texts.MatchCase, texts.Backwards, texts.ListAll});
    dialog->Insert(options);
    AddButtons(*dialog);
    input->SetText(request.Text);
    options->SetChecked(0, request.MatchCase);
    options->SetChecked(1, request.Backwards);
    input->Select();
    if (Run(*dialog) != cmOK) return false;
    request.Text = input->Text();
    request.MatchCase = options->Checked(0);
    request.Backwards = options->Checked(1);
    request.ListAll = options->Checked(2);
    return true;
}

int RunGoToLineDialog(int topLine, int lineCount, bool stillReading) {
    // Wide enough for the count of the largest document while it is read.
    auto dialog = CentredDialog(62, 9, ViewerDialogTexts().GoToTitle);
    auto* input = new TInputLine(TRect(11, 2, 24, 3), kLineDigits);
    input->Accepts = [](char c) { return c >= '0' && c <= '9'; };
    dialog->Insert(new TLabel(TRect(2, 2, 10, 3), ViewerDialogTexts().GoToLabel, input));
    dialog->Insert(input);
    dialog->Insert(new TStaticText(TRect(3, 4, 59, 5), LineCountText(lineCount, stillReading)));
    AddButtons(*dialog);
    input->SetText(std::to_string(topLine));
    input->Select();
    if (Run(*dialog) != cmOK) return -1;
    long long number = 0;
    for (char c : input->Text()) number = std::min<long long>(number * 10 + (c - '0'), INT_MAX);
    return int(number);
}
