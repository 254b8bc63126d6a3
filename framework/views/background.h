// TBackground: the desktop's backdrop, a pattern character over the whole
// desktop.
#pragma once

#include "views/view.h"

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, char pattern);
    void Draw() override;
    TPalette GetPalette() const override;

    char Pattern;
};
