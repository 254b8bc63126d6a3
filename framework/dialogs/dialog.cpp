/*
 * Translates dialog keys into commands and lets the closing commands end a modal run. Esc is
 * queued as cmCancel and comes back later as a command event, so it takes the same path through
 * EndModal as a button's command. Enter becomes a broadcast that the default button answers.
 */
#include "dialogs/dialog.h"

TDialog::TDialog(const TRect& bounds, const std::string& title) : TWindow(bounds, title, wnNoNumber) {
    GrowMode = 0;
    Flags = wfMove | wfClose;
}

TPalette TDialog::GetPalette() const { return cpGrayDialog; }

void TDialog::HandleEvent(TEvent& event) {
    // The window moves the focus with Tab and turns the close icon of a modal
    // dialog into cmCancel.
    TWindow::HandleEvent(event);
    switch (event.What) {
    case evKeyDown:
        switch (event.KeyDown.KeyCode) {
        case kbEsc:
            PutEvent(TEvent::Command(cmCancel));
            ClearEvent(event);
            break;
        case kbEnter:
            Message(this, evBroadcast, cmDefaultButton, nullptr);
            // Enter is used up even when no button answered the broadcast.
            ClearEvent(event);
            break;
        default: break;
        }
        break;
    case evCommand:
        switch (event.Message.Command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            // Outside a modal run these commands stay uncleared, so that others can handle them.
            if (GetState(sfModal)) {
                EndModal(event.Message.Command);
                ClearEvent(event);
            }
            break;
        default: break;
        }
        break;
    default: break;
    }
}

bool TDialog::Valid(TCommand command) { return command == cmCancel || TWindow::Valid(command); }
