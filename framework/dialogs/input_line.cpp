/*
 * Edits one row of text while the view has the focus. HandleEvent turns a click into a cursor
 * position and passes keys to EditKey, which changes the text, cursor and selection; then it
 * scrolls, redraws and clears the event. The cursor is an index from 0 to the text's length, and
 * the selection runs from selStart_ up to but not including selEnd_. Code that moves the cursor or
 * shortens the text must call KeepCursorVisible before drawing, because Draw only shows what
 * first_ gives it.
 */
#include "dialogs/input_line.h"

#include <algorithm>

#include "core/keys.h"
#include "dialogs/history_list.h"
#include "views/group.h"

namespace {
// 1 passive, 2 active, 3 selected text, 4 arrows: the dialog's input entries.
constexpr TPalette cpInputLine = "\x13\x13\x14\x15";

constexpr char kArrowLeft = char(0x11);
constexpr char kArrowRight = char(0x10);

// The cursor is drawn as its cell in the field's colours swapped, since the
// screen seam has no cursor of its own; blink stays off.
std::uint8_t CursorAttr(std::uint8_t attr) { return std::uint8_t(((attr & 0x0F) << 4 | (attr >> 4)) & 0x7F); }
}  // namespace

TInputLine::TInputLine(const TRect& bounds, std::size_t maxLength)
    : TView(bounds), maxLength_(std::min(maxLength, kMaxLength)) {
    Options |= ofSelectable | ofFirstClick;
}

TPalette TInputLine::GetPalette() const { return cpInputLine; }

void TInputLine::SetText(std::string text) {
    if (text.size() > maxLength_) text.resize(maxLength_);
    text_ = std::move(text);
    SelectAll();
}

void TInputLine::SelectAll() {
    selStart_ = 0;
    selEnd_ = text_.size();
    cursor_ = text_.size();
    // Scrolling starts from the left and then moves just far enough to show the cursor: 25
    // characters in a field 10 wide give first_ 16, with a free cell for the cursor at the end.
    first_ = 0;
    KeepCursorVisible();
    DrawView();
}

void TInputLine::SetState(std::uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state == sfFocused && enable) SelectAll();
}

void TInputLine::KeepCursorVisible() {
    // The cursor may stand one past the last character, so the text counts as one cell longer
    // here. If 12 characters remain in a field 10 wide, first_ is at most 3.
    const std::size_t width = std::size_t(FieldWidth());
    if (cursor_ < first_) first_ = cursor_;
    else if (cursor_ >= first_ + width) first_ = cursor_ - width + 1;
    // No blank field while text stands to the left of it.
    const std::size_t lastFirst = text_.size() + 1 > width ? text_.size() + 1 - width : 0;
    first_ = std::min(first_, lastFirst);
}

void TInputLine::Draw() {
    const bool focused = GetState(sfFocused);
    const std::uint8_t color = MapColor(focused ? 2 : 1);
    const std::uint8_t selected = MapColor(3);
    const std::uint8_t arrows = MapColor(4);
    const int width = FieldWidth();
    TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', color, Size.X);
    // substr throws when its start lies past the end of the text, hence the limit on first_.
    const std::string_view shown = std::string_view(text_).substr(std::min(first_, text_.size()), std::size_t(width));
    b.MoveStr(1, shown, color);
    if (focused && HasSelection()) {
        // Clips the selection to the visible part: 0 to 25 with first_ 16 and width 10 colours 9
        // cells from column 1.
        const std::size_t from = std::max(selStart_, first_), to = std::min(selEnd_, first_ + std::size_t(width));
        if (to > from) b.PutAttribute(1 + int(from - first_), selected, int(to - from));
    }
    if (first_ > 0) b.MoveChar(0, kArrowLeft, arrows, 1);
    if (text_.size() > first_ + std::size_t(width)) b.MoveChar(Size.X - 1, kArrowRight, arrows, 1);
    if (focused && cursor_ >= first_ && cursor_ - first_ < std::size_t(width)) {
        const int x = 1 + int(cursor_ - first_);
        // Drawn last, so that the swap works on the colour the cell really has, that of a
        // selection included.
        b.PutAttribute(x, CursorAttr(b[x].Attr));
    }
    WriteLine(0, 0, Size.X, Size.Y, b);
}

void TInputLine::DeleteSelection() {
    if (!HasSelection()) return;
    text_.erase(selStart_, selEnd_ - selStart_);
    // The cursor may have stood at the selection's far end, which can lie past the shortened text.
    cursor_ = selStart_;
    ClearSelection();
}

void TInputLine::TypeChar(char c) {
    // Tested before the selection is deleted, so a refused character leaves the selection alone.
    if (Accepts && !Accepts(c)) return;
    DeleteSelection();
    // Overwriting keeps the length and so works in a full line too; at the text's end it falls
    // back to inserting, which does nothing once maxLength_ is reached.
    if (overwrite_ && cursor_ < text_.size()) {
        text_[cursor_++] = c;
    } else if (text_.size() < maxLength_) {
        text_.insert(cursor_++, 1, c);
    }
}

void TInputLine::MoveCursor(std::size_t to, bool extend) {
    if (!extend) {
        ClearSelection();  // a cursor move ends the selection
        cursor_ = to;
        return;
    }
    // The selection grows or shrinks at the cursor's end; its other end stays.
    const std::size_t anchor = !HasSelection() ? cursor_ : cursor_ == selStart_ ? selEnd_ : selStart_;
    // With the cursor at 5, Shift-Left twice selects 4 to 5, then 3 to 5, as the anchor stays 5;
    // Shift-Right twice brings it back to 5 to 5, which counts as no selection.
    cursor_ = to;
    selStart_ = std::min(anchor, cursor_);
    selEnd_ = std::max(anchor, cursor_);
}

// Returns whether the key was used. A key at its limit, such as Left at position 0, still counts
// as used; false leaves the event for others.
bool TInputLine::EditKey(const TKeyEvent& key) {
    const bool shift = (key.ControlKeyState & kbShiftDown) != 0;
    switch (key.KeyCode) {
    case kbLeft: MoveCursor(cursor_ > 0 ? cursor_ - 1 : 0, shift); return true;
    case kbRight: MoveCursor(std::min(cursor_ + 1, text_.size()), shift); return true;
    case kbHome: MoveCursor(0, shift); return true;
    case kbEnd: MoveCursor(text_.size(), shift); return true;
    case kbDown:
        if (!History) return false;
        OpenHistory();
        return true;
    case kbBack:
        if (HasSelection()) DeleteSelection();
        else if (cursor_ > 0) text_.erase(--cursor_, 1);
        return true;
    case kbDel:
        if (HasSelection()) DeleteSelection();
        else if (cursor_ < text_.size()) text_.erase(cursor_, 1);
        return true;
    case kbIns: overwrite_ = !overwrite_; return true;
    case kbCtrlY:
        text_.clear();
        cursor_ = 0;
        ClearSelection();
        return true;
    default:
        // A character that TypeChar refuses is used up all the same.
        if (const std::uint8_t c = key.TypedChar()) {
            TypeChar(char(c));
            return true;
        }
        return false;
    }
}

void TInputLine::OpenHistory() {
    if (!History || History->Items().empty()) return;
    const int taken = RunHistoryList(MakeGlobal({0, 1}), Size.X + 1, History->Items());
    // A negative result means nothing was chosen, and the text stays.
    if (taken >= 0) SetText(History->Items()[std::size_t(taken)]);
    DrawView();
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Tested after the base class has run, so a focus gained there counts for this same event.
    if (!GetState(sfFocused)) return;
    switch (event.What) {
    case evMouseDown:
        if (event.Mouse.Double) {
            SelectAll();
        } else {
            const int x = MakeLocal(event.Mouse.Where).X;
            // Column 0 belongs to the arrow: a click on column 4 with first_ 16 gives position 19.
            // A click past the text puts the cursor at its end.
            cursor_ = std::min(text_.size(), first_ + std::size_t(std::max(0, x - 1)));
            ClearSelection();
        }
        break;
    case evKeyDown:
        if (!EditKey(event.KeyDown)) return;
        break;
    default: return;
    }
    KeepCursorVisible();
    DrawView();
    ClearEvent(event);
}
