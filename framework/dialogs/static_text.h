// TStaticText: a view that shows a message text, laid out over its rows (see
// LayoutText), in the static-text colour of its owner. It owns a copy of the
// text.
#pragma once

#include <string>

#include "views/view.h"

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string text);

    void Draw() override;
    TPalette GetPalette() const override;

    const std::string& Text() const { return text_; }
    // Shows text instead, drawn again where it differs.
    void SetText(std::string text);

private:
    std::string text_;
};
