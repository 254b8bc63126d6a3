/*
 * Checks how TDeskTop cascades and tiles windows, run directly on a desktop with no application.
 * AddWindows fills it with TTileable views, back to front, and each test compares their bounds
 * with coordinates counted from the desktop's own corner. The last test expects bounds to stay as
 * they were when the windows cannot all fit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "views/desktop.h"

namespace {

class TTileable : public TView {
public:
    explicit TTileable(const TRect& r) : TView(r) { Options |= ofTileable | ofSelectable | ofTopSelect; }
    void SizeLimits(TPoint& min, TPoint& max) override {
        TView::SizeLimits(min, max);
        // Sets the smallest size an arrangement may give, which decides when the windows no longer
        // fit.
        min = {16, 6};
    }
};

std::vector<TView*> AddWindows(TDeskTop& d, int n) {
    std::vector<TView*> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(new TTileable(d.GetExtent()));
        d.Insert(v.back());
    }
    return v;  // v.back() is the front window
}

}  // namespace

TEST(Desktop, CascadePutsEachWindowOneCellDownRightOfTheOneBehind) {
    TDeskTop d(TRect(0, 1, 80, 24));
    auto v = AddWindows(d, 3);
    d.Cascade(d.GetExtent());
    EXPECT_EQ(v[0]->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(v[1]->GetBounds(), TRect(1, 1, 80, 23));
    EXPECT_EQ(v[2]->GetBounds(), TRect(2, 2, 80, 23));
}

TEST(Desktop, TileMakesAnEvenGrid) {
    TDeskTop d(TRect(0, 1, 80, 24));
    auto v = AddWindows(d, 4);
    d.Tile(d.GetExtent());
    // Front window top left, then down the first column.
    EXPECT_EQ(v[3]->GetBounds(), TRect(0, 0, 40, 11));
    EXPECT_EQ(v[2]->GetBounds(), TRect(0, 11, 40, 23));
    EXPECT_EQ(v[1]->GetBounds(), TRect(40, 0, 80, 11));
    EXPECT_EQ(v[0]->GetBounds(), TRect(40, 11, 80, 23));
}

TEST(Desktop, NothingChangesWhenTheWindowsDoNotFit) {
    TDeskTop d(TRect(0, 1, 80, 24));
    auto v = AddWindows(d, 20);
    std::vector<TRect> before;
    for (auto* p : v) before.push_back(p->GetBounds());
    d.Tile(d.GetExtent());  // 20 windows of at least 16 x 6 do not fit 80 x 23
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i]->GetBounds(), before[i]);
    TDeskTop small(TRect(0, 0, 17, 7));
    // The third window would start at (2, 2) and be left with 15 x 5 cells, under the 16 x 6
    // minimum, so none moves.
    auto w = AddWindows(small, 3);
    TRect b = w[2]->GetBounds();
    small.Cascade(small.GetExtent());
    EXPECT_EQ(w[2]->GetBounds(), b);
}
