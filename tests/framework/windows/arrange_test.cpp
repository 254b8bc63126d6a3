// Tiling and cascading windows over the whole desktop: by the application's
// commands, and on a desktop drawn alone.
#include <gtest/gtest.h>

#include <vector>

#include "support/window_session.h"

namespace wintest {
namespace {

class ArrangeTest : public WindowSession {
protected:
    // n tileable windows, front one last in the result.
    std::vector<TWindow*> AddTileable(int n) {
        std::vector<TWindow*> v;
        Do([&] {
            for (int i = 0; i < n; ++i) {
                auto* w = new TWindow(TRect(5, 5, 35, 15), "W", i + 1);
                w->Options |= ofTileable;
                Desktop->Insert(w);
                v.push_back(w);
            }
        });
        return v;
    }
};

std::vector<TRect> BoundsOf(const std::vector<TWindow*>& v) {
    std::vector<TRect> r;
    for (auto* w : v) r.push_back(w->GetBounds());
    return r;
}

// The same on a desktop with no application: what the commands do, over its
// whole extent.
class ArrangeLook : public ::testing::Test {
protected:
    std::vector<TWindow*> AddTileable(int n) {
        std::vector<TWindow*> v;
        for (int i = 0; i < n; ++i) {
            auto* w = desktop.Add(new TWindow(TRect(5, 5, 35, 15), "W", i + 1));
            w->Options |= ofTileable;
            v.push_back(w);
        }
        return v;
    }
    void Tile() { desktop.Desk().Tile(desktop.Desk().GetExtent()); }
    void Cascade() { desktop.Desk().Cascade(desktop.Desk().GetExtent()); }
    std::string Cells(int x, int y, int n) {
        const TScreenBuffer frame = desktop.Frame();
        std::string cells;
        for (int i = x; i < x + n; ++i) cells.push_back(char(frame.At(i, y).Char));
        return cells;
    }

    TDrawnDesktop desktop;
};

TEST_F(ArrangeTest, TileMakesAnEvenGridWithTheFrontWindowTopLeft) {
    auto v = AddTileable(4);
    session.Send(TEvent::Command(cmTile));
    EXPECT_EQ(BoundsOf(v), (std::vector<TRect>{TRect(40, 11, 80, 23), TRect(40, 0, 80, 11), TRect(0, 11, 40, 23),
                                               TRect(0, 0, 40, 11)}));
    // The front window keeps the focus and its active frame; the others show
    // passive frames where the grid puts them.
    EXPECT_EQ(Desktop->Current, v[3]);
    EXPECT_EQ(Cells(0, 1, 1), Oem("╔"));
    EXPECT_EQ(Cells(39, 11, 1), Oem("╝"));
    EXPECT_EQ(Cells(40, 1, 1), Oem("┌"));
    EXPECT_EQ(Cells(0, 12, 1), Oem("┌"));
    EXPECT_EQ(Cells(79, 23, 1), Oem("┘"));
}

TEST_F(ArrangeLook, TileGivesUnevenCountsTheExtraRowsAtTheRight) {
    auto v = AddTileable(3);
    Tile();
    EXPECT_EQ(BoundsOf(v), (std::vector<TRect>{TRect(40, 11, 80, 23), TRect(40, 0, 80, 11), TRect(0, 0, 40, 23)}));
}

TEST_F(ArrangeLook, CascadePutsEachWindowOneCellDownRightOfTheOneBehind) {
    auto v = AddTileable(3);
    Cascade();
    EXPECT_EQ(BoundsOf(v), (std::vector<TRect>{TRect(0, 0, 80, 23), TRect(1, 1, 80, 23), TRect(2, 2, 80, 23)}));
    EXPECT_EQ(Cells(0, 1, 3), Oem("┌──"));
    EXPECT_EQ(Cells(1, 2, 3), Oem("┌──"));
    EXPECT_EQ(Cells(2, 3, 3), Oem("╔═["));
}

TEST_F(ArrangeLook, WindowsThatAreNotTileableKeepTheirPlace) {
    auto v = AddTileable(2);
    TWindow* plain = desktop.Add(new TWindow(TRect(3, 4, 23, 10), "Plain", 9));
    Tile();
    EXPECT_EQ(plain->GetBounds(), TRect(3, 4, 23, 10));
    EXPECT_EQ(BoundsOf(v), (std::vector<TRect>{TRect(40, 0, 80, 23), TRect(0, 0, 40, 23)}));
    Cascade();
    EXPECT_EQ(plain->GetBounds(), TRect(3, 4, 23, 10));
    EXPECT_EQ(BoundsOf(v), (std::vector<TRect>{TRect(0, 0, 80, 23), TRect(1, 1, 80, 23)}));
}

TEST_F(ArrangeLook, NothingChangesWhenTheWindowsDoNotFit) {
    // 80 x 23 holds a grid of at most 5 x 3 windows of 16 x 6 and a cascade
    // of at most 18 steps.
    auto v = AddTileable(20);
    std::vector<TRect> before = BoundsOf(v);
    Tile();
    EXPECT_EQ(BoundsOf(v), before);
    Cascade();
    EXPECT_EQ(BoundsOf(v), before);
}

TEST_F(ArrangeTest, WithNoWindowsTheCommandsDoNothing) {
    std::string screen = session.Text();
    session.Send(TEvent::Command(cmTile));
    session.Send(TEvent::Command(cmCascade));
    EXPECT_EQ(session.Text(), screen);
}

}  // namespace
}  // namespace wintest
