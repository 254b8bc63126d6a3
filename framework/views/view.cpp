/*
 * Implements the default behaviour of a view: placing itself in its owner, writing clipped cells
 * into the frame, mapping colours, changing state, passing events and being dragged. Most of it
 * works by walking the Owner chain: positions add up along it, clip rectangles shrink, colour
 * indexes are translated, and events are fetched from above. Changes of bounds or state paint
 * nothing; they raise the shared RedrawRequested flag, and cells are written only while DrawTarget
 * points to a frame. DragView runs its own event loop and applies each step through Locate, so the
 * view's size limits hold there too.
 */
#include "views/view.h"

#include <algorithm>

#include "views/group.h"

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
    // Unlinks first, so that the owner's member list keeps no pointer to a destroyed view.
    if (Owner) Owner->Unlink(this);
}

// --- geometry ---

TRect TView::GetBounds() const { return {Origin, Origin + Size}; }
TRect TView::GetExtent() const { return {TPoint{0, 0}, Size}; }

// Works in this view's own coordinates: the owner's clip is shifted by -Origin before the two are
// intersected. A 20x10 view at (70, 5) in an unclipped 80x25 owner gets (0, 0)-(10, 10), because
// only ten of its columns lie inside.
TRect TView::GetClipRect() const {
    TRect clip = GetExtent();
    if (Owner) {
        TRect inOwner = Owner->GetClipRect();
        inOwner.Move(-Origin.X, -Origin.Y);
        clip.Intersect(inOwner);
    }
    return clip;
}

// Only stores the rectangle, without limits or redrawing, which lets the constructor use it before
// there is an owner.
void TView::SetBounds(const TRect& bounds) {
    Origin = bounds.A;
    Size = bounds.B - bounds.A;
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

// With no owner there is nothing to fit into, so the maximum is just a large number. Locate and
// CalcBounds both ask here, so an override governs both.
void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    if (Owner) max = Owner->Size;
    else max = {0x7FFF, 0x7FFF};
}

// An 80-wide owner and a 20-wide view give 30; a 10-wide owner and the same view give -5, raised
// to 0.
int CentredOrigin(int ownerSize, int viewSize) { return std::max(0, (ownerSize - viewSize) / 2); }

void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    TPoint s = Owner ? Owner->Size : TPoint{0, 0};
    // A centred view stays centred, and on its owner as far as it fits.
    if (Options & ofCenterX) bounds.Move(CentredOrigin(s.X, Size.X) - bounds.A.X, 0);
    if (Options & ofCenterY) bounds.Move(0, CentredOrigin(s.Y, Size.Y) - bounds.A.Y);
    // A view that does not grow keeps its size too: a box that a small screen
    // clips for a while is whole again when the screen grows back.
    if ((GrowMode & gfGrowAll) == 0) return;
    // Moves one edge. The owner's Size must already be the new one, as size - d is taken as the
    // old size. In relative mode the edge is scaled and rounded: edge 40 in an owner growing from
    // 80 to 120 becomes (40 * 120 + 40) / 80 = 60. The test skips an old size of 0, which would
    // divide by zero. Otherwise the edge just moves by d.
    auto grow = [&](int& i, int size, int d) {
        if (GrowMode & gfGrowRel) {
            if (size != d) i = (i * size + ((size - d) >> 1)) / (size - d);
        } else {
            i += d;
        }
    };
    if (GrowMode & gfGrowLoX) grow(bounds.A.X, s.X, delta.X);
    if (GrowMode & gfGrowHiX) grow(bounds.B.X, s.X, delta.X);
    if (GrowMode & gfGrowLoY) grow(bounds.A.Y, s.Y, delta.Y);
    if (GrowMode & gfGrowHiY) grow(bounds.B.Y, s.Y, delta.Y);
    TPoint min, max;
    SizeLimits(min, max);
    // The upper-left corner stays and the lower-right one gives way. The inner std::max keeps the
    // upper bound from falling below the lower one, for which std::clamp is undefined.
    bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, std::max(min.X, max.X));
    bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, std::max(min.Y, max.Y));
}

// Writes the limited rectangle back into bounds, so the caller's variable may change. Goes through
// the virtual ChangeBounds, and only when the result differs from the present bounds.
void TView::Locate(TRect& bounds) {
    TPoint min, max;
    SizeLimits(min, max);
    bounds.B.X = bounds.A.X + std::clamp(bounds.Width(), min.X, std::max(min.X, max.X));
    bounds.B.Y = bounds.A.Y + std::clamp(bounds.Height(), min.Y, std::max(min.Y, max.Y));
    if (bounds != GetBounds()) {
        ChangeBounds(bounds);
        if (Owner) Owner->DrawView();
    }
}

void TView::MoveTo(int x, int y) {
    TRect r(x, y, x + Size.X, y + Size.Y);
    Locate(r);
}

TPoint TView::MakeGlobal(TPoint p) const {
    for (const TView* v = this; v; v = v->Owner) p += v->Origin;
    return p;
}

// The inverse of MakeGlobal. Called on the owner, it turns a screen position into the coordinates
// that Origin is measured in.
TPoint TView::MakeLocal(TPoint p) const {
    for (const TView* v = this; v; v = v->Owner) p -= v->Origin;
    return p;
}

bool TView::MouseInView(TPoint where) const { return GetExtent().Contains(MakeLocal(where)); }

// The event must be a mouse event, since its Mouse part is read without a check.
bool TView::ContainsMouse(const TEvent& event) const { return GetState(sfVisible) && MouseInView(event.Mouse.Where); }

// --- drawing ---

void TView::Draw() {
    TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', GetColor(1), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

void TView::DrawView() { RedrawRequested = true; }

// Cells outside the clip rectangle or the frame are skipped one by one. The index lx - x counts
// from the unclipped start, so cutting off the left side does not shift the text: with x = -3, the
// cell shown at column 0 is cells[3].
void TView::WriteBuf(int x, int y, int w, int h, const TScreenCell* cells) {
    if (!DrawTarget || w <= 0 || h <= 0) return;
    TRect clip = GetClipRect();
    TPoint org = MakeGlobal({0, 0});
    TScreenBuffer& frame = *DrawTarget;
    for (int row = 0; row < h; ++row) {
        int ly = y + row;
        if (ly < clip.A.Y || ly >= clip.B.Y) continue;
        int gy = org.Y + ly;
        if (gy < 0 || gy >= frame.Height()) continue;
        int x0 = std::max(x, clip.A.X), x1 = std::min(x + w, clip.B.X);
        for (int lx = x0; lx < x1; ++lx) {
            int gx = org.X + lx;
            if (gx < 0 || gx >= frame.Width()) continue;
            frame.At(gx, gy) = cells[lx - x];
        }
    }
}

// Capping w at the buffer's width keeps WriteBuf from reading past its cells; columns beyond that
// are left as they were.
void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    // Each of the h rows shows the same buffer, as a fill does.
    w = std::min(w, buf.Width());
    for (int row = 0; row < h; ++row) WriteBuf(x, y + row, w, 1, buf.Data());
}

TPalette TView::GetPalette() const { return {}; }

// Indexes count from 1. Each non-empty palette on the way up replaces the index with its entry:
// index 2 may become 5 here, and the owner's fifth entry is then looked up. An empty palette
// passes the index on unchanged. What remains at the top is the attribute; a 0 or an index past a
// palette's end yields kErrorAttr.
std::uint8_t TView::MapColor(std::uint8_t index) const {
    if (index == 0) return kErrorAttr;
    for (const TView* v = this; v; v = v->Owner) {
        TPalette p = v->GetPalette();
        if (p.empty()) continue;
        if (index > p.size()) return kErrorAttr;
        index = std::uint8_t(p[index - 1]);
        if (index == 0) return kErrorAttr;
    }
    return index;
}

// 0x0201 gives the attribute of index 2 in the high byte and that of index 1 in the low byte. A
// high byte of 0 means no second colour and stays 0, while a low byte of 0 maps to kErrorAttr.
std::uint16_t TView::GetColor(std::uint16_t colors) const {
    std::uint16_t result = 0;
    if (colors & 0xFF00) result = std::uint16_t(MapColor(std::uint8_t(colors >> 8)) << 8);
    result |= MapColor(std::uint8_t(colors & 0xFF));
    return result;
}

// --- cursor ---

void TView::SetCursor(int x, int y) { Cursor = {x, y}; }
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }
void TView::ResetCursor() {}

// --- state ---

void TView::SetState(std::uint16_t state, bool enable) {
    if (enable) State |= state;
    else State &= ~state;
    if (!Owner) return;
    // Compares the whole value, so the side effects below need a call with a single flag; a
    // combination changes the bits and matches no case.
    switch (state) {
    case sfVisible:
        // Exposure follows visibility only under an exposed owner. The call is virtual, so an
        // override sees this change as well.
        if (Owner->GetState(sfExposed)) SetState(sfExposed, enable);
        // The current member may have just vanished, or a better candidate appeared, so the owner
        // chooses again.
        if (Options & ofSelectable) Owner->ResetCurrent();
        DrawView();
        break;
    case sfFocused:
        Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
        DrawView();
        break;
    case sfCursorVis:
    case sfCursorIns:
    case sfShadow: DrawView(); break;
    default: break;
    }
}

// Show and Hide do nothing when the flag already has the wanted value, which avoids a needless new
// choice of the current member.
void TView::Show() {
    if (!GetState(sfVisible)) SetState(sfVisible, true);
}
void TView::Hide() {
    if (GetState(sfVisible)) SetState(sfVisible, false);
}

void TView::Select() {
    if (!(Options & ofSelectable)) return;
    if (Options & ofTopSelect) MakeFirst();
    else if (Owner) Owner->SetCurrent(this, normalSelect);
}

// Reorders first and selects afterwards. It calls SetCurrent itself, not Select, which would come
// straight back here for a view with ofTopSelect.
void TView::MakeFirst() {
    if (!Owner) return;
    Owner->MoveToFront(this);
    if (Options & ofSelectable) Owner->SetCurrent(this, normalSelect);
    Owner->DrawView();
}

void TView::PutInFrontOf(TView* target) {
    // A null target puts the view behind all others.
    if (!Owner || target == this || (target && target->Owner != Owner)) return;
    Owner->MoveInFrontOf(this, target);
    // Moving a member that is not current leaves the selection alone. If the current one moves,
    // the frontmost eligible member takes over, which may be another view.
    if (Owner->Current == this || !Owner->Current) Owner->ResetCurrent();
    Owner->DrawView();
}

// Works from the outermost owner inwards, and a refusal at any level stops it. A current member
// with ofValidate is asked through Valid(cmReleasedFocus) before it loses the focus. An owner
// focused on the way stays so even if a later level refuses.
bool TView::Focus() {
    if ((State & (sfSelected | sfModal)) || !Owner) return true;
    if (!Owner->Focus()) return false;
    if (!Owner->Current || !(Owner->Current->Options & ofValidate) || Owner->Current->Valid(cmReleasedFocus)) {
        Select();
        return true;
    }
    return false;
}

// --- events ---

void TView::HandleEvent(TEvent& event) {
    // The event survives only if the focus was gained and ofFirstClick is set. A derived class
    // that calls this first must therefore test event.What again before acting on the click.
    if (event.What == evMouseDown && !(State & (sfSelected | sfDisabled)) && (Options & ofSelectable)) {
        // The first click on a view that is not selected only selects it.
        if (!Focus() || !(Options & ofFirstClick)) ClearEvent(event);
    }
}

void TView::GetEvent(TEvent& event) {
    if (Owner) Owner->GetEvent(event);
    else event.What = evNothing;
}

void TView::PutEvent(const TEvent& event) {
    if (Owner) Owner->PutEvent(event);
}

// The pointer left here is what Message returns to the sender, telling it which view answered.
void TView::ClearEvent(TEvent& event) {
    event.What = evNothing;
    event.Message.InfoPtr = this;
}

// Skips mouse events of other kinds. Whatever ended the wait stays in event, so after a false
// result the caller can still use the mouse up's position or put a key back.
bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
    do {
        GetEvent(event);
    } while (!(event.What & (mask | evMouseUp)) && (event.What & evMouse));
    return event.What != evMouseUp && (event.What & mask);
}

TCommand TView::Execute() { return cmCancel; }

void TView::EndModal(TCommand command) {
    // Passes the command to the nearest modal view at or above this one. The test against this
    // prevents endless recursion when that view is the caller itself.
    if (TView* top = TopView(); top && top != this) top->EndModal(command);
}

bool TView::Valid(TCommand) { return true; }

std::uint16_t TView::GetHelpCtx() { return GetState(sfDragging) ? std::uint16_t(hcDragging) : HelpCtx; }

// --- moving and resizing by mouse and keyboard ---

namespace {

struct TDragLimits {
    std::uint8_t mode;
    TRect limits;
    TPoint minSize;
    TPoint maxSize;

    // The size clamped to the size limits and, where the mode limits the
    // right or bottom edge, to what fits up to that edge from origin.
    TPoint ClampSize(TPoint origin, TPoint size) const {
        // The edge is applied before the size limits, so the minimum size wins. With the right
        // limit at 80 and the origin at 70, a width of 20 becomes 10, but a minimum of 16 brings
        // it to 16, past the edge.
        if (mode & dmLimitHiX) size.X = std::min(size.X, limits.B.X - origin.X);
        if (mode & dmLimitHiY) size.Y = std::min(size.Y, limits.B.Y - origin.Y);
        size.X = std::clamp(size.X, minSize.X, std::max(minSize.X, maxSize.X));
        size.Y = std::clamp(size.Y, minSize.Y, std::max(minSize.Y, maxSize.Y));
        return size;
    }

    // The origin clamped so that at least one cell of the view stays inside
    // the limits, and each edge the mode limits stays within them.
    TPoint ClampOrigin(TPoint origin, TPoint size) const {
        // For limits 0 to 80 and a width of 20, the origin may run from -19 to 79. dmLimitHiX then
        // lowers the top to 60 and dmLimitLoX raises the bottom to 0. The low edges come last, so
        // a view too large for the limits keeps its top and left inside: width 100 gives -20, then
        // 0.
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

    // While this is set, GetHelpCtx reports hcDragging. Each way out below has to clear it.
    SetState(sfDragging, true);
    if (event.What == evMouseDown) {
        // Moving takes precedence when the mode allows both. The grip is taken before the loop
        // because MouseEvent overwrites event. An origin of (10, 5) pressed at (14, 5) gives a
        // grip of (-4, 0), so a mouse at (20, 8) puts the origin at (16, 8).
        if (mode & dmDragMove) {
            // The view keeps its offset from the mouse.
            const TPoint grip = Origin - inOwner(event.Mouse.Where);
            while (MouseEvent(event, evMouseMove)) moveTo(inOwner(event.Mouse.Where) + grip);
            // The release has a position of its own, possibly newer than the last move. Another
            // kind of event ending the loop has none to use.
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
        // back. A mouse press or a command (a click on the status line, its
        // keys) accepts too and then acts, so that a user who chose the mode
        // with the mouse is not held in it; other events are dropped.
        const TRect saved = GetBounds();
        for (;;) {
            TEvent key;
            GetEvent(key);
            if (key.What == evMouseDown || key.What == evCommand) {
                SetState(sfDragging, false);
                PutEvent(key);
                return;
            }
            if (key.What != evKeyDown) continue;
            const bool shift = (key.KeyDown.ControlKeyState & kbShiftDown) != 0;
            TPoint d;
            // The arrow keys set a step and leave the switch, to be applied below it; the jump
            // keys act at once and continue with the next event.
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
                // Locate may alter its argument, so it gets a copy of the saved bounds.
                TRect r = saved;
                Locate(r);
                SetState(sfDragging, false);
                return;
            }
            default: continue;
            }
            // Shift chooses resizing over moving, and a step the mode does not allow is ignored.
            if (shift && (mode & dmDragGrow)) growTo(Size + d);
            else if (!shift && (mode & dmDragMove)) moveTo(Origin + d);
        }
    }
    SetState(sfDragging, false);
}

// --- commands ---

bool TView::CommandEnabled(TCommand command) { return command > 255 || CurCommandSet.Has(command); }

// The comparison keeps CommandSetChanged from being raised by a call that alters nothing.
void TView::SetCommands(const TCommandSet& commands) {
    if (!(CurCommandSet == commands)) {
        CurCommandSet = commands;
        CommandSetChanged = true;
    }
}

void TView::EnableCommands(const TCommandSet& commands) {
    // Edits a copy, so that SetCommands still has the old set to compare with.
    TCommandSet s = CurCommandSet;
    s.EnableCmd(commands);
    SetCommands(s);
}

void TView::DisableCommands(const TCommandSet& commands) {
    TCommandSet s = CurCommandSet;
    s.DisableCmd(commands);
    SetCommands(s);
}

void TView::GetCommands(TCommandSet& commands) { commands = CurCommandSet; }

TView* TView::TopView() {
    for (TView* v = this; v; v = v->Owner)
        if (v->GetState(sfModal)) return v;
    return nullptr;
}

// Members run from front to back, so the next index is the view behind. The last member gives
// nullptr.
TView* TView::NextView() const {
    if (!Owner) return nullptr;
    int i = Owner->IndexOf(this);
    auto& m = Owner->Members();
    return (i >= 0 && i + 1 < int(m.size())) ? m[i + 1] : nullptr;
}

// Delivers the event directly, before returning, without passing through the event queue. If
// ClearEvent answered it, the result is a TView* and must be cast back to that type first.
void* Message(TView* receiver, std::uint16_t what, TCommand command, void* infoPtr) {
    if (!receiver) return nullptr;
    TEvent e;
    e.What = what;
    e.Message.Command = command;
    e.Message.InfoPtr = infoPtr;
    receiver->HandleEvent(e);
    return e.What == evNothing ? e.Message.InfoPtr : nullptr;
}
