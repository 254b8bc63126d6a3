// Placeholder until the status line lands.
#pragma once
#include "views/view.h"
struct TStatusDef;
class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, TStatusDef*) : TView(bounds) {}
    virtual void Update() {}
};
