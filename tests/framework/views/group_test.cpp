/*
 * Checks how TGroup shares out events, selection, focus, size changes and vetoes among its views,
 * and how TView keeps the set of enabled commands. The group tests Insert views and then ask the
 * group or the views for the outcome; where delivery matters, TRecorder views write into one log.
 * Insert puts a new view in front and may select it, so the order of insertion matters and Options
 * are set beforehand. The command set is static and so shared by whatever tests run in the same
 * process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/group.h"

namespace {

// A view that logs the events it sees under its name.
class TRecorder : public TView {
public:
    // The options are added to those TView has set, and are in place before the view reaches
    // Insert.
    TRecorder(const TRect& r, std::string name, std::vector<std::string>& log, std::uint16_t options = 0)
        : TView(r), name_(std::move(name)), log_(log) {
        Options |= options;
    }
    void HandleEvent(TEvent& event) override {
        // The base class runs first and may use up the event; only what it leaves is logged. The
        // event is not cleared here, so it can go on to the next view.
        TView::HandleEvent(event);
        if (event.What != evNothing) log_.push_back(name_);
    }

private:
    std::string name_;
    // Shared by the recorders of a test; the log is declared before the group so that it is
    // destroyed after it.
    std::vector<std::string>& log_;
};

}  // namespace

TEST(Group, FocusedEventsPassPreProcessThenCurrentThenPostProcess) {
    std::vector<std::string> log;
    TGroup g(TRect(0, 0, 20, 10));
    g.Insert(new TRecorder(TRect(0, 0, 5, 1), "post", log, ofPostProcess));
    // The one selectable view, so Insert makes it Current and the key reaches it between the two
    // others.
    g.Insert(new TRecorder(TRect(0, 0, 5, 1), "focused", log, ofSelectable));
    g.Insert(new TRecorder(TRect(0, 0, 5, 1), "pre", log, ofPreProcess));
    TEvent e = TEvent::Key(kbF1);
    g.HandleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "focused", "post"}));
}

TEST(Group, MouseGoesToTheFrontViewUnderIt) {
    std::vector<std::string> log;
    TGroup g(TRect(0, 0, 20, 10));
    g.SetState(sfSelected, true);
    g.Insert(new TRecorder(TRect(0, 0, 10, 10), "back", log));
    g.Insert(new TRecorder(TRect(5, 0, 15, 10), "front", log));
    // Both views cover columns 5 to 9. The click at column 7 lies in both and goes to the front
    // one alone; column 2 lies only in the back one.
    TEvent e = TEvent::MouseAt(evMouseDown, {7, 3});
    g.HandleEvent(e);
    e = TEvent::MouseAt(evMouseDown, {2, 3});
    g.HandleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));
}

TEST(Group, InsertSelectsAndDeleteHandsTheSelectionOn) {
    TGroup g(TRect(0, 0, 20, 10));
    // The current view gets its sfFocused from the group's own focus.
    g.SetState(sfFocused, true);
    auto* a = new TView(TRect(0, 0, 5, 5));
    auto* b = new TView(TRect(0, 0, 5, 5));
    a->Options |= ofSelectable;
    b->Options |= ofSelectable;
    g.Insert(a);
    g.Insert(b);
    EXPECT_EQ(g.Current, b);
    EXPECT_TRUE(b->GetState(sfSelected | sfFocused));
    EXPECT_FALSE(a->GetState(sfSelected));
    // The current view leaves; the one left must gain the selected state and the focus, not just
    // become Current.
    g.Destroy(b);
    EXPECT_EQ(g.Current, a);
    EXPECT_TRUE(a->GetState(sfSelected | sfFocused));
}

TEST(Group, SelectNextBackwardsBringsTheFurthestBack) {
    TGroup g(TRect(0, 0, 20, 10));
    std::vector<TView*> v;
    for (int i = 0; i < 3; ++i) {
        v.push_back(new TView(TRect(0, 0, 5, 5)));
        // ofTopSelect brings a view to the front when it is selected, so each step changes the
        // order the next one starts from.
        v.back()->Options |= ofSelectable | ofTopSelect;
        g.Insert(v.back());
    }
    // Front to back: v2 v1 v0. Cycling backwards visits every view.
    g.SelectNext(false);
    // The order is now v0 v2 v1. The next step back takes v1 and gives v1 v0 v2; the third takes
    // v2 and restores v2 v1 v0.
    EXPECT_EQ(g.Current, v[0]);
    EXPECT_EQ(g.First(), v[0]);
    g.SelectNext(false);
    EXPECT_EQ(g.Current, v[1]);
    g.SelectNext(false);
    EXPECT_EQ(g.Current, v[2]);
}

TEST(Group, GrowModesFollowTheOwnersNewSize) {
    TGroup g(TRect(0, 0, 80, 25));
    auto* stretch = new TView(TRect(0, 1, 80, 24));
    stretch->GrowMode = gfGrowHiX | gfGrowHiY;
    auto* bottom = new TView(TRect(0, 24, 80, 25));
    bottom->GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    auto* fixed = new TView(TRect(71, 0, 80, 1));
    g.Insert(stretch);
    g.Insert(bottom);
    g.Insert(fixed);
    auto* box = new TView(TRect(14, 7, 66, 18));  // grows with nothing
    g.Insert(box);
    g.ChangeBounds(TRect(0, 0, 40, 10));
    EXPECT_EQ(box->GetBounds(), TRect(14, 7, 66, 18));  // clipped while small, not shrunk
    // Losing 40 columns and 15 rows and getting them back must leave no trace, so the final bounds
    // follow from the last change alone, 25 more rows.
    g.ChangeBounds(TRect(0, 0, 80, 25));
    g.ChangeBounds(TRect(0, 0, 80, 50));
    EXPECT_EQ(box->GetBounds(), TRect(14, 7, 66, 18));
    // Only the lower edge moves: 24 + 25 = 49.
    EXPECT_EQ(stretch->GetBounds(), TRect(0, 1, 80, 49));
    // Upper and lower edge both move by 25, from 24 and 25 to 49 and 50, so the height stays 1.
    EXPECT_EQ(bottom->GetBounds(), TRect(0, 49, 80, 50));
    EXPECT_EQ(fixed->GetBounds(), TRect(71, 0, 80, 1));
}

TEST(Group, ValidAsksEveryMember) {
    struct TRefuser : TView {
        using TView::TView;
        bool Valid(TCommand c) override { return c != cmQuit; }
    };
    TGroup g(TRect(0, 0, 20, 10));
    g.Insert(new TView(TRect(0, 0, 1, 1)));
    EXPECT_TRUE(g.Valid(cmQuit));
    g.Insert(new TRefuser(TRect(0, 0, 1, 1)));
    // One refusal outweighs the plain view's consent.
    EXPECT_FALSE(g.Valid(cmQuit));
    EXPECT_TRUE(g.Valid(cmClose));
}

TEST(Commands, ChangeIsFlaggedOnlyWhenTheSetReallyChanges) {
    // Brings the command to a known state, whatever ran before. This may itself set the flag,
    // which is therefore cleared by hand.
    TView::EnableCommands({cmTile});
    TView::CommandSetChanged = false;
    TView::EnableCommands({cmTile});
    EXPECT_FALSE(TView::CommandSetChanged);
    TView::DisableCommands({cmTile});
    EXPECT_TRUE(TView::CommandSetChanged);
    EXPECT_FALSE(TView::CommandEnabled(cmTile));
    TView::DisableCommands({2003});  // above 255: cannot be disabled
    EXPECT_TRUE(TView::CommandEnabled(2003));
    // Enables the command again, since later tests share the set.
    TView::EnableCommands({cmTile});
}

TEST(Group, ModalViewsLeaveTheSelectionAsTheyFoundIt) {
    // A modal view run inside another (a pull-down inside the menu bar)
    // must not hand the selection to the view behind them on closing.
    struct TModal : TView {
        explicit TModal(TView* inner) : TView(TRect(0, 0, 5, 5)), inner_(inner) { Options |= ofSelectable; }
        // Returns at once without waiting for events, so ExecView goes through opening and closing
        // with no input.
        TCommand Execute() override {
            if (inner_) Owner->ExecView(inner_);  // inserted and removed again
            return cmCancel;
        }
        TView* inner_;
    };
    TGroup g(TRect(0, 0, 20, 10));
    g.SetState(sfFocused, true);
    auto* desktop = new TView(TRect(0, 1, 20, 9));
    desktop->Options |= ofSelectable;
    g.Insert(desktop);
    // Lives on the stack and ends before the group does, so ExecView must have taken it out again
    // by then.
    TModal box(nullptr);
    auto* bar = new TModal(&box);
    // Must come before Insert, or the bar would take the selection from the desktop. The inner box
    // stays selectable, and so can disturb the selection.
    bar->Options &= ~ofSelectable;
    g.Insert(bar);
    ASSERT_EQ(g.Current, desktop);
    g.ExecView(bar);
    EXPECT_EQ(g.Current, desktop);
    EXPECT_TRUE(desktop->GetState(sfSelected | sfFocused));
}
