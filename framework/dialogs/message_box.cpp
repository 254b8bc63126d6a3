/*
 * Builds a dialog from an option word and runs it modally. MessageBox centres a fixed-size
 * rectangle on the host view, MakeMessageBox fills the dialog with text and buttons, and
 * RunMessageBox executes it and returns the closing command. The dialog belongs to a unique_ptr
 * throughout, so it is destroyed after ExecView returns.
 */
#include "dialogs/message_box.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/program.h"
#include "dialogs/button.h"
#include "dialogs/button_row.h"
#include "dialogs/dialog.h"
#include "dialogs/static_text.h"
#include "views/desktop.h"

namespace {

struct TButtonKind {
    std::uint16_t option;
    const char* title;
    TCommand command;
};

// In the order the box shows them, left to right.
constexpr TButtonKind kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

// Falls back to the application while there is no desktop; the result is null when neither exists,
// which callers must check.
TGroup* Host(std::uint16_t options) {
    if (!(options & mfInsertInApp) && Desktop) return Desktop;
    return Application;
}

}  // namespace

const char* MessageBoxTitle(std::uint16_t options) {
    // The kind is a number in the low two bits, not a set of flags, so it is masked and compared
    // whole.
    switch (options & 0x0003) {
    case mfError: return "Error";
    case mfInformation: return "Information";
    case mfConfirmation: return "Confirm";
    default: return "Warning";
    }
}

std::unique_ptr<TDialog> MakeMessageBox(const TRect& bounds, const std::string& text, std::uint16_t options) {
    auto dialog = std::make_unique<TDialog>(bounds, MessageBoxTitle(options));
    // For the usual 52 by 11 this is the 47 by 6 area at column 3, row 2.
    TPoint size = bounds.Size();
    dialog->Insert(new TStaticText(TRect(kMessageTextOrigin.X, kMessageTextOrigin.Y, size.X - 2, size.Y - 3), text));
    std::vector<TButtonSpec> shown;
    for (const TButtonKind& b : kButtons)
        if (options & b.option) shown.push_back({b.title, b.command});
    const std::vector<TButton*> buttons = InsertButtonRow(*dialog, shown);
    // Without any button option the row is empty and there is nothing to select.
    if (!buttons.empty()) buttons.front()->Select();
    return dialog;
}

namespace {

TCommand RunMessageBox(const TRect& bounds, const std::string& text, std::uint16_t options) {
    TGroup* host = Host(options);
    if (!host) return cmCancel;
    std::unique_ptr<TDialog> dialog = MakeMessageBox(bounds, text, options);
    // The box stays centred when the screen changes size.
    dialog->Options |= ofCentered;
    return host->ExecView(dialog.get());
}

}  // namespace

TCommand MessageBox(const std::string& text, std::uint16_t options) {
    TGroup* host = Host(options);
    if (!host) return cmCancel;
    TPoint size = host->Size;
    // A host of 80 by 23 puts the box at column 14, row 6; one narrower or lower than the box
    // would give a negative start, so it begins at 0.
    int x = std::max(0, (size.X - kMessageBoxWidth) / 2);
    int y = std::max(0, (size.Y - kMessageBoxHeight) / 2);
    return RunMessageBox(TRect(x, y, x + kMessageBoxWidth, y + kMessageBoxHeight), text, options);
}
