// Placeholder until the menu bar lands.
#pragma once
#include "views/view.h"
struct TMenu;
class TMenuBar : public TView {
public:
    TMenuBar(const TRect& bounds, TMenu*) : TView(bounds) {}
};
