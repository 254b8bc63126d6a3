// TLabel: the text beside a dialog control, with a "~" marked hot letter.
// Its hot letter (with Alt from anywhere, alone when the focused control
// leaves it) and a click on it focus the control it names, and it is drawn
// lit while that control has the focus. It owns a copy of its text; the
// dialog owns the control it links to.
#pragma once

#include <string>

#include "views/view.h"

class TLabel : public TView {
public:
    TLabel(const TRect& bounds, std::string text, TView* link);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    // Normal, lit, hot letter: the dialog's label entries.
    TPalette GetPalette() const override;

    const std::string& Text() const { return text_; }
    TView* Link() const { return link_; }
    bool Lit() const { return light_; }

private:
    void FocusLink(TEvent& event);

    std::string text_;
    TView* link_;
    char hotKey_;
    bool light_ = false;
};
