/*
 * Keeps the texts given earlier and lets the user pick one from a modal list. RunHistoryList
 * frames a rows view in a dialog and waits in ExecView; the rows view tracks the choice and ends
 * the dialog with cmOK, after which the caller gets an index into the vector it passed, or -1. The
 * arrow button shows no list itself but hands a click on to its input line.
 */
#include "dialogs/history_list.h"

#include <algorithm>
#include <memory>

#include "app/program.h"
#include "core/draw_buffer.h"
#include "core/keys.h"
#include "dialogs/dialog.h"
#include "dialogs/input_line.h"
#include "views/desktop.h"

namespace {

constexpr char kDownArrow = '\x19';

// The rows of the list inside its frame; ends the list's dialog with cmOK
// once a row is taken.
class THistoryRows : public TView {
public:
    THistoryRows(const TRect& bounds, const std::vector<std::string>& items) : TView(bounds), items_(items) {
        Options |= ofSelectable;
    }

    int Chosen() const { return chosen_; }

    void Draw() override {
        const std::uint8_t normal = MapColor(1), chosen = MapColor(2);
        TDrawBuffer b(Size.X);
        for (int y = 0; y < Size.Y; ++y) {
            const int index = first_ + y;
            const std::uint8_t color = index == chosen_ ? chosen : normal;
            b.MoveChar(0, ' ', color, Size.X);
            // Rows below the last item stay blank; the text is cut to leave room for the blank
            // first column.
            if (index < int(items_.size()))
                b.MoveStr(1, std::string_view(items_[std::size_t(index)]).substr(0, std::size_t(Size.X - 1)), color);
            WriteLine(0, y, Size.X, 1, b);
        }
    }

    TPalette GetPalette() const override { return "\x13\x14"; }

    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What == evMouseDown && MouseInView(event.Mouse.Where)) {
            Choose(first_ + MakeLocal(event.Mouse.Where).Y);
            if (event.Mouse.Double) Take();
            ClearEvent(event);
            return;
        }
        if (event.What != evKeyDown) return;
        switch (event.KeyDown.KeyCode) {
        case kbUp: Choose(chosen_ - 1); break;
        case kbDown: Choose(chosen_ + 1); break;
        case kbHome:
        case kbPgUp: Choose(0); break;
        case kbEnd:
        case kbPgDn: Choose(int(items_.size()) - 1); break;
        case kbEnter: Take(); break;
        // Other keys are left uncleared so that the dialog can still act on them, such as Esc,
        // which cancels it.
        default: return;
        }
        ClearEvent(event);
    }

private:
    void Choose(int index) {
        // Needs at least one item, since std::clamp must not get an upper bound of -1;
        // RunHistoryList turns empty lists away first.
        chosen_ = std::clamp(index, 0, int(items_.size()) - 1);
        // Scrolls only as far as needed: with 5 rows and first_ 0, choosing 7 sets first_ to 7 - 5
        // + 1 = 3, showing items 3 to 7.
        if (chosen_ < first_) first_ = chosen_;
        else if (chosen_ >= first_ + Size.Y) first_ = chosen_ - Size.Y + 1;
        DrawView();
    }
    void Take() {
        if (Owner) Owner->EndModal(cmOK);
    }

    // The caller's vector, not a copy: it must outlive the view.
    const std::vector<std::string>& items_;
    int chosen_ = 0;
    int first_ = 0;
};

}  // namespace

void THistory::Add(const std::string& text) {
    if (text.empty()) return;
    // Removing the text first keeps it from appearing twice: adding b to a, b, c gives b, a, c.
    items_.erase(std::remove(items_.begin(), items_.end(), text), items_.end());
    items_.insert(items_.begin(), text);
    if (items_.size() > kMaxItems) items_.resize(kMaxItems);
}

int RunHistoryList(TPoint origin, int width, const std::vector<std::string>& items) {
    if (!Desktop || items.empty()) return -1;
    const TPoint at = Desktop->MakeLocal(origin);
    const int rows = int(items.size());
    // The extra 2 is the frame: width 20 and 3 items at (10,20) give (10,20,32,25), which a
    // desktop ending at row 23 moves up to (10,18,32,23).
    TRect bounds(at.X, at.Y, at.X + std::max(width, 6) + 2, at.Y + rows + 2);
    // Kept on the desktop: moved up or left where it would reach past it.
    const TRect room = Desktop->GetExtent();
    if (bounds.B.Y > room.B.Y) bounds.Move(0, room.B.Y - bounds.B.Y);
    if (bounds.B.X > room.B.X) bounds.Move(room.B.X - bounds.B.X, 0);
    auto dialog = std::make_unique<TDialog>(bounds, "");
    TRect inner = dialog->GetExtent();
    inner.Grow(-1, -1);
    auto* list = new THistoryRows(inner, items);
    dialog->Insert(list);
    list->Select();
    if (Desktop->ExecView(dialog.get()) != cmOK) return -1;
    return list->Chosen();
}

THistoryButton::THistoryButton(const TRect& bounds, TInputLine* link) : TView(bounds), link_(link) {}

TPalette THistoryButton::GetPalette() const { return "\x16\x17"; }

void THistoryButton::Draw() {
    TDrawBuffer b(Size.X);
    b.MoveChar(0, kDownArrow, MapColor(1), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

void THistoryButton::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseDown && MouseInView(event.Mouse.Where) && link_) {
        link_->Select();
        link_->OpenHistory();
        ClearEvent(event);
    }
}
