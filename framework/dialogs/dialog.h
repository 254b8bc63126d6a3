// TDialog: a movable, closable window in the grey dialog colours that holds
// controls (static texts, buttons) and usually runs modally. Run modally it
// ends with cmOK, cmCancel, cmYes or cmNo from one of its buttons; Esc and
// the close icon end it with cmCancel, and Enter presses its default button.
#pragma once

#include <string>

#include "windows/window.h"

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, const std::string& title);

    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Cancelling is always allowed; anything else asks the controls.
    bool Valid(TCommand command) override;
};
