/*
 * Sizes, scrolls and draws one framed level of a menu. BoundsFor works out the size from the items
 * before a box exists; from then on TopRow ties the rest together. CurrentChanged moves it to keep
 * the highlight visible, and Draw and GetItemRect both count from it, so mouse hits match the
 * picture. Row numbers include separators throughout.
 */
#include "menus/menu_box.h"

#include <algorithm>

namespace {
// Single-line box drawing characters of code page 437.
constexpr char kHorizontal = char(0xC4), kVertical = char(0xB3);
constexpr char kTopLeft = char(0xDA), kTopRight = char(0xBF);
constexpr char kBottomLeft = char(0xC0), kBottomRight = char(0xD9);
constexpr char kTeeLeft = char(0xC3), kTeeRight = char(0xB4);
constexpr char kSubMenuMark = char(0x10);
constexpr char kMoreAbove = char(0x18), kMoreBelow = char(0x19);
// A frame and one row.
constexpr int kLeastHeight = 3;

// A frame column and a blank on either side of the text.
constexpr int kMargins = 4;
// The least room between a label and its parameter.
constexpr int kParamGap = 2;

// A label of 4 columns with the parameter "F3" needs 4 + 2 + 2 = 8, and kMargins makes the box 12
// wide. An entry with a submenu counts one column for its mark instead, and its Param is ignored,
// as in Draw.
int ContentWidth(const TMenuItem& item) {
    int w = CStrLen(item.Name);
    if (item.SubMenu) w += kParamGap + 1;
    else if (!item.Param.empty()) w += kParamGap + int(item.Param.size());
    return w;
}
}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) : TMenuView(bounds, menu, parentMenu) {
    State |= sfShadow;
}

TRect TMenuBox::BoundsFor(const TMenu* menu, TPoint at, const TRect& limits) {
    int w = 0, h = 2;
    if (menu) {
        for (const TMenuItem* p = menu->Items.get(); p; p = p->Next.get()) {
            ++h;
            if (!p->IsSeparator()) w = std::max(w, ContentWidth(*p));
        }
    }
    w += kMargins;
    // Twelve items ask for 14 lines; limits 10 high cut the box to 10, which shows 8 rows. The
    // minimum of 3 wins even over lower limits.
    h = std::min(h, std::max(kLeastHeight, limits.Height()));
    // With at.X 70, a width of 20 and a right limit of 80 the box moves left to 60. The left limit
    // is applied last, so a box that is too wide sticks out on the right.
    int x = std::max(limits.A.X, std::min(at.X, limits.B.X - w));
    int y = std::max(limits.A.Y, std::min(at.Y, limits.B.Y - h));
    return TRect(x, y, x + w, y + h);
}

void TMenuBox::CalcBounds(TRect& bounds, TPoint delta) {
    // The opener's place counts only while the parent's highlight is the entry that opens this
    // very menu; otherwise the usual resizing applies.
    const TMenuItem* opener = ParentMenu ? ParentMenu->Current : nullptr;
    if (opener && opener->SubMenu.get() == Menu) bounds = ParentMenu->SubMenuBounds(opener);
    else TMenuView::CalcBounds(bounds, delta);
}

void TMenuBox::ChangeBounds(const TRect& bounds) {
    TMenuView::ChangeBounds(bounds);
    // No blank rows below the last item once there is room for more.
    TopRow = std::max(0, std::min(TopRow, RowCount() - VisibleRows()));
    // A box that shrank may have lost the highlighted row; this scrolls it back into view.
    CurrentChanged();
}

int TMenuBox::RowOf(const TMenuItem* item) const {
    int row = 0;
    for (const TMenuItem* p = Menu ? Menu->Items.get() : nullptr; p; p = p->Next.get(), ++row)
        if (p == item) return row;
    return -1;
}

int TMenuBox::RowCount() const {
    int rows = 0;
    for (const TMenuItem* p = Menu ? Menu->Items.get() : nullptr; p; p = p->Next.get()) ++rows;
    return rows;
}

// Scrolls no further than needed: with 5 rows visible from row 0, a highlight on row 7 makes
// TopRow 3 and lands on the last line. Without a current item TopRow stays.
void TMenuBox::CurrentChanged() {
    const int row = RowOf(Current);
    if (row < 0) return;
    if (row < TopRow) TopRow = row;
    else if (row >= TopRow + VisibleRows()) TopRow = row - VisibleRows() + 1;
}

TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
    // Rows scrolled out of the box have no place in it.
    const int row = RowOf(item);
    // An item that is not in this menu has row -1, which is below TopRow and fails here too.
    if (row < TopRow || row >= TopRow + VisibleRows()) return TRect();
    const int y = 1 + row - TopRow;
    return TRect(1, y, Size.X - 1, y + 1);
}

void TMenuBox::Draw() {
    std::uint8_t frame = std::uint8_t(ItemColors(false, false));
    TDrawBuffer b(Size.X);
    // Shares the buffer b with the item rows, so each line has to fill its full width anew before
    // it is written.
    auto edge = [&](int y, char left, char right, char mark = kHorizontal) {
        b.MoveChar(0, kHorizontal, frame, Size.X);
        b.PutChar(0, left);
        b.PutChar(Size.X - 1, right);
        b.PutChar(Size.X - 3, mark);
        WriteLine(0, y, Size.X, 1, b);
    };

    edge(0, kTopLeft, kTopRight, TopRow > 0 ? kMoreAbove : kHorizontal);
    int y = 1, row = 0;
    const TMenuItem* p = Menu ? Menu->Items.get() : nullptr;
    for (; p && row < TopRow; p = p->Next.get()) ++row;
    for (; p && y <= VisibleRows(); p = p->Next.get(), ++y, ++row) {
        if (p->IsSeparator()) {
            edge(y, kTeeLeft, kTeeRight);
            continue;
        }
        std::uint16_t colors = ItemColors(p == Current, p->Disabled);
        std::uint8_t text = std::uint8_t(colors);
        b.MoveChar(0, ' ', frame, Size.X);
        b.PutChar(0, kVertical);
        b.PutChar(Size.X - 1, kVertical);
        b.MoveChar(1, ' ', text, Size.X - 2);
        b.MoveCStr(2, p->Name, colors);
        // The parameter as it is stored, trailing blanks included, so that
        // its last character stands just inside the right margin.
        if (p->SubMenu) b.PutChar(Size.X - 3, kSubMenuMark);
        else if (!p->Param.empty()) b.MoveStr(Size.X - 2 - int(p->Param.size()), p->Param, text);
        WriteLine(0, y, Size.X, 1, b);
    }
    // By now y is the line after the last row drawn and row the number of the first item not
    // shown, so a row below the count means more lie beneath.
    edge(y, kBottomLeft, kBottomRight, row < RowCount() ? kMoreBelow : kHorizontal);
}
