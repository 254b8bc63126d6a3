// Moving and resizing a view by mouse and keyboard (TView::DragView).
#include <algorithm>

#include "views/group.h"

namespace {

struct TDragLimits {
    std::uint8_t mode;
    TRect limits;
    TPoint minSize;
    TPoint maxSize;

    // The size clamped to the size limits and, where the mode limits the
    // right or bottom edge, to what fits up to that edge from origin.
    TPoint ClampSize(TPoint origin, TPoint size) const {
        if (mode & dmLimitHiX) size.X = std::min(size.X, limits.B.X - origin.X);
        if (mode & dmLimitHiY) size.Y = std::min(size.Y, limits.B.Y - origin.Y);
        size.X = std::clamp(size.X, minSize.X, std::max(minSize.X, maxSize.X));
        size.Y = std::clamp(size.Y, minSize.Y, std::max(minSize.Y, maxSize.Y));
        return size;
    }

    // The origin clamped so that at least one cell of the view stays inside
    // the limits, and each edge the mode limits stays within them.
    TPoint ClampOrigin(TPoint origin, TPoint size) const {
        origin.X = std::clamp(origin.X, limits.A.X - size.X + 1, std::max(limits.A.X - size.X + 1, limits.B.X - 1));
        origin.Y = std::clamp(origin.Y, limits.A.Y - size.Y + 1, std::max(limits.A.Y - size.Y + 1, limits.B.Y - 1));
        if (mode & dmLimitHiX) origin.X = std::min(origin.X, limits.B.X - size.X);
        if (mode & dmLimitHiY) origin.Y = std::min(origin.Y, limits.B.Y - size.Y);
        if (mode & dmLimitLoX) origin.X = std::max(origin.X, limits.A.X);
        if (mode & dmLimitLoY) origin.Y = std::max(origin.Y, limits.A.Y);
        return origin;
    }
};

}  // namespace

void TView::DragView(TEvent& event, std::uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize) {
    const TDragLimits lim{mode, limits, minSize, maxSize};
    auto moveTo = [&](TPoint origin) {
        TPoint o = lim.ClampOrigin(origin, Size);
        TRect r(o, o + Size);
        Locate(r);
    };
    auto growTo = [&](TPoint size) {
        TPoint s = lim.ClampSize(Origin, size);
        TRect r(Origin, Origin + s);
        Locate(r);
    };
    auto inOwner = [&](TPoint where) { return Owner ? Owner->MakeLocal(where) : where; };

    SetState(sfDragging, true);
    if (event.What == evMouseDown) {
        if (mode & dmDragMove) {
            // The view keeps its offset from the mouse.
            const TPoint grip = Origin - inOwner(event.Mouse.Where);
            while (MouseEvent(event, evMouseMove)) moveTo(inOwner(event.Mouse.Where) + grip);
            if (event.What == evMouseUp) moveTo(inOwner(event.Mouse.Where) + grip);
        } else if (mode & dmDragGrow) {
            // The lower-right corner keeps its offset from the mouse.
            const TPoint grip = Size - inOwner(event.Mouse.Where);
            while (MouseEvent(event, evMouseMove)) growTo(inOwner(event.Mouse.Where) + grip);
            if (event.What == evMouseUp) growTo(inOwner(event.Mouse.Where) + grip);
        }
        // A key that ended the wait for the mouse is not lost.
        if (event.What != evNothing && !(event.What & evMouse)) PutEvent(event);
    } else {
        // Keyboard mode, until Enter accepts or Esc brings the old bounds
        // back. Other events are dropped meanwhile.
        const TRect saved = GetBounds();
        for (;;) {
            TEvent key;
            GetEvent(key);
            if (key.What != evKeyDown) continue;
            const bool shift = (key.KeyDown.ControlKeyState & kbShiftDown) != 0;
            TPoint d;
            switch (key.KeyDown.KeyCode) {
            case kbLeft: d = {-1, 0}; break;
            case kbRight: d = {1, 0}; break;
            case kbUp: d = {0, -1}; break;
            case kbDown: d = {0, 1}; break;
            case kbCtrlLeft: d = {-8, 0}; break;
            case kbCtrlRight: d = {8, 0}; break;
            case kbHome:
                if (mode & dmDragMove) moveTo({limits.A.X, Origin.Y});
                continue;
            case kbEnd:
                if (mode & dmDragMove) moveTo({limits.B.X - Size.X, Origin.Y});
                continue;
            case kbPgUp:
                if (mode & dmDragMove) moveTo({Origin.X, limits.A.Y});
                continue;
            case kbPgDn:
                if (mode & dmDragMove) moveTo({Origin.X, limits.B.Y - Size.Y});
                continue;
            case kbEnter: SetState(sfDragging, false); return;
            case kbEsc: {
                TRect r = saved;
                Locate(r);
                SetState(sfDragging, false);
                return;
            }
            default: continue;
            }
            if (shift && (mode & dmDragGrow)) growTo(Size + d);
            else if (!shift && (mode & dmDragMove)) moveTo(Origin + d);
        }
    }
    SetState(sfDragging, false);
}
