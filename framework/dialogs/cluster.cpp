/*
 * Handles drawing, the current item and input for a column of items, and leaves the meaning of a
 * press to the derived class. Mouse, Space and hot letters all end in PressAndShow, which moves
 * sel_, calls the virtual Press and redraws. DrawBox then asks the virtual Mark for each item's
 * state, so the picture follows whatever Press changed.
 */
#include "dialogs/cluster.h"

#include "core/keys.h"
#include "dialogs/hot_key.h"
#include "views/group.h"

namespace {
// 1 normal, 2 current item, 3 and 4 hot letter: the dialog's cluster entries.
constexpr TPalette cpCluster = "\x10\x11\x12\x12";
}  // namespace

// hotKeys_ runs parallel to items_: entry i is the letter of item i, or 0 when it has none.
TCluster::TCluster(const TRect& bounds, std::vector<std::string> items) : TView(bounds), items_(std::move(items)) {
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    for (const std::string& item : items_) hotKeys_.push_back(HotLetterOf(item));
}

TPalette TCluster::GetPalette() const { return cpCluster; }

void TCluster::DrawBox(std::string_view icon, int markerAt, char marker) {
    const std::uint8_t normal = MapColor(1), current = MapColor(2), hot = MapColor(3);
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b(Size.X);
        // The current item stands out only while the cluster has the focus; sel_ itself is kept
        // without it.
        const bool isCurrent = y == sel_ && GetState(sfFocused);
        const std::uint8_t color = isCurrent ? current : normal;
        b.MoveChar(0, ' ', normal, Size.X);
        if (y < ItemCount()) {
            b.MoveStr(0, icon, color);
            if (Mark(y)) b.PutChar(markerAt, marker);
            b.MoveCStr(int(icon.size()), items_[std::size_t(y)], std::uint16_t(hot << 8 | color));
        }
        WriteLine(0, y, Size.X, 1, b);
    }
}

// Rows below the last item give -1, even inside the bounds, so callers can use any other result as
// an index.
int TCluster::ItemAt(TPoint local) const {
    if (local.X < 0 || local.X >= Size.X || local.Y < 0 || local.Y >= ItemCount()) return -1;
    return local.Y;
}

void TCluster::PressAndShow(int item) {
    sel_ = item;
    Press(item);
    DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
    case evMouseDown: {
        const int down = ItemAt(MakeLocal(event.Mouse.Where));
        if (down < 0) {
            ClearEvent(event);
            break;
        }
        // The item becomes current at the press but is only pressed if the button is released on
        // it. Releasing elsewhere leaves it current and its value unchanged.
        sel_ = down;
        DrawView();
        TEvent e = event;
        while (MouseEvent(e, evMouseMove | evMouseAuto)) {}
        if (e.What == evMouseUp && ItemAt(MakeLocal(e.Mouse.Where)) == down) PressAndShow(down);
        ClearEvent(event);
        break;
    }
    case evKeyDown: {
        const bool focusedPhase = GetState(sfFocused) && (!Owner || Owner->Phase == phFocused);
        const TKeyCode key = event.KeyDown.KeyCode;
        if (focusedPhase && (key == kbUp || key == kbDown) && ItemCount() > 0) {
            // Adding ItemCount() - 1 steps back without going negative: with 3 items, Up from item
            // 0 gives (0 + 2) % 3 = 2. The count test above keeps the division from being by zero.
            sel_ = (sel_ + (key == kbDown ? 1 : ItemCount() - 1)) % ItemCount();
            DrawView();
            ClearEvent(event);
            break;
        }
        if (focusedPhase && key == kbSpace && ItemCount() > 0) {
            PressAndShow(sel_);
            ClearEvent(event);
            break;
        }
        // A plain letter counts while the cluster handles the key as the focused view, or after
        // the focused view left it alone.
        const bool plain = focusedPhase || (Owner && Owner->Phase == phPostProcess);
        for (int i = 0; i < ItemCount(); ++i) {
            if (IsHotKey(event.KeyDown, hotKeys_[std::size_t(i)], plain)) {
                // If the focus cannot move here, nothing is pressed and the key is left uncleared
                // for other views.
                if (!Focus()) break;
                PressAndShow(i);
                ClearEvent(event);
                break;
            }
        }
        break;
    }
    default: break;
    }
}
