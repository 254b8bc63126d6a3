/*
 * Draws a scroll bar and turns mouse presses, wheel notches and keys into new values. Every change
 * of value made here goes through SetValue into SetParams, which clamps it, redraws the bar and
 * then calls ScrollDraw to tell the owner. ThumbPos and ValueAt convert between values and cells
 * in opposite directions, and drawing, hit testing and dragging all rest on them. A mouse press is
 * followed inside TrackMouse until the wait for the mouse ends, so HandleEvent returns only after
 * that.
 */
#include "windows/scroll_bar.h"

#include <algorithm>

#include "views/group.h"

using namespace std::string_view_literals;

namespace {
constexpr char kUpArrow = '\x1E', kDownArrow = '\x1F', kLeftArrow = '\x11', kRightArrow = '\x10';
constexpr char kPageChar = '\xB1', kThumbChar = '\xFE';
}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    EventMask |= evMouseWheel;
    // A vertical bar moves with its owner's right edge and stretches with the bottom; a horizontal
    // one moves with the bottom and stretches to the right.
    GrowMode = IsVertical() ? std::uint8_t(gfGrowLoX | gfGrowHiX | gfGrowHiY)
                            : std::uint8_t(gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

TPalette TScrollBar::GetPalette() const { return "\x04\x05\x05"sv; }

// Rounds to the nearest cell, from 1 to Track(). With 12 cells and a range of 0 to 100, value 50
// gives (50 * 9 + 50) / 100 = 5, so cell 6. The early return avoids dividing by an empty range,
// and long long keeps Max - Min from overflowing.
int TScrollBar::ThumbPos() const {
    int track = Track();
    if (track <= 1 || Max <= Min) return 1;
    const long long range = (long long)Max - Min;
    return 1 + int((((long long)Value - Min) * (track - 1) + range / 2) / range);
}

// Cells beyond the track are clamped, so its ends give exactly Min and Max. In the same 12-cell
// bar, cell 6 gives (5 * 100 + 4) / 9 = 56, which ThumbPos puts back in cell 6.
int TScrollBar::ValueAt(int pos) const {
    int track = Track();
    if (track <= 1 || Max <= Min) return Min;
    pos = std::clamp(pos - 1, 0, track - 1);
    const long long range = (long long)Max - Min;
    return Min + int((pos * range + (track - 1) / 2) / (track - 1));
}

void TScrollBar::Draw() {
    const int len = Length();
    if (len <= 0) return;
    const std::uint8_t page = MapColor(1), arrows = MapColor(2), thumb = MapColor(3);
    TDrawBuffer b(len);
    // The page area fills the whole length first; arrows and thumb then overwrite their cells. A
    // bar of two cells has no track and so no thumb.
    b.MoveChar(0, kPageChar, page, len);
    b.MoveChar(0, IsVertical() ? kUpArrow : kLeftArrow, arrows, 1);
    if (len >= 2) b.MoveChar(len - 1, IsVertical() ? kDownArrow : kRightArrow, arrows, 1);
    if (Track() > 0) b.MoveChar(ThumbPos(), kThumbChar, thumb, 1);
    if (IsVertical()) {
        // The buffer holds one row, so a vertical bar writes it cell by cell down the column.
        for (int y = 0; y < len; ++y) WriteBuf(0, y, 1, 1, &b[y]);
    } else {
        WriteLine(0, 0, len, 1, b);
    }
}

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::ScrollStep(TScrollBarPart part) const {
    switch (part) {
    case sbLeftArrow:
    case sbUpArrow: return -ArStep;
    case sbRightArrow:
    case sbDownArrow: return ArStep;
    case sbPageLeft:
    case sbPageUp: return -PgStep;
    case sbPageRight:
    case sbPageDown: return PgStep;
    default: return 0;
    }
}

void TScrollBar::SetParams(int value, int min, int max, int pgStep, int arStep) {
    max = std::max(max, min);
    value = std::clamp(value, min, max);
    // Unchanged parameters end here, so an owner that answers the broadcast by setting the same
    // values again causes no endless exchange.
    if (value == Value && min == Min && max == Max && pgStep == PgStep && arStep == ArStep) return;
    const bool valueChanged = value != Value;
    Value = value;
    Min = min;
    Max = max;
    PgStep = pgStep;
    ArStep = arStep;
    DrawView();
    // Sent last, when all fields are already stored, so that a receiver reads the new state. A
    // change of range alone only redraws.
    if (valueChanged) ScrollDraw();
}

void TScrollBar::SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }

// Points beyond either end count as the arrow there. With 12 cells and the thumb at 6, cells 1 to
// 5 page back and 7 to 10 page forward.
TScrollBarPart TScrollBar::PartAt(TPoint p) const {
    const int at = Along(p), len = Length();
    const bool v = IsVertical();
    if (at <= 0) return v ? sbUpArrow : sbLeftArrow;
    if (at >= len - 1) return v ? sbDownArrow : sbRightArrow;
    const int thumb = ThumbPos();
    if (at == thumb) return sbIndicator;
    if (at < thumb) return v ? sbPageUp : sbPageLeft;
    return v ? sbPageDown : sbPageRight;
}

void TScrollBar::TrackMouse(TEvent& event) {
    const TScrollBarPart part = PartAt(MakeLocal(event.Mouse.Where));
    if (part == sbIndicator) {
        // The thumb follows the mouse along the track, and the value with it.
        do {
            SetValue(ValueAt(Along(MakeLocal(event.Mouse.Where))));
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
        // The release ends the loop before its position is used, so it is applied here.
        if (event.What == evMouseUp) SetValue(ValueAt(Along(MakeLocal(event.Mouse.Where))));
        KeepNonMouseEvent(event);
        return;
    }
    // Arrows and page areas step once at once and again on every repeat
    // while the mouse stays on the same part (which a page step may move
    // under the thumb).
    SetValue(Value + ScrollStep(part));
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        if (event.What != evMouseAuto) continue;
        TPoint p = MakeLocal(event.Mouse.Where);
        // The extent test is needed because PartAt also reports an arrow for points outside the
        // bar.
        if (GetExtent().Contains(p) && PartAt(p) == part) SetValue(Value + ScrollStep(part));
    }
    KeepNonMouseEvent(event);
}

void TScrollBar::KeepNonMouseEvent(const TEvent& event) {
    // A key that ended the wait for the mouse is not lost.
    if (event.What != evNothing && !(event.What & evMouse)) PutEvent(event);
}

// True means the key belongs to this bar, even when the value is already at its limit and stays
// put.
bool TScrollBar::HandleKey(const TEvent& event) {
    const TKeyCode key = event.KeyDown.KeyCode;
    if (IsVertical()) {
        switch (key) {
        case kbUp: SetValue(Value - ArStep); return true;
        case kbDown: SetValue(Value + ArStep); return true;
        case kbPgUp: SetValue(Value - PgStep); return true;
        case kbPgDn: SetValue(Value + PgStep); return true;
        case kbCtrlPgUp: SetValue(Min); return true;
        case kbCtrlPgDn: SetValue(Max); return true;
        default: return false;
        }
    }
    switch (key) {
    case kbLeft: SetValue(Value - ArStep); return true;
    case kbRight: SetValue(Value + ArStep); return true;
    case kbCtrlLeft: SetValue(Value - PgStep); return true;
    case kbCtrlRight: SetValue(Value + PgStep); return true;
    case kbHome: SetValue(Min); return true;
    case kbEnd: SetValue(Max); return true;
    default: return false;
    }
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
    case evMouseDown:
        // The view that owns the bar may want the focus first.
        Message(Owner, evBroadcast, cmScrollBarClicked, this);
        TrackMouse(event);
        // TrackMouse may have replaced the press with a later event; a key among these was already
        // put back, so clearing does not lose it.
        ClearEvent(event);
        break;
    case evMouseWheel: {
        const std::uint8_t wheel = event.Mouse.Wheel;
        int dir = 0;
        // A horizontal bar follows all four wheel directions, while a vertical one leaves sideways
        // events uncleared for other views.
        if (wheel == mwUp || (wheel == mwLeft && !IsVertical())) dir = -1;
        if (wheel == mwDown || (wheel == mwRight && !IsVertical())) dir = 1;
        if (IsVertical() && (wheel == mwLeft || wheel == mwRight)) dir = 0;
        if (dir != 0) {
            SetValue(Value + dir * kWheelSteps * ArStep);
            ClearEvent(event);
        }
        break;
    }
    case evKeyDown:
        // A hidden bar leaves keys alone.
        if (GetState(sfVisible) && HandleKey(event)) ClearEvent(event);
        break;
    default: break;
    }
}
