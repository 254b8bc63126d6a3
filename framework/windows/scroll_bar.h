// TScrollBar: a one-cell-wide bar with two arrows, a page area and a thumb
// that shows and changes a value between Min and Max. Whenever the value
// changes it tells its owner with the broadcast cmScrollBarChanged, so that
// the view it belongs to (usually a TScroller) can follow.
#pragma once

#include <cstdint>

#include "views/view.h"

// Options of TWindow::StandardScrollBar.
enum : std::uint16_t {
    sbHorizontal = 0x0000,
    sbVertical = 0x0001,
    sbHandleKeyboard = 0x0002,
};

// The parts of a scroll bar that the mouse can hit.
enum TScrollBarPart {
    sbLeftArrow,
    sbRightArrow,
    sbPageLeft,
    sbPageRight,
    sbUpArrow,
    sbDownArrow,
    sbPageUp,
    sbPageDown,
    sbIndicator,
};

class TScrollBar : public TView {
public:
    // A bar one column wide is vertical, any other horizontal.
    explicit TScrollBar(const TRect& bounds);

    void Draw() override;
    // Page area, arrows, thumb.
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Called after the value changed: broadcasts cmScrollBarChanged to the
    // owner with this bar in InfoPtr.
    virtual void ScrollDraw();
    // How far a part moves the value (negative towards Min).
    virtual int ScrollStep(TScrollBarPart part) const;

    // Sets everything at once; Max is raised to Min and the value kept
    // within them.
    void SetParams(int value, int min, int max, int pgStep, int arStep);
    void SetValue(int value);

    bool IsVertical() const { return Size.X == 1; }

    int Value = 0;
    int Min = 0;
    int Max = 0;
    int PgStep = 1;
    int ArStep = 1;

    // Arrow steps that one notch of the mouse wheel scrolls.
    static constexpr int kWheelSteps = 3;

private:
    int Length() const { return IsVertical() ? Size.Y : Size.X; }
    // Cells between the two arrows.
    int Track() const { return Length() - 2; }
    // The thumb's cell, counted from the first arrow.
    int ThumbPos() const;
    int ValueAt(int pos) const;
    // The part under a point in local coordinates.
    TScrollBarPart PartAt(TPoint p) const;
    int Along(TPoint p) const { return IsVertical() ? p.Y : p.X; }
    void TrackMouse(TEvent& event);
    void KeepNonMouseEvent(const TEvent& event);
    bool HandleKey(const TEvent& event);
};
