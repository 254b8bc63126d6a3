// TScroller: a pane that shows a part of something larger than itself. Delta
// is the offset of the part shown, Limit the size of the whole; the pane
// follows its two (optional) scroll bars and keeps their ranges in step with
// Limit and its own size. It does not own the bars: the window does.
#pragma once

#include "views/view.h"

class TScrollBar;

class TScroller : public TView {
public:
    TScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

    void ChangeBounds(const TRect& bounds) override;
    // Normal text, selected text.
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Takes the scroll bars' values as Delta and redraws when it changed.
    virtual void ScrollDraw();
    // Scrolls to (x, y) through the bars, or directly where a bar is missing.
    void ScrollTo(int x, int y);
    // Sets the size of the whole and the bars' ranges and page steps from it
    // and the pane's size.
    void SetLimit(int x, int y);
    // The bars show only while the pane is active and selected.
    void SetState(std::uint16_t state, bool enable) override;

    TPoint Delta;
    TPoint Limit;
    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;

private:
    void ShowBar(TScrollBar* bar);
    // The largest offset that still fills the pane.
    TPoint MaxDelta() const;
};
