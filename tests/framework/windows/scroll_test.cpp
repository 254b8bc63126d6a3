// Scroll bars and scrollers: values and their broadcast, drawing, keys and
// mouse changing a pane's Delta, and the ranges following the pane's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/golden_screen.h"
#include "support/window_session.h"

namespace wintest {
namespace {

// --- the bar's value on its own ---

class TChangeListener : public TView {
public:
    // Broadcasts have to be asked for through EventMask; the listener then counts what the bar
    // sends to its siblings in the group.
    TChangeListener() : TView(TRect(0, 0, 1, 1)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        if (e.What == evBroadcast && e.Message.Command == cmScrollBarChanged) {
            ++changes;
            from = e.Message.InfoPtr;
        }
    }
    int changes = 0;
    // Holds the sender's address, used only to compare it with the bar.
    void* from = nullptr;
};

TEST(ScrollBarValue, IsKeptInRangeAndEveryChangeIsBroadcast) {
    TGroup owner(TRect(0, 0, 20, 10));
    auto* bar = new TScrollBar(TRect(19, 0, 20, 10));
    auto* listener = new TChangeListener;
    owner.Insert(bar);
    owner.Insert(listener);

    struct TStep {
        const char* what;
        std::function<void()> act;
        int value, min, max, changes;
    };
    const std::vector<TStep> steps = {
        {"params", [&] { bar->SetParams(5, 0, 10, 3, 1); }, 5, 0, 10, 1},
        {"past max", [&] { bar->SetValue(50); }, 10, 0, 10, 2},
        {"same value", [&] { bar->SetValue(10); }, 10, 0, 10, 2},
        {"below min", [&] { bar->SetValue(-3); }, 0, 0, 10, 3},
        {"range cuts value",
         [&] {
             bar->SetValue(9);
             bar->SetParams(bar->Value, 2, 4, bar->PgStep, bar->ArStep);
         },
         4, 2, 4, 5},
        {"max below min", [&] { bar->SetParams(0, 8, 2, 3, 1); }, 8, 8, 8, 6},
        {"steps only", [&] { bar->SetParams(bar->Value, bar->Min, bar->Max, 7, 2); }, 8, 8, 8, 6},
    };
    for (const TStep& s : steps) {
        s.act();
        EXPECT_EQ(bar->Value, s.value) << s.what;
        EXPECT_EQ(bar->Min, s.min) << s.what;
        EXPECT_EQ(bar->Max, s.max) << s.what;
        EXPECT_EQ(listener->changes, s.changes) << s.what;
    }
    EXPECT_EQ(listener->from, bar);
    EXPECT_EQ(bar->PgStep, 7);
    EXPECT_EQ(bar->ArStep, 2);
}

TEST(ScrollerLimit, SetsTheBarsRangesFromThePaneSize) {
    TWindow w(TRect(0, 0, 20, 8), "S", 1);
    TScrollBar* h = w.StandardScrollBar(sbHorizontal);
    TScrollBar* v = w.StandardScrollBar(sbVertical);
    EXPECT_EQ(h->GetBounds(), TRect(2, 7, 18, 8));
    EXPECT_EQ(v->GetBounds(), TRect(19, 1, 20, 7));
    // Only a bar made with sbHandleKeyboard gets to see the keys the focused view has left over.
    EXPECT_FALSE(h->Options & ofPostProcess);
    auto* pane = new TScroller(TRect(1, 1, 19, 7), h, v);  // 18 x 6
    w.Insert(pane);

    // The largest offset is the limit less the pane's size, 100 - 18 = 82 and 50 - 6 = 44. A page
    // is one cell less than the pane, 17 and 5, so that one row or column stays in view.
    pane->SetLimit(100, 50);
    EXPECT_EQ(pane->Limit, (TPoint{100, 50}));
    EXPECT_EQ(h->Max, 82);
    EXPECT_EQ(h->PgStep, 17);
    EXPECT_EQ(v->Max, 44);
    EXPECT_EQ(v->PgStep, 5);

    // The 90 is cut to the bar's maximum of 82, and the pane's Delta follows the bar rather than
    // the request.
    pane->ScrollTo(90, 30);
    EXPECT_EQ(pane->Delta, (TPoint{82, 30}));
    // Limits smaller than the pane leave nothing to scroll.
    pane->SetLimit(10, 3);
    // 10 - 18 and 3 - 6 are negative, so the maximum stops at 0 and the earlier offset of (82, 30)
    // is pulled back with it.
    EXPECT_EQ(h->Max, 0);
    EXPECT_EQ(v->Max, 0);
    EXPECT_EQ(pane->Delta, (TPoint{0, 0}));

    // Without bars the offset is kept within the limits directly.
    TScroller bare(TRect(0, 0, 10, 5), nullptr, nullptr);
    bare.SetLimit(30, 8);
    // Across, 30 - 10 = 20 is the largest offset; the negative row is raised to 0.
    bare.ScrollTo(100, -4);
    EXPECT_EQ(bare.Delta, (TPoint{20, 0}));
}

// --- through the screen ---

// A 20 x 8 window at the desktop's top left, a pane of 18 x 6 over 100 x 50:
// vertical bar in screen column 19, rows 2..7; horizontal bar in row 8,
// columns 2..17.
constexpr int kVBarX = 19, kVTop = 2, kVBottom = 7;
constexpr int kHBarY = 8, kHLeft = 2, kHRight = 17;
constexpr TPoint kLimit{100, 50};
// Derived from kLimit and the 18 x 6 pane: limit less size for the largest offsets, size less one
// for the pages. They must change together with the window made in SetUp.
constexpr int kMaxY = 44, kMaxX = 82, kPageY = 5, kPageX = 17;

class ScrollTest : public WindowSession {
protected:
    void SetUp() override { sw = AddScrollWindow(TRect(0, 0, 20, 8), "S", 1, kLimit); }
    // The bar from top arrow to bottom arrow as one string, one byte per cell, to be compared with
    // Oem text.
    std::string VBar() {
        std::string s;
        for (int y = kVTop; y <= kVBottom; ++y) s += Cells(kVBarX, y, 1);
        return s;
    }
    TPoint Delta() const { return sw.pane->Delta; }
    TScrollWindow sw{};
};

// F frame, i icons and resize corner, p passive frame, t the pane's text,
// b scroll bars.
const TAttrLegend kColours = {{'F', 0x1F}, {'i', 0x1A}, {'p', 0x17}, {'t', 0x1E}, {'b', 0x31}};

// The cells of a frame's row, as a session's Row shows them.
std::string Cells(const TScreenBuffer& frame, int x, int y, int n) {
    std::string cells;
    for (int i = x; i < x + n; ++i) cells.push_back(char(frame.At(i, y).Char));
    return cells;
}
// The same reading for a frame drawn without a session; inside ScrollTest the member of the same
// name hides it.
std::string VBar(const TScreenBuffer& frame) {
    std::string bar;
    for (int y = kVTop; y <= kVBottom; ++y) bar += Cells(frame, kVBarX, y, 1);
    return bar;
}

TEST(ScrollLook, BarsAreDrawnWithArrowsPageAreaAndThumb) {
    TDrawnDesktop desktop;
    const TScrollWindow sw = MakeScrollWindow(TRect(0, 0, 20, 8), "S", 1, kLimit);
    desktop.Add(sw.window);
    const TGoldenRows window = {
        "╔═[■]═══ S ══1═[↑]═╗", "║L0 C0             ▲", "║L1 C0             ■", "║L2 C0             ▒",
        "║L3 C0             ▒", "║L4 C0             ▒", "║L5 C0             ▼", "╚═◄■▒▒▒▒▒▒▒▒▒▒▒▒▒►═╝",
    };
    const TGoldenRows colours = {
        "FFFiFFFFFFFFFFFFiFFF", "Fttttttttttttttttttb", "Fttttttttttttttttttb", "Fttttttttttttttttttb",
        "Fttttttttttttttttttb", "Fttttttttttttttttttb", "Fttttttttttttttttttb", "FFbbbbbbbbbbbbbbbbii",
    };
    EXPECT_TRUE(ScreenShows(desktop.Frame(), {0, 1}, window, colours, kColours));

    // The thumb stands for the value: at the end, and in between.
    sw.pane->ScrollTo(0, kMaxY);
    EXPECT_EQ(VBar(desktop.Frame()), Oem("▲▒▒▒■▼"));
    sw.pane->ScrollTo(kMaxX, kMaxY);
    EXPECT_EQ(Cells(desktop.Frame(), kHLeft, kHBarY, 16), Oem("◄▒▒▒▒▒▒▒▒▒▒▒▒▒■►"));
    // The thumb has four cells between the arrows, so three steps cover 44 values, about 14.7
    // each. 14 is nearest to the first step and shows in the second cell.
    sw.pane->ScrollTo(kMaxX, 14);
    EXPECT_EQ(VBar(desktop.Frame()), Oem("▲▒■▒▒▼"));
    EXPECT_EQ(Cells(desktop.Frame(), 1, 2, 5), "L14 C");
}

TEST(ScrollLook, BarsOfAPassiveWindowAreHidden) {
    TDrawnDesktop desktop;
    const TScrollWindow sw = MakeScrollWindow(TRect(0, 0, 20, 8), "S", 1, kLimit);
    desktop.Add(sw.window);
    // The window added last becomes the active one, which makes the first passive. Its bars vanish
    // and the plain frame shows in their place, while the pane keeps its text and colours.
    desktop.Add(new TWindow(TRect(40, 0, 60, 8), "Other", 2));
    const TGoldenRows window = {
        "┌─────── S ──1─────┐", "│L0 C0             │", "│L1 C0             │", "│L2 C0             │",
        "│L3 C0             │", "│L4 C0             │", "│L5 C0             │", "└──────────────────┘",
    };
    const TGoldenRows colours = {
        "pppppppppppppppppppp", "pttttttttttttttttttp", "pttttttttttttttttttp", "pttttttttttttttttttp",
        "pttttttttttttttttttp", "pttttttttttttttttttp", "pttttttttttttttttttp", "pppppppppppppppppppp",
    };
    EXPECT_TRUE(ScreenShows(desktop.Frame(), {0, 1}, window, colours, kColours));
    sw.window->Select();
    EXPECT_EQ(VBar(desktop.Frame()), Oem("▲■▒▒▒▼"));
}

struct TKeyCase {
    // Becomes part of the test's name in GoogleTest, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::vector<TKeyCode> keys;
    // The offset expected after all the keys, starting from (0, 0).
    TPoint delta;
};

// ScrollTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in the Test base a second time.
class ScrollKeys : public ScrollTest, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(ScrollKeys, MoveThePane) {
    for (TKeyCode k : GetParam().keys) Key(k);
    EXPECT_EQ(Delta(), GetParam().delta);
    EXPECT_EQ(sw.v->Value, GetParam().delta.Y);
    EXPECT_EQ(sw.h->Value, GetParam().delta.X);
    // The pane writes its offset at the start of its first row. Both sides are cut to eight
    // characters and the expected text is padded with blanks, so (82, 0) is compared as "L0 C82"
    // and two blanks.
    EXPECT_EQ(Cells(1, 2, 18).substr(0, 8),
              ("L" + std::to_string(GetParam().delta.Y) + " C" + std::to_string(GetParam().delta.X) + "        ")
                  .substr(0, 8));
}

// The keys of a case run in sequence. For PgUp the pane first goes to the end at 44 and then back
// a page of 5 to 39; cases such as CtrlPgDn add one more key to show that the offset does not pass
// the end.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScrollKeys,
    ::testing::Values(TKeyCase{"Down", {kbDown}, {0, 1}}, TKeyCase{"DownUp", {kbDown, kbDown, kbUp}, {0, 1}},
                      TKeyCase{"UpAtTop", {kbUp}, {0, 0}}, TKeyCase{"PgDn", {kbPgDn, kbPgDn}, {0, 2 * kPageY}},
                      TKeyCase{"PgUp", {kbCtrlPgDn, kbPgUp}, {0, kMaxY - kPageY}},
                      TKeyCase{"CtrlPgDn", {kbCtrlPgDn, kbDown}, {0, kMaxY}},
                      TKeyCase{"CtrlPgUp", {kbPgDn, kbCtrlPgUp}, {0, 0}}, TKeyCase{"Right", {kbRight}, {1, 0}},
                      TKeyCase{"Left", {kbRight, kbRight, kbLeft}, {1, 0}},
                      TKeyCase{"CtrlRight", {kbCtrlRight}, {kPageX, 0}},
                      TKeyCase{"CtrlLeft", {kbEnd, kbCtrlLeft}, {kMaxX - kPageX, 0}},
                      TKeyCase{"End", {kbEnd, kbRight}, {kMaxX, 0}}, TKeyCase{"Home", {kbEnd, kbHome}, {0, 0}},
                      TKeyCase{"Both", {kbPgDn, kbRight, kbDown}, {1, kPageY + 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pane that uses Down itself: the bars only get what it leaves.
class TDownEater : public TProbeScroller {
public:
    using TProbeScroller::TProbeScroller;
    void HandleEvent(TEvent& e) override {
        if (e.What == evKeyDown && e.KeyDown.KeyCode == kbDown) {
            ++eaten;
            // Clearing the event is what keeps it from the bar, which would otherwise scroll on
            // the same key.
            ClearEvent(e);
            return;
        }
        TProbeScroller::HandleEvent(e);
    }
    int eaten = 0;
};

TEST_F(ScrollTest, TheFocusedPaneSeesKeysBeforeTheBars) {
    TDownEater* eater = nullptr;
    Do([&] {
        auto* w = new TWindow(TRect(30, 0, 60, 10), "Eater", 2);
        // sbHandleKeyboard lets the bar take the keys that the pane does not use, here PgDn but
        // not Down.
        TScrollBar* v = w->StandardScrollBar(sbVertical | sbHandleKeyboard);
        eater = new TDownEater(TRect(1, 1, 29, 9), nullptr, v);
        eater->SetLimit(10, 100);
        w->Insert(eater);
        Desktop->Insert(w);
    });
    Key(kbDown);
    EXPECT_EQ(eater->eaten, 1);
    EXPECT_EQ(eater->Delta.Y, 0);
    Key(kbPgDn);
    // The pane is 8 rows high, so a page is 7.
    EXPECT_EQ(eater->Delta.Y, 7);
    // The window behind keeps its place.
    EXPECT_EQ(Delta(), (TPoint{0, 0}));
}

TEST_F(ScrollTest, BarsWithoutKeyboardLeaveTheKeys) {
    TScroller* pane = nullptr;
    Do([&] {
        auto* w = new TWindow(TRect(30, 0, 60, 10), "Mouse only", 2);
        TScrollBar* v = w->StandardScrollBar(sbVertical);
        pane = new TScroller(TRect(1, 1, 29, 9), nullptr, v);
        pane->SetLimit(10, 100);
        w->Insert(pane);
        Desktop->Insert(w);
    });
    Key(kbPgDn);
    // The focused pane does not scroll by itself on PgDn; with a bar for the mouse only, the key
    // has no effect here, nor on the window behind.
    EXPECT_EQ(pane->Delta.Y, 0);
    EXPECT_EQ(Delta(), (TPoint{0, 0}));
}

TEST_F(ScrollTest, ClicksOnArrowsAndPageAreasStep) {
    session.Click({kVBarX, kVBottom});
    EXPECT_EQ(Delta(), (TPoint{0, 1}));
    // At value 1 the thumb is still in the first cell under the upper arrow, so this cell belongs
    // to the page area and adds 5.
    session.Click({kVBarX, kVBottom - 1});  // below the thumb
    EXPECT_EQ(Delta(), (TPoint{0, 1 + kPageY}));
    session.Click({kVBarX, kVTop});
    EXPECT_EQ(Delta(), (TPoint{0, kPageY}));
    session.Click({kHRight, kHBarY});
    // Column 15 lies between the thumb and the right arrow: the offset goes from 1 to 18, and the
    // left arrow then takes it back to 17.
    session.Click({kHRight - 2, kHBarY});  // right of the thumb
    EXPECT_EQ(Delta(), (TPoint{1 + kPageX, kPageY}));
    session.Click({kHLeft, kHBarY});
    EXPECT_EQ(Delta(), (TPoint{kPageX, kPageY}));
}

TEST_F(ScrollTest, HeldArrowRepeatsWhileTheMouseStaysOnIt) {
    Down({kVBarX, kVBottom});
    Auto({kVBarX, kVBottom});
    Auto({kVBarX, kVBottom});
    // The press itself makes the first step and each of the two repeats another one. Away from the
    // arrow, neither a repeat nor the release adds to it.
    EXPECT_EQ(Delta().Y, 3);
    MoveTo({5, 5});
    Auto({5, 5});
    EXPECT_EQ(Delta().Y, 3);
    Up({5, 5});
    EXPECT_EQ(Delta().Y, 3);
}

TEST_F(ScrollTest, HeldPageAreaStopsAtTheThumb) {
    // Paging down from the cell above the lower arrow goes on until the
    // thumb reaches that cell.
    Down({kVBarX, kVBottom - 1});
    // More repeats than needed: nine pages of 5 would already pass 44, so the rest show that
    // paging stops by itself.
    for (int i = 0; i < 20; ++i) Auto({kVBarX, kVBottom - 1});
    Up({kVBarX, kVBottom - 1});
    EXPECT_EQ(VBar(), Oem("▲▒▒▒■▼"));
    // The last cell stands for several values, so paging may end before 44 once the thumb is
    // there, for example at 40 after eight pages.
    EXPECT_GE(Delta().Y, kMaxY - kPageY);
}

TEST_F(ScrollTest, DraggedThumbSetsTheValue) {
    Down({kVBarX, kVTop + 1});  // the thumb
    MoveTo({kVBarX, kVBottom - 1});
    EXPECT_EQ(Delta().Y, kMaxY);
    MoveTo({kVBarX + 5, kVTop + 2});  // off the bar: only the position along it counts
    // One of three steps over 44 values is 14.67, rounded to 15; two steps are 29.33, rounded to
    // 29.
    EXPECT_EQ(Delta().Y, 15);
    // The release carries a position of its own and sets the value from it, with no move event
    // before.
    Up({kVBarX, kVTop + 3});
    EXPECT_EQ(Delta().Y, 29);
    EXPECT_EQ(VBar(), Oem("▲▒▒■▒▼"));

    // Dragged past the end, it stays at the end.
    session.SendAll({TEvent::MouseAt(evMouseDown, {kHLeft + 1, kHBarY}), TEvent::MouseAt(evMouseMove, {70, kHBarY}),
                     TEvent::MouseAt(evMouseUp, {70, kHBarY}, 0)});
    // Column 70 is far beyond the bar's last cell in column 17, and the value stays at the
    // maximum.
    EXPECT_EQ(Delta().X, kMaxX);
}

// A bar over tens of millions of lines (a large document's): the value
// times the track's length is beyond 32 bits, the size of a long on Windows.
// A drag to the end reaches the last value, and the thumb is drawn there.
TEST_F(ScrollTest, ARangeOfTensOfMillionsIsDraggedToItsEnd) {
    const TScrollWindow wide = AddScrollWindow(TRect(0, 0, 80, 8), "L", 2, {40000000, 50});
    const int last = wide.h->Max;
    ASSERT_GT(last, 39000000);
    Down({kHLeft + 1, kHBarY});  // the thumb, at the start
    MoveTo({76, kHBarY});
    EXPECT_EQ(wide.pane->Delta.X, last);
    Up({76, kHBarY});
    EXPECT_EQ(Cells(kHLeft, kHBarY, 76), Oem("◄") + std::string(73, Oem("▒")[0]) + Oem("■►"));
}

TEST_F(ScrollTest, KeyThatEndsAMouseDragIsNotLost) {
    Down({kVBarX, kVTop + 1});  // holding the thumb
    // No release has been sent: the key ends the drag and is then handled as usual, taking the
    // pane to its last row.
    Key(kbCtrlPgDn);
    EXPECT_EQ(Delta().Y, kMaxY);
    Down({6, 1});  // holding the title
    Key(kbUp);
    // The drag of the title has ended with the key, so this move must leave the window where it
    // is, while the key itself has scrolled from 44 to 43.
    MoveTo({20, 10});
    EXPECT_EQ(sw.window->GetBounds(), TRect(0, 0, 20, 8));
    EXPECT_EQ(Delta().Y, kMaxY - 1);
    Down({kVBarX, kVBottom});  // holding an arrow
    Key(kbCtrlPgUp);
    EXPECT_EQ(Delta().Y, 0);
}

TEST_F(ScrollTest, WheelScrollsTheWindowUnderTheMouse) {
    Wheel({5, 4}, mwDown);
    // One turn of the wheel moves the pane by three rows, or by three columns when it goes
    // sideways.
    EXPECT_EQ(Delta(), (TPoint{0, 3}));
    Wheel({5, 4}, mwDown);
    Wheel({5, 4}, mwUp);
    EXPECT_EQ(Delta(), (TPoint{0, 3}));
    Wheel({5, 4}, mwRight);
    EXPECT_EQ(Delta(), (TPoint{3, 3}));
    Wheel({kHLeft + 4, kHBarY}, mwDown);  // on the horizontal bar it scrolls sideways
    EXPECT_EQ(Delta(), (TPoint{6, 3}));
    Wheel({60, 15}, mwDown);  // outside the window
    EXPECT_EQ(Delta(), (TPoint{6, 3}));
}

TEST_F(ScrollTest, ResizedPaneAppliesTheLimitsAgain) {
    Key(kbCtrlPgDn);
    Key(kbEnd);
    // Both offsets must be at their old maximum, or the smaller ranges after zooming would have
    // nothing to cut.
    ASSERT_EQ(Delta(), (TPoint{kMaxX, kMaxY}));
    session.Send(TEvent::Command(cmZoom));  // 80 x 23: a pane of 78 x 21
    EXPECT_EQ(sw.pane->Size, (TPoint{78, 21}));
    // A larger pane leaves less to scroll: 100 - 78 = 22 and 50 - 21 = 29. The offset of (82, 44)
    // is out of range now and is cut to (22, 29).
    EXPECT_EQ(sw.h->Max, 22);
    EXPECT_EQ(sw.v->Max, 29);
    EXPECT_EQ(sw.v->PgStep, 20);
    EXPECT_EQ(Delta(), (TPoint{22, 29}));
    // The bars follow the window's right and bottom edges.
    EXPECT_EQ(sw.v->GetBounds(), TRect(79, 1, 80, 22));
    EXPECT_EQ(sw.h->GetBounds(), TRect(2, 22, 78, 23));
    // The pane has been drawn again with the new offset, not just given new numbers.
    EXPECT_EQ(Cells(1, 2, 8), "L29 C22 ");
}

}  // namespace
}  // namespace wintest
