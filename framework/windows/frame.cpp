/*
 * Paints a window's border and turns mouse presses on it into commands or drags. Draw chooses line
 * style and colours from the active and dragging states, then writes the top line, the sides and
 * the bottom line. HandleEvent tests presses against the same icon columns that Draw uses, so the
 * two must change together. Close and zoom are posted as commands for the window, while moving and
 * resizing run in the window's DragView. Without a TWindow as owner, only a plain border is drawn
 * and presses get no response here.
 */
#include "windows/frame.h"

#include <algorithm>
#include <string>

#include "windows/window.h"

using namespace std::string_view_literals;

namespace {

// Box characters of code page 437: corners top-left, top-right, bottom-left,
// bottom-right, then the horizontal and the vertical line.
struct TFrameChars {
    char tl, tr, bl, br, h, v;
};
constexpr TFrameChars kDouble{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};
constexpr TFrameChars kSingle{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};

// The icons, their symbol marked for the icon colour.
constexpr std::string_view kCloseIcon = "[~\xFE~]"sv;
constexpr std::string_view kZoomIcon = "[~\x18~]"sv;
constexpr std::string_view kUnzoomIcon = "[~\x12~]"sv;

}  // namespace

// The top left corner stays put while the right and bottom edges follow the window's size.
TFrame::TFrame(const TRect& bounds) : TView(bounds) { GrowMode = gfGrowHiX | gfGrowHiY; }

// Draw uses these entries by position: 1 and 2 for an inactive frame and title, 3 and 4 for active
// ones, 5 for icons and dragging. Entry 1 also colours the interior.
TPalette TFrame::GetPalette() const { return "\x01\x01\x02\x02\x03"sv; }

TWindow* TFrame::Window() const { return dynamic_cast<TWindow*>(Owner); }

void TFrame::SetState(std::uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // The base class does not ask for a redraw on these two flags, yet both change the frame's
    // look.
    if (state & (sfActive | sfDragging)) DrawView();
}

void TFrame::Draw() {
    const int w = Size.X, h = Size.Y;
    if (w <= 0 || h <= 0) return;
    TWindow* win = Window();
    const bool dragging = GetState(sfDragging);
    // Dragging outranks active, so a window being dragged has single lines and no icons.
    const bool active = GetState(sfActive) && !dragging;
    const std::uint8_t frameColor = MapColor(dragging ? 5 : active ? 3 : 1);
    const std::uint8_t titleColor = MapColor(dragging ? 5 : active ? 4 : 2);
    const std::uint8_t iconColor = MapColor(5);
    const std::uint8_t interiorColor = MapColor(1);
    const TFrameChars& c = active ? kDouble : kSingle;
    const std::uint8_t flags = win ? win->Flags : 0;
    const std::uint16_t iconAttrs = std::uint16_t(iconColor << 8 | frameColor);

    // The top line: corners, icons, number and the centred title.
    TDrawBuffer b(w);
    b.MoveChar(0, c.h, frameColor, w);
    b.PutChar(0, c.tl);
    b.PutChar(w - 1, c.tr);
    const bool zoomFits = (flags & wfZoom) && w >= 8;
    int left = 2, right = w - 2;  // the title goes into [left, right)
    // The icon's space is kept free even when inactive, so the title does not jump when the window
    // is activated.
    if ((flags & wfClose) && w >= 8) {
        if (active) b.MoveCStr(kCloseIconX, kCloseIcon, iconAttrs);
        left = kCloseIconX + 4;
    }
    if (zoomFits) {
        if (active) b.MoveCStr(ZoomIconX(), win->IsZoomed() ? kUnzoomIcon : kZoomIcon, iconAttrs);
        right = ZoomIconX() - 1;
    }
    if (win && win->Number >= 1 && win->Number <= 9) {
        int x = zoomFits ? ZoomIconX() - 2 : w - 3;
        // On a narrow frame the number is dropped rather than drawn over the close icon.
        if (x > left) {
            b.PutChar(x, char('0' + win->Number));
            right = std::min(right, x - 1);
        }
    }
    int room = right - left - 2;  // a blank on either side of the title
    if (win && room > 0) {
        std::string title = win->GetTitle(std::min<int>(room, int(kMaxWindowTitle)));
        if (!title.empty()) {
            std::string text = " " + title + " ";
            int len = int(text.size());
            // Centres on the whole line, then pushes the text clear of icons and number. With w =
            // 20, left = 2, right = 12 and 8 characters, the centre 6 becomes 4. The limits stay
            // in order as long as GetTitle keeps to the length asked for.
            int x = std::clamp((w - len) / 2, left, right - len);
            b.MoveStr(x, text, titleColor);
        }
    }
    WriteLine(0, 0, w, 1, b);
    if (h == 1) return;

    // The sides, with the interior in the window's plain colour.
    TDrawBuffer side(w);
    side.MoveChar(0, ' ', interiorColor, w);
    side.MoveChar(0, c.v, frameColor, 1);
    side.MoveChar(w - 1, c.v, frameColor, 1);
    if (h > 2) WriteLine(0, 1, w, h - 2, side);

    // The bottom line; the corner that resizes is marked while it works.
    TDrawBuffer bottom(w);
    bottom.MoveChar(0, c.h, frameColor, w);
    bottom.PutChar(0, c.bl);
    bottom.PutChar(w - 1, c.br);
    // Two cells stay free at each end: w = 10 shows at most 6 characters of the note. The width
    // test also keeps the count from going negative before the cast.
    if (win && !win->Note.empty() && w > 4)
        bottom.MoveStr(2, std::string_view(win->Note).substr(0, std::size_t(w - 4)), titleColor);
    // These are the two cells where HandleEvent starts a resize.
    if (active && (flags & wfGrow) && w >= 2) bottom.PutAttribute(w - 2, iconColor, 2);
    WriteLine(0, h - 1, w, 1, bottom);
}

bool TFrame::TrackIcon(TEvent& event, int x) {
    auto over = [&](TPoint where) {
        TPoint p = MakeLocal(where);
        return p.Y == 0 && p.X >= x && p.X < x + 3;
    };
    // Moves are ignored, so the pointer may leave the icon and return; only the place of release
    // counts.
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {}
    // A key that ended the wait is not lost.
    if (event.What != evNothing && !(event.What & evMouse)) PutEvent(event);
    return event.What == evMouseUp && over(event.Mouse.Where);
}

void TFrame::Drag(TEvent& event, std::uint8_t mode) {
    TWindow* win = Window();
    // Callers must have checked that Window() is not null, as HandleEvent does. The limits are the
    // owner's extent because the window's bounds are in the owner's coordinates.
    if (!win->Owner) return;
    TPoint min, max;
    win->SizeLimits(min, max);
    win->DragView(event, std::uint8_t(win->DragMode | mode), win->Owner->GetExtent(), min, max);
}

void TFrame::HandleEvent(TEvent& event) {
    // If the base handler clears the press, the test below ends the handling.
    TView::HandleEvent(event);
    TWindow* win = Window();
    if (event.What != evMouseDown || !win) return;
    const TPoint p = MakeLocal(event.Mouse.Where);
    const bool active = GetState(sfActive);
    const std::uint8_t flags = win->Flags;
    if (p.Y == 0) {
        const bool onClose = p.X >= kCloseIconX && p.X < kCloseIconX + 3;
        const bool onZoom = p.X >= ZoomIconX() && p.X < ZoomIconX() + 3;
        // Icons work only in an active window; on an inactive one the same cells count as plain
        // title bar.
        if (active && (flags & wfClose) && Size.X >= 8 && onClose) {
            if (TrackIcon(event, kCloseIconX)) PutEvent(TEvent::Command(cmClose, win));
        } else if (active && (flags & wfZoom) && Size.X >= 8 && onZoom) {
            if (TrackIcon(event, ZoomIconX())) PutEvent(TEvent::Command(cmZoom, win));
        } else if (event.Mouse.Double && (flags & wfZoom)) {
            PutEvent(TEvent::Command(cmZoom, win));
        } else if (flags & wfMove) {
            Drag(event, dmDragMove);
        }
        // The top line consumes each press, even one that did nothing. A key that ended TrackIcon
        // was put back already, so clearing does not lose it.
        ClearEvent(event);
    } else if (active && (flags & wfGrow) && p.Y == Size.Y - 1 && p.X >= Size.X - 2) {
        Drag(event, dmDragGrow);
        ClearEvent(event);
    }
}
