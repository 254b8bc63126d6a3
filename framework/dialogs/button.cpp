/*
 * Turns mouse clicks, keys and broadcasts into calls of Press, which queues the button's command
 * as an event. HandleEvent sorts the input: clicks go to TrackMouse, which stays in its own loop
 * until the mouse is done, while keys and the default-button broadcast press at once. The flag
 * down_ links TrackMouse to Draw, so the face follows the mouse while it is held. Colours and the
 * reaction to Enter both depend on IsDefault, which is worked out afresh from the owner's current
 * view at each call.
 */
#include "dialogs/button.h"

#include "app/screen.h"
#include "core/keys.h"
#include "dialogs/hot_key.h"
#include "views/group.h"

namespace {
// 1 normal, 2 default, 3 focused, 4 disabled, 5 hot letter, 6 shadow: the
// dialog's button entries.
constexpr TPalette cpButton = "\x0A\x0B\x0C\x0D\x0E\x0F";

constexpr char kShadowRight = char(0xDC);      // lower half block
constexpr char kShadowRightFull = char(0xDB);  // full block, beside a taller face
constexpr char kShadowBelow = char(0xDF);      // upper half block
constexpr char kMarkerLeft = char(0x10);
constexpr char kMarkerRight = char(0x11);
}  // namespace

// hotKey_ is read from the member title_, which is declared before it, because the parameter has
// already been moved from. A button whose command is disabled at this moment starts out disabled.
TButton::TButton(const TRect& bounds, std::string title, TCommand command, std::uint16_t flags)
    : TView(bounds), title_(std::move(title)), command_(command), flags_(flags), hotKey_(HotLetterOf(title_)) {
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
    if (!CommandEnabled(command_)) State |= sfDisabled;
}

TPalette TButton::GetPalette() const { return cpButton; }

// A 10 by 2 button has a 9 by 1 face. A side of only one cell is kept whole, so the face never
// shrinks to nothing.
TRect TButton::Face() const {
    TRect r = GetExtent();
    if (r.Width() > 1) r.B.X -= 1;
    if (r.Height() > 1) r.B.Y -= 1;
    return r;
}

// An enabled button that is the owner's current view takes the default role from the one made with
// bfDefault. If the current view is another kind of control, or a disabled button, the flag
// decides again.
bool TButton::IsDefault() const {
    if (GetState(sfDisabled) || !Owner) return false;
    if (auto* current = dynamic_cast<TButton*>(Owner->Current); current && !current->GetState(sfDisabled))
        return current == this;
    return (flags_ & bfDefault) != 0;
}

void TButton::Draw() { DrawState(down_); }

void TButton::DrawState(bool down) {
    std::uint8_t text, hot;
    if (GetState(sfDisabled)) {
        text = hot = MapColor(4);
    } else {
        text = MapColor(GetState(sfFocused) ? 3 : IsDefault() ? 2 : 1);
        hot = MapColor(5);
    }
    std::uint8_t shadow = MapColor(6);
    TRect face = Face();
    int faceW = face.Width(), faceH = face.Height();
    // Pressed, the face moves into its shadow.
    int shift = down && faceW < Size.X ? 1 : 0;
    // The upper of two middle rows is taken: a face of 1 row puts the title in row 0, one of 4
    // rows in row 1.
    int titleRow = (faceH - 1) / 2;
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b(Size.X);
        b.MoveChar(0, ' ', shadow, Size.X);
        if (y < faceH) {
            TDrawBuffer f(faceW);
            f.MoveChar(0, ' ', text, faceW);
            if (y == titleRow) {
                // Marks are left out of the width, so "~O~K" on a 9 column face starts at (9 - 2)
                // / 2 = 3. The high byte carries the hot letter's colour, the low byte that of the
                // rest.
                f.MoveCStr(std::max(0, (faceW - CStrLen(title_)) / 2), title_, std::uint16_t(hot << 8 | text));
                if (ShowMarkers && GetState(sfFocused) && faceW >= 2) {
                    f.PutChar(0, kMarkerLeft);
                    f.PutChar(faceW - 1, kMarkerRight);
                }
            }
            // The face is composed apart and copied with the shift, so a pressed face covers the
            // column that otherwise holds the right shadow.
            for (int x = 0; x < faceW && x + shift < Size.X; ++x) b[x + shift] = f[x];
            if (!down && faceW < Size.X) b.PutChar(Size.X - 1, y == 0 ? kShadowRight : kShadowRightFull);
        } else if (!down) {
            b.MoveChar(1, kShadowBelow, 0, Size.X - 1);
        }
        WriteLine(0, y, Size.X, 1, b);
    }
}

void TButton::HandleEvent(TEvent& event) {
    if (event.What == evMouseDown) {
        if (GetState(sfDisabled)) {
            ClearEvent(event);
            return;
        }
        TView::HandleEvent(event);  // selects the button, keeps the click
        // The base handler may have used up the click, hence the second test of What before
        // tracking starts.
        if (event.What == evMouseDown) TrackMouse(event);
        return;
    }
    TView::HandleEvent(event);
    switch (event.What) {
    case evKeyDown: {
        TKeyCode key = event.KeyDown.KeyCode;
        // The button also sees keys outside the focused phase. Alt with the letter counts in each
        // phase, the plain letter just in the last one, after the focused view had its chance to
        // use it.
        bool hot = IsHotKey(event.KeyDown, hotKey_, Owner && Owner->Phase == phPostProcess);
        bool space = key == kbSpace && GetState(sfFocused) && (!Owner || Owner->Phase == phFocused);
        if (hot || space) {
            Press();
            ClearEvent(event);
        }
        break;
    }
    case evBroadcast:
        if (event.Message.Command == cmDefaultButton && IsDefault()) {
            Press();
            ClearEvent(event);
        } else if (event.Message.Command == cmCommandSetChanged) {
            UpdateDisabled();
        }
        break;
    default: break;
    }
}

void TButton::TrackMouse(TEvent& event) {
    TRect face = Face();
    TEvent e = event;
    auto inside = [&](const TEvent& m) { return face.Contains(MakeLocal(m.Mouse.Where)); };
    down_ = inside(e);
    DrawView();
    while (MouseEvent(e, evMouseMove | evMouseAuto)) {
        // Redraws only when the mouse crosses the edge of the face, not at every move.
        if (inside(e) != down_) {
            down_ = !down_;
            DrawView();
        }
    }
    // The face is drawn raised again before the command is queued. Releasing outside the face
    // sends nothing.
    down_ = false;
    DrawView();
    if (e.What == evMouseUp && inside(e)) Press();
    ClearEvent(event);
}

void TButton::Press() { PutEvent(TEvent::Command(command_, this)); }

void TButton::UpdateDisabled() {
    bool disabled = !CommandEnabled(command_);
    if (disabled != GetState(sfDisabled)) SetState(sfDisabled, disabled);
    // Drawn even when this button's own state stayed the same, since its colour also depends on
    // whether the current button is disabled.
    DrawView();
}
