// Windows on the desktop: moving and resizing by keys and mouse, zooming,
// closing, selecting by number, focus inside a window, and the window
// commands following the selection.
#include <gtest/gtest.h>

#include <vector>

#include "support/window_session.h"

namespace wintest {
namespace {

// A 30 x 10 window at desktop (10, 3): screen columns 10..39, rows 4..13.
const TRect kBounds(10, 3, 40, 13);
// A press here that is moved drags the window, and a double click zooms it. Both need a cell that
// is neither kCloseIcon nor kZoomIcon.
const TPoint kTitle{20, 4};    // on the title line, away from the icons
// In screen cells: the window's last column is 40 - 1 = 39, and its last desktop row, 12, is
// screen row 13.
const TPoint kCorner{39, 13};  // the lower-right corner
const TPoint kCloseIcon{13, 4};
const TPoint kZoomIcon{36, 4};
// In desktop coordinates, like GetBounds(), while the points above are screen cells. The 23 rows
// are screen rows 1 to 23.
const TRect kWholeDesktop(0, 0, 80, 23);

// Googletest builds a new fixture for each test, so each starts with its own session and one
// selected window at kBounds.
class WindowTest : public WindowSession {
protected:
    // The desktop holds the window from here on, so the fixture never deletes it. After a test
    // closes it, win serves only for comparison, as in OnDesktop(win).
    void SetUp() override { win = AddWindow(kBounds, "Win", 1); }
    // Reads the window directly from the test's thread, so call it only between steps, once the
    // application is idle.
    TRect Bounds() const { return win->GetBounds(); }
    TWindow* win = nullptr;
};

// --- keyboard move and resize (cmResize) ---

struct TKeyDragCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and made of letters
    // and digits.
    const char* name;
    // Must end with Enter or Esc: the test expects the drag to be over after the last event.
    std::vector<TEvent> keys;
    TRect bounds;
};

class KeyboardDrag : public WindowTest, public ::testing::WithParamInterface<TKeyDragCase> {};

TEST_P(KeyboardDrag, MovesAndResizes) {
    session.Send(TEvent::Command(cmResize));
    // Fatal on purpose: if the drag had not begun, the keys would go to the window as ordinary
    // input and the later checks would say nothing about dragging.
    ASSERT_TRUE(win->GetState(sfDragging));
    session.SendAll(GetParam().keys);
    EXPECT_FALSE(win->GetState(sfDragging));
    EXPECT_EQ(Bounds(), GetParam().bounds);
}

TEvent K(TKeyCode k) { return TEvent::Key(k); }
TEvent S(TKeyCode k) { return TEvent::Key(k, kbLeftShiftDown); }

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardDrag,
    ::testing::Values(
        TKeyDragCase{"Move",
                     {K(kbRight), K(kbRight), K(kbRight), K(kbDown), K(kbDown), K(kbLeft), K(kbEnter)},
                     TRect(12, 5, 42, 15)},
        TKeyDragCase{"Grow", {S(kbRight), S(kbRight), S(kbDown), S(kbUp), S(kbUp), K(kbEnter)}, TRect(10, 3, 42, 12)},
        TKeyDragCase{"MoveAndGrowThenCancel", {K(kbRight), S(kbDown), K(kbUp), K(kbEsc)}, kBounds},
        TKeyDragCase{"TopEdgeStaysOnTheDesktop",
                     {K(kbUp), K(kbUp), K(kbUp), K(kbUp), K(kbUp), K(kbEnter)},
                     TRect(10, 0, 40, 10)},
        TKeyDragCase{"NotBelowTheMinimumSize",
                     {S(kbLeft), S(kbLeft), S(kbLeft), S(kbLeft), S(kbLeft), S(kbLeft), S(kbLeft), S(kbLeft),
                      S(kbLeft), S(kbLeft), S(kbLeft), S(kbLeft), S(kbLeft), S(kbLeft), S(kbLeft), S(kbLeft),
                      S(kbUp),   S(kbUp),   S(kbUp),   S(kbUp),   S(kbUp),   K(kbEnter)},
                     TRect(10, 3, 26, 9)},
        TKeyDragCase{"NotLargerThanTheDesktop",
                     {S(kbDown), S(kbDown), S(kbDown), S(kbDown), S(kbDown), S(kbDown), S(kbDown), S(kbDown), S(kbDown),
                      S(kbDown), S(kbDown), S(kbDown), S(kbDown), S(kbDown), S(kbDown), K(kbEnter)},
                     TRect(10, 3, 40, 26)},
        TKeyDragCase{"OtherKeysAndMovesAreIgnored",
                     {K(kbRight), TEvent::MouseAt(evMouseMove, kCloseIcon), K(kbF5), K(kbEnter)},
                     TRect(11, 3, 41, 13)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, KeyboardDragFollowsTheFlags) {
    win->Flags = wfGrow;  // may grow, not move
    session.Send(TEvent::Command(cmResize));
    // The plain Right is ignored and only the shifted one counts, so the right edge goes from 40
    // to 41 while the left stays at 10.
    session.SendAll({K(kbRight), S(kbRight), K(kbEnter)});
    EXPECT_EQ(Bounds(), TRect(10, 3, 41, 13));

    win->Flags = wfClose;  // neither: the command does nothing
    session.Send(TEvent::Command(cmResize));
    EXPECT_FALSE(win->GetState(sfDragging));
    // With no drag running, the arrow key must leave the bounds alone.
    Key(kbRight);
    EXPECT_EQ(Bounds(), TRect(10, 3, 41, 13));
}

// The mode may have been chosen with the mouse, from the window menu: a
// press, or a command from the status line, keeps the new place and acts.
TEST_F(WindowTest, APressOrACommandEndsTheKeyboardDragAndActs) {
    session.Send(TEvent::Command(cmResize));
    Key(kbDown);
    session.Send(TEvent::Command(cmZoom));
    EXPECT_FALSE(win->GetState(sfDragging));
    EXPECT_EQ(Bounds(), kWholeDesktop);
    session.Send(TEvent::Command(cmZoom));
    EXPECT_EQ(Bounds(), TRect(10, 4, 40, 14));

    session.Send(TEvent::Command(cmResize));
    Key(kbRight);
    const TPoint closeIcon = kCloseIcon + TPoint{1, 1};  // where the move took it
    session.SendAll({TEvent::MouseAt(evMouseDown, closeIcon), TEvent::MouseAt(evMouseUp, closeIcon, 0)});
    EXPECT_FALSE(OnDesktop(win));
}

TEST_F(WindowTest, KeyboardDragRedrawsAsItGoes) {
    session.Send(TEvent::Command(cmResize));
    Key(kbRight);
    Key(kbRight);
    // The frame has single lines during the drag and double ones again after Enter, so the corner
    // character tells which state was drawn.
    EXPECT_EQ(Cells(12, 4, 1), Oem("┌"));
    EXPECT_EQ(Cells(10, 5, 2), "\xB1\xB1");  // the desktop shows where the window was
    Key(kbEnter);
    EXPECT_EQ(Cells(12, 4, 1), Oem("╔"));
}

// --- zoom after a move or a resize ---

struct TZoomAfterCase {
    const char* name;
    std::vector<TEvent> steps;  // what happens to the window before the zoom
    TRect bounds;               // where the steps leave it
};

// Each case starts from kBounds, so a zoom that remembered the creation bounds would fail in every
// one of them.
class ZoomAfter : public WindowTest, public ::testing::WithParamInterface<TZoomAfterCase> {};

// The zoom takes the whole desktop and the second zoom brings the window back
// to where the steps had put it, not to where it was made, drawn there.
TEST_P(ZoomAfter, ReturnsToTheBoundsOfTheLastStep) {
    session.SendAll(GetParam().steps);
    const TRect b = GetParam().bounds;
    // Stops here if the steps themselves went wrong, since the return from the zoom is measured
    // against these bounds.
    ASSERT_EQ(Bounds(), b);
    session.Send(TEvent::Command(cmZoom));
    EXPECT_EQ(Bounds(), kWholeDesktop);
    EXPECT_EQ(Cells(0, 1, 1), Oem("╔"));
    session.Send(TEvent::Command(cmZoom));
    EXPECT_EQ(Bounds(), b);
    EXPECT_EQ(Cells(b.A.X, b.A.Y + 1, 1), Oem("╔"));
    // The last desktop row is B.Y - 1, which is screen row B.Y, so the + 1 of the line above
    // cancels out here.
    EXPECT_EQ(Cells(b.B.X - 1, b.B.Y, 1), Oem("╝"));
}

TEvent Cmd(TCommand c) { return TEvent::Command(c); }
// A release carries no pressed button; a press or a move carries the left one.
TEvent At(std::uint16_t what, TPoint p) { return TEvent::MouseAt(what, p, what == evMouseUp ? 0 : mbLeftButton); }

// The mouse cases shift by the pointer's travel: from kTitle (20, 4) to (25, 6) is 5 right and 2
// down, so (10, 3) becomes (15, 5). From kCorner (39, 13) to (44, 16) adds 5 columns and 3 rows to
// the lower-right corner only. The last case zooms and returns first, so bounds saved by an
// earlier zoom must not survive the later move.
INSTANTIATE_TEST_SUITE_P(
    Steps, ZoomAfter,
    ::testing::Values(
        TZoomAfterCase{"KeyMove",
                       {Cmd(cmResize), K(kbRight), K(kbRight), K(kbRight), K(kbDown), K(kbDown), K(kbEnter)},
                       TRect(13, 5, 43, 15)},
        TZoomAfterCase{
            "KeyResize", {Cmd(cmResize), S(kbRight), S(kbRight), S(kbDown), K(kbEnter)}, TRect(10, 3, 42, 14)},
        TZoomAfterCase{"MouseMove",
                       {At(evMouseDown, kTitle), At(evMouseMove, {25, 6}), At(evMouseUp, {25, 6})},
                       TRect(15, 5, 45, 15)},
        TZoomAfterCase{"MouseResize",
                       {At(evMouseDown, kCorner), At(evMouseMove, {44, 16}), At(evMouseUp, {44, 16})},
                       TRect(10, 3, 45, 16)},
        TZoomAfterCase{"ZoomedAndBackThenMoved",
                       {Cmd(cmZoom), Cmd(cmZoom), Cmd(cmResize), K(kbLeft), K(kbUp), K(kbEnter)},
                       TRect(9, 2, 39, 12)}),
    [](const auto& info) { return std::string(info.param.name); });

// --- mouse ---

TEST_F(WindowTest, DraggingTheTitleMovesTheWindow) {
    Down(kTitle);
    MoveTo({25, 6});
    // The window follows while the button is still down, not just on release.
    EXPECT_EQ(Bounds(), TRect(15, 5, 45, 15));
    MoveTo({30, 8});
    Up({30, 8});
    EXPECT_EQ(Bounds(), TRect(20, 7, 50, 17));
    EXPECT_EQ(Cells(20, 8, 1), Oem("╔"));

    // Up past the menu bar row, the title line stays on the desktop; to the
    // right, at least a cell stays inside.
    session.SendAll({TEvent::MouseAt(evMouseDown, {30, 8}), TEvent::MouseAt(evMouseMove, {120, 0}),
                     TEvent::MouseAt(evMouseUp, {120, 0}, 0)});
    // The pointer travels 90 right and 8 up, which would put the origin at (110, -1). It is held
    // at column 79, the desktop's last, and row 0; the size stays 30 x 10.
    EXPECT_EQ(Bounds(), TRect(79, 0, 109, 10));
}

TEST_F(WindowTest, DraggingTheCornerResizesTheWindow) {
    Down(kCorner);
    MoveTo({44, 16});
    Up({44, 16});
    EXPECT_EQ(Bounds(), TRect(10, 3, 45, 16));
    EXPECT_EQ(Cells(44, 16, 1), Oem("╝"));
    // Down to the minimum size and no further; the cell left of the corner
    // works too.
    session.SendAll({TEvent::MouseAt(evMouseDown, {43, 16}), TEvent::MouseAt(evMouseMove, {0, 0}),
                     TEvent::MouseAt(evMouseUp, {0, 0}, 0)});
    // The pointer ends far above and left of the window, yet the origin stays and the size stops
    // at 16 x 6, as with the keys.
    EXPECT_EQ(Bounds(), TRect(10, 3, 26, 9));
}

TEST_F(WindowTest, DoubleClickOnTheTitleZoomsAndUnzooms) {
    DoubleClick(kTitle);
    EXPECT_EQ(Bounds(), kWholeDesktop);
    EXPECT_TRUE(win->IsZoomed());
    // Zoomed, the title line is on screen row 1, so kTitle no longer hits it.
    DoubleClick({40, 1});
    EXPECT_EQ(Bounds(), kBounds);
}

TEST_F(WindowTest, ZoomIconAndCommandZoom) {
    session.Click(kZoomIcon);
    EXPECT_EQ(Bounds(), kWholeDesktop);
    // The command is used for the way back because the icon is no longer at kZoomIcon once the
    // window fills the desktop.
    session.Send(TEvent::Command(cmZoom));
    EXPECT_EQ(Bounds(), kBounds);
    // Released away from the icon, nothing happens.
    Down(kZoomIcon);
    // The icon acts on release, and only if the pointer is still on it.
    Up({30, 10});
    EXPECT_EQ(Bounds(), kBounds);
    // A window that may not zoom ignores it.
    win->Flags = wfMove | wfClose;
    session.Send(TEvent::Command(cmZoom));
    session.Click(kZoomIcon);
    EXPECT_EQ(Bounds(), kBounds);
}

TEST_F(WindowTest, CloseIconClosesTheWindow) {
    Down(kCloseIcon);
    Up({30, 10});  // released elsewhere: kept
    ASSERT_TRUE(OnDesktop(win));
    session.Click(kCloseIcon);
    EXPECT_FALSE(OnDesktop(win));
    // The window's former title row shows the desktop's pattern over its full width of 30 cells.
    EXPECT_EQ(Cells(10, 4, 30), std::string(30, '\xB1'));
}

TEST_F(WindowTest, FirstClickOnAPassiveWindowOnlySelectsIt) {
    TWindow* front = AddWindow(TRect(50, 3, 75, 13), "Front", 2);
    // Inserting Front made win passive. Its close icon is not covered, since Front starts at
    // column 50, yet this click may only select; the same click closes win further down, once it
    // is active.
    session.Click(kCloseIcon);
    ASSERT_TRUE(OnDesktop(win));
    EXPECT_EQ(Desktop->Current, win);
    EXPECT_FALSE(front->GetState(sfSelected));
    session.Click({60, 20});  // the desktop: nothing changes
    Down({12, 10});           // a plain side: nothing happens either
    Up({12, 10});
    EXPECT_EQ(Bounds(), kBounds);
    session.Click(kCloseIcon);
    EXPECT_FALSE(OnDesktop(win));
    EXPECT_EQ(Desktop->Current, front);
}

// --- closing ---

class TStubbornWindow : public TWindow {
public:
    using TWindow::TWindow;
    // Refuses only the close; other commands get the base class's answer.
    bool Valid(TCommand command) override { return command != cmClose && TWindow::Valid(command); }
};

TEST_F(WindowTest, CloseCommandClosesTheCurrentWindowOnly) {
    TWindow* front = AddWindow(TRect(50, 3, 75, 13), "Front", 2);
    // The current window must ignore a close that names another window, and the named one must not
    // be closed in its place.
    session.Send(TEvent::Command(cmClose, win));  // meant for the other window
    EXPECT_TRUE(OnDesktop(front));
    session.Send(TEvent::Command(cmClose));
    EXPECT_FALSE(OnDesktop(front));
    EXPECT_EQ(Desktop->Current, win);
    EXPECT_TRUE(win->GetState(sfActive));
    // The command stays enabled because the newly selected win may still be closed.
    EXPECT_TRUE(TView::CommandEnabled(cmClose));

    win->Flags = wfMove;
    session.Send(TEvent::Command(cmClose));
    EXPECT_TRUE(OnDesktop(win));
}

TEST_F(WindowTest, WindowThatIsNotValidStays) {
    TWindow* stubborn = nullptr;
    Do([&] {
        stubborn = new TStubbornWindow(TRect(50, 3, 75, 13), "Stays", 2);
        Desktop->Insert(stubborn);
    });
    session.Send(TEvent::Command(cmClose));
    // Column 53 is three cells from the left edge at 50, the same offset as kCloseIcon, so the
    // icon is tried as well as the command.
    session.Click({53, 4});
    EXPECT_TRUE(OnDesktop(stubborn));
    // Closes a window that is not the current one, by a direct call, which has to run on the
    // application's thread.
    Do([&] { win->Close(); });
    EXPECT_FALSE(OnDesktop(win));
}

// --- selection ---

TEST_F(WindowTest, AltDigitSelectsTheWindowWithThatNumber) {
    TWindow* two = AddWindow(TRect(0, 0, 20, 6), "Two", 2);
    TWindow* ten = AddWindow(TRect(0, 10, 20, 16), "Ten", 10);
    Key(kbAlt1);
    EXPECT_EQ(Desktop->Current, win);
    // Selecting by number also brings the window to the front.
    EXPECT_EQ(Desktop->First(), win);
    Key(kbAlt2);
    EXPECT_EQ(Desktop->Current, two);
    EXPECT_TRUE(two->GetState(sfActive));
    EXPECT_FALSE(win->GetState(sfActive));
    Key(kbAlt9);  // no such window
    EXPECT_EQ(Desktop->Current, two);
    Key(kbAlt0);  // no key reaches number 10
    EXPECT_EQ(Desktop->Current, two);
    EXPECT_FALSE(ten->GetState(sfSelected));
}

TEST_F(WindowTest, TabMovesTheFocusBetweenTheWindowsViews) {
    std::vector<TView*> views;
    Do([&] {
        auto* w = new TWindow(TRect(40, 3, 70, 13), "Views", 2);
        for (int i = 0; i < 3; ++i) {
            auto* v = new TView(TRect(1, 1 + i, 29, 2 + i));
            // Tab stops at selectable views only.
            v->Options |= ofSelectable;
            w->Insert(v);
            views.push_back(v);
        }
        // Chosen before the window is on the desktop; the view gains the focus when the insertion
        // selects its window.
        views[0]->Select();
        Desktop->Insert(w);
    });
    EXPECT_TRUE(views[0]->GetState(sfFocused));
    Key(kbTab);
    EXPECT_TRUE(views[1]->GetState(sfFocused));
    Key(kbTab);
    Key(kbTab);
    // The third Tab wraps from the last view to the first, and Shift+Tab below wraps back.
    EXPECT_TRUE(views[0]->GetState(sfFocused));
    Key(kbShiftTab);
    EXPECT_TRUE(views[2]->GetState(sfFocused));
    EXPECT_FALSE(views[0]->GetState(sfFocused));
}

// --- window commands ---

class TCommandWatcher : public TView {
public:
    // An empty rectangle keeps the watcher off the screen; the mask is what lets broadcasts reach
    // it.
    TCommandWatcher() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& e) override {
        // Counts without clearing the event, so other views still receive the broadcast.
        if (e.What == evBroadcast && e.Message.Command == cmCommandSetChanged) ++broadcasts;
    }
    int broadcasts = 0;
};

// Uses its own session instead of the fixture, because it must begin with no window on the
// desktop.
TEST(WindowCommands, FollowTheSelectedWindowAndItsFlags) {
    THeadlessSession s(TestApp());
    auto run = [&](std::function<void()> f) { RunOnApp(s, std::move(f)); };
    // The order fixes the positions in the vectors compared below: close, zoom, resize, next,
    // prev.
    const TCommand windowCommands[] = {cmClose, cmZoom, cmResize, cmNext, cmPrev};
    auto enabled = [&] {
        std::vector<bool> v;
        for (TCommand c : windowCommands) v.push_back(TView::CommandEnabled(c));
        return v;
    };
    const std::vector<bool> none(5, false), all(5, true);
    // As at the start of a program (earlier tests may have left them on).
    run([&] { TView::DisableCommands({cmClose, cmZoom, cmResize, cmNext, cmPrev}); });
    EXPECT_EQ(enabled(), none);

    TCommandWatcher* watcher = nullptr;
    TWindow *full = nullptr, *fixed = nullptr;
    run([&] {
        watcher = new TCommandWatcher;
        Desktop->Insert(watcher);
        full = new TWindow(TRect(0, 0, 30, 10), "Full", 1);
        Desktop->Insert(full);
    });
    EXPECT_EQ(enabled(), all);
    // A lower bound, as one insertion may broadcast more than once.
    EXPECT_GE(watcher->broadcasts, 1);

    run([&] {
        fixed = new TWindow(TRect(40, 0, 70, 10), "Fixed", 2);
        fixed->Flags = wfMove;
        Desktop->Insert(fixed);
    });
    // With wfMove alone, close and zoom go off, while resize stays on because the same command
    // also moves a window.
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true, true}));
    int before = watcher->broadcasts;
    s.Press(kbAlt1);
    EXPECT_EQ(enabled(), all);
    EXPECT_GT(watcher->broadcasts, before);

    s.Send(TEvent::Command(cmClose));  // closes "Full"; "Fixed" is selected
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true, true}));
    // A direct call, since cmClose is disabled while this window is selected.
    run([&] { fixed->Close(); });
    EXPECT_EQ(enabled(), none);
}

TEST_F(WindowTest, NextAndPrevCycleThroughTheWindows) {
    TWindow* two = AddWindow(TRect(0, 0, 20, 6), "Two", 2);
    TWindow* three = AddWindow(TRect(0, 10, 20, 16), "Three", 3);
    // The window inserted last is current, so Next wraps around to the first; Prev then undoes
    // that step and goes on to Two.
    session.Send(TEvent::Command(cmNext));
    EXPECT_EQ(Desktop->Current, win);
    session.Send(TEvent::Command(cmPrev));
    EXPECT_EQ(Desktop->Current, three);
    session.Send(TEvent::Command(cmPrev));
    EXPECT_EQ(Desktop->Current, two);
}

}  // namespace
}  // namespace wintest
