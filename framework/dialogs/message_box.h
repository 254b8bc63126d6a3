// MessageBox: the framework's modal message box. It builds a dialog with a
// title after the kind of message, the text laid out over six rows and a row
// of buttons, runs it modally on the desktop and destroys it again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/commands.h"
#include "core/geometry.h"

class TDialog;

// Message box options: one kind (the low bits) and any of the buttons.
enum : std::uint16_t {
    mfWarning = 0x0000,
    mfError = 0x0001,
    mfInformation = 0x0002,
    mfConfirmation = 0x0003,

    mfInsertInApp = 0x0080,  // run on the application instead of the desktop

    mfYesButton = 0x0100,
    mfNoButton = 0x0200,
    mfOKButton = 0x0400,
    mfCancelButton = 0x0800,

    mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
    mfOKCancel = mfOKButton | mfCancelButton,
};

// The box's size and the places inside it, in the box's coordinates.
constexpr int kMessageBoxWidth = 52;
constexpr int kMessageBoxHeight = 11;
constexpr TPoint kMessageTextOrigin{3, 2};
constexpr int kMessageTextWidth = 47;
constexpr int kMessageTextRows = 6;
// The buttons are a dialog's button row (dialogs/button_row.h): 10 by 2 for
// the box's English titles, on the third row from the bottom.

// The title of a kind of message ("Warning", "Error", "Information",
// "Confirm").
const char* MessageBoxTitle(std::uint16_t options);

// Shows text (see LayoutText: 13 ends a line, 3 at a line's start centres it)
// in a box centred on the desktop and returns the command that closed it:
// cmYes, cmNo, cmOK or cmCancel (also for Esc and the close icon). Returns
// cmCancel at once when there is no application to show it on.
TCommand MessageBox(const std::string& text, std::uint16_t options);

// The box as those show it, not yet run: the first button focused.
std::unique_ptr<TDialog> MakeMessageBox(const TRect& bounds, const std::string& text, std::uint16_t options);
