// TMenuBox: a pull-down menu in a single-line frame with a shadow. Each row
// shows an item's label with its hot letter and, right-aligned, its
// parameter; separators are drawn as lines across the frame. A box with more
// rows than fit on the screen shows a part of them that follows the
// highlight, with arrows in its frame where more rows lie. It lives only
// while its level of the menu is open and owns nothing.
#pragma once

#include "menus/menu_view.h"

class TMenuBox : public TMenuView {
public:
    TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

    void Draw() override;
    TRect GetItemRect(const TMenuItem* item) const override;
    // After the screen changed size an open box takes the bounds it would
    // open with now: one shrunk on a small screen grows back.
    void CalcBounds(TRect& bounds, TPoint delta) override;
    void ChangeBounds(const TRect& bounds) override;

    // The bounds of a box for menu with its top-left corner at `at`, moved
    // left and up as far as needed to stay inside limits. The box is as
    // wide as its longest label plus parameter and as high as its items,
    // but never higher than limits: then it scrolls.
    static TRect BoundsFor(const TMenu* menu, TPoint at, const TRect& limits);

    // The first row of the menu (items and separators) shown.
    int TopRow = 0;

protected:
    void CurrentChanged() override;

private:
    int VisibleRows() const { return Size.Y - 2; }
    int RowOf(const TMenuItem* item) const;
    int RowCount() const;
};
