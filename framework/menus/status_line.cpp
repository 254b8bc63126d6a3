/*
 * Walks one chain of keys, Items, for drawing, for hit-testing and for key presses. Update swaps
 * that chain when the help context changes, and FindItems makes the choice. A key press or a
 * completed click is not acted on here: HandleEvent rewrites the event in place into an evCommand,
 * which the caller then finds in it.
 */
#include "menus/status_line.h"

namespace {
// A key takes a blank on either side of its text.
constexpr int kKeyPadding = 2;

bool Shown(const TStatusItem* p) { return !p->Text.empty(); }
}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs) : TView(bounds), Defs(std::move(defs)) {
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
    // Update returns early while the context is still hcNoContext, so the first keys must be found
    // here.
    FindItems();
}

TStatusLine::~TStatusLine() = default;

TPalette TStatusLine::GetPalette() const { return cpMenu; }

// The first definition in chain order wins where ranges overlap; with no match Items stays null
// and the row is blank.
void TStatusLine::FindItems() {
    Items = nullptr;
    for (TStatusDef* d = Defs.get(); d; d = d->Next.get()) {
        if (shownCtx_ >= d->Min && shownCtx_ <= d->Max) {
            Items = d->Items.get();
            return;
        }
    }
}

void TStatusLine::Update() {
    TView* top = TopView();
    std::uint16_t ctx = top ? top->GetHelpCtx() : std::uint16_t(hcNoContext);
    if (ctx == shownCtx_) return;
    shownCtx_ = ctx;
    FindItems();
    DrawView();
}

void TStatusLine::Draw() {
    TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', MapColor(1), Size.X);
    int x = 0;
    for (const TStatusItem* p = Items; p; p = p->Next.get()) {
        if (!Shown(p)) continue;
        int w = CStrLen(p->Text) + kKeyPadding;
        // A key that does not fit whole ends the row. A 7-cell text takes 9 columns: at x = 0 it
        // fills 0 to 8, and the next key starts at 9.
        if (x + w > Size.X) break;
        bool enabled = CommandEnabled(p->Command);
        std::uint16_t colors =
            p == pressed_ ? GetColor(enabled ? 0x0604 : 0x0505) : GetColor(enabled ? 0x0301 : 0x0202);
        b.MoveChar(x, ' ', std::uint8_t(colors), w);
        b.MoveCStr(x + 1, p->Text, colors);
        x += w;
    }
    WriteLine(0, 0, Size.X, 1, b);
}

// Must step through the keys exactly as Draw does, or clicks would land on the wrong key.
TStatusItem* TStatusLine::ItemAt(TPoint where) const {
    if (!MouseInView(where)) return nullptr;
    TPoint local = MakeLocal(where);
    if (local.Y != 0) return nullptr;
    int x = 0;
    for (TStatusItem* p = Items; p; p = p->Next.get()) {
        if (!Shown(p)) continue;
        int w = CStrLen(p->Text) + kKeyPadding;
        if (x + w > Size.X) break;
        if (local.X >= x && local.X < x + w) return p;
        x += w;
    }
    return nullptr;
}

void TStatusLine::TrackMouse(TEvent& event) {
    // The key under the mouse is highlighted while the button is held; the
    // key under it on release sends its command.
    TEvent m = event;
    TStatusItem* hit = ItemAt(m.Mouse.Where);
    pressed_ = hit;
    DrawView();
    while (MouseEvent(m, evMouseMove | evMouseAuto)) {
        hit = ItemAt(m.Mouse.Where);
        if (hit != pressed_) {
            pressed_ = hit;
            DrawView();
        }
    }
    // The button may come up somewhere other than the last reported move, so the release position
    // decides.
    if (m.What == evMouseUp) hit = ItemAt(m.Mouse.Where);
    pressed_ = nullptr;
    DrawView();
    if (m.What == evMouseUp && hit && CommandEnabled(hit->Command)) {
        event.What = evCommand;
        event.Message = TMessageEvent{hit->Command, nullptr, 0};
    } else {
        ClearEvent(event);
    }
}

void TStatusLine::HandleEvent(TEvent& event) {
    switch (event.What) {
    case evMouseDown:
        if (MouseInView(event.Mouse.Where)) TrackMouse(event);
        break;
    case evKeyDown:
        for (const TStatusItem* p = Items; p; p = p->Next.get()) {
            // Keys with empty text count here too, and one with a disabled command is passed over,
            // so a later key with the same code can still match.
            if (p->KeyCode != kbNoKey && p->KeyCode == event.KeyDown.KeyCode && CommandEnabled(p->Command)) {
                event.What = evCommand;
                event.Message = TMessageEvent{p->Command, nullptr, 0};
                break;
            }
        }
        break;
    case evBroadcast:
        if (event.Message.Command == cmCommandSetChanged) DrawView();
        break;
    default: break;
    }
}
