// TButton: a push button of a dialog. It shows its title (with a "~" marked
// hot letter) on a one-row face with a shadow, and when pressed it sends its
// command to the dialog as a command event. It owns a copy of its title.
//
// Pressed by: a click released on the face; Space while focused; its hot
// letter with Alt from anywhere in the dialog, or alone when no other view
// used the key; Enter (the dialog's cmDefaultButton broadcast) while it is
// the dialog's default button, which is the focused button or, when no
// button is focused, the one made with bfDefault.
#pragma once

#include <cstdint>
#include <string>

#include "views/view.h"

// Button flags.
enum : std::uint16_t {
    bfNormal = 0x0000,
    bfDefault = 0x0001,
};

class TButton : public TView {
public:
    // The bounds include the shadow: one column right of the face and one
    // row below it. A message box's buttons are 10 by 2.
    TButton(const TRect& bounds, std::string title, TCommand command, std::uint16_t flags);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    // Sends the command as an event to the owner, carrying this button in
    // InfoPtr.
    virtual void Press();

    const std::string& Title() const { return title_; }
    TCommand Command() const { return command_; }
    std::uint16_t Flags() const { return flags_; }
    // The letter after the first "~", upper-cased; 0 when there is none.
    // True when Enter presses this button.
    bool IsDefault() const;

private:
    void DrawState(bool down);
    TRect Face() const;
    void TrackMouse(TEvent& event);
    void UpdateDisabled();

    std::string title_;
    TCommand command_;
    std::uint16_t flags_;
    char hotKey_ = 0;
    bool down_ = false;  // shown pressed while the mouse holds it
};
