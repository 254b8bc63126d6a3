// The frame as drawn, straight into a frame and (while dragged) through the
// headless driver: active, passive and dragging looks, title, number and icons, and the colours of a window's
// parts through the palette chain.
#include <gtest/gtest.h>

#include <string>

#include "support/drawn_view.h"
#include "support/golden_screen.h"
#include "support/window_session.h"

namespace wintest {
namespace {

// A 22 x 7 window at desktop (2, 1): screen columns 2..23, rows 2..8.
const TRect kBounds(2, 1, 24, 8);
constexpr int kLeft = 2, kTop = 2;

// d desktop, F frame and title, i icon symbols, the resize corner and a frame
// being dragged, p a plain interior or passive frame, s shadow.
// (A function: the shadow's attribute is the framework's, set at start-up.)
TAttrLegend Colours() { return {{'d', 0x71}, {'F', 0x1F}, {'i', 0x1A}, {'p', 0x17}, {'s', ShadowAttr}}; }

class FrameTest : public WindowSession {};

TEST(FrameLook, ActiveWindowHasADoubleFrameWithTitleNumberAndIcons) {
    TDrawnDesktop desktop;
    desktop.Add(new TWindow(kBounds, "Doc", 3));
    // Blue window: frame and title 0x1F, the icons' symbols 0x1A in frame
    // coloured brackets, the plain interior 0x17, the resize corner marked.
    // The shadow: two columns right (from the second row) and one row below
    // (from the third column); what lies beneath keeps its characters.
    const TGoldenRows screen = {
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒", "▒▒╔═[■]═══ Doc ══3═[↑]═╗▒▒▒", "▒▒║                    ║▒▒▒",
        "▒▒║                    ║▒▒▒", "▒▒║                    ║▒▒▒", "▒▒║                    ║▒▒▒",
        "▒▒║                    ║▒▒▒", "▒▒╚════════════════════╝▒▒▒", "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
    };
    const TGoldenRows colours = {
        "ddddddddddddddddddddddddddd", "ddFFFiFFFFFFFFFFFFFFiFFFddd", "ddFppppppppppppppppppppFssd",
        "ddFppppppppppppppppppppFssd", "ddFppppppppppppppppppppFssd", "ddFppppppppppppppppppppFssd",
        "ddFppppppppppppppppppppFssd", "ddFFFFFFFFFFFFFFFFFFFFiissd", "ddddssssssssssssssssssssssd",
        "ddddddddddddddddddddddddddd",
    };
    EXPECT_TRUE(ScreenShows(desktop.Frame(), {0, kTop - 1}, screen, colours, Colours()));
}

TEST(FrameLook, PassiveWindowHasASingleFrameWithoutIcons) {
    TDrawnDesktop desktop;
    TWindow* back = desktop.Add(new TWindow(kBounds, "Doc", 3));
    desktop.Add(new TWindow(TRect(40, 1, 70, 10), "Front", 4));
    ASSERT_FALSE(back->GetState(sfActive));
    const TGoldenRows frame = {
        "┌─────── Doc ──3─────┐", "│                    │", "│                    │", "│                    │",
        "│                    │", "│                    │", "└────────────────────┘",
    };
    const TGoldenRows colours = {
        "pppppppppppppppppppppp", "pppppppppppppppppppppp", "pppppppppppppppppppppp", "pppppppppppppppppppppp",
        "pppppppppppppppppppppp", "pppppppppppppppppppppp", "pppppppppppppppppppppp",
    };
    EXPECT_TRUE(ScreenShows(desktop.Frame(), {kLeft, kTop}, frame, colours, Colours()));
    // Selecting it again brings the active look back.
    back->Select();
    EXPECT_TRUE(ScreenShows(desktop.Frame(), {kLeft, kTop}, {"╔═[■]═══ Doc ══3═[↑]═╗"}));
}

struct TNumberCase {
    int number;
    bool shown;
};

// A window drawn alone, straight into a frame, active as the selected window
// of a desktop is; the frame's cells stand where the window's do.
TScreenBuffer DrawnWindow(TWindow* window, TPoint screen = {80, 25}) {
    TPaletteGroup root(TRect(0, 0, screen.X, screen.Y), cpAppColor);
    root.Insert(window);
    window->SetState(sfActive, true);
    return DrawnFrame(root);
}

std::string TopRow(const TScreenBuffer& frame, int y, int x, int w) {
    std::string row;
    for (int i = x; i < x + w; ++i) row.push_back(char(frame.At(i, y).Char));
    return row;
}

class FrameNumber : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(FrameNumber, OnlyOneToNineAreShown) {
    const std::string top =
        TopRow(DrawnWindow(new TWindow(kBounds, "T", GetParam().number)), kBounds.A.Y, kBounds.A.X, 22);
    std::string expected = GetParam().shown ? std::string(1, char('0' + GetParam().number)) : Oem("═");
    EXPECT_EQ(top.substr(15, 1), expected) << top;
    // Nothing else of the number shows anywhere in the line.
    EXPECT_EQ(top.substr(13, 2) + top.substr(16, 1), Oem("═══"));
}

INSTANTIATE_TEST_SUITE_P(Numbers, FrameNumber,
                         ::testing::Values(TNumberCase{1, true}, TNumberCase{9, true}, TNumberCase{0, false},
                                           TNumberCase{10, false}, TNumberCase{12, false}, TNumberCase{-1, false}));

TEST(FrameTitle, IsCutToWhatFitsBetweenTheIcons) {
    const TScreenBuffer frame = DrawnWindow(new TWindow(TRect(0, 0, 30, 6), "ABCDEFGHIJKLMNOPQRSTUVWXYZ", wnNoNumber));
    EXPECT_TRUE(ScreenShows(frame, {0, 0}, {"╔═[■]═ ABCDEFGHIJKLMNOP ═[↑]═╗"}));
}

TEST(FrameTitle, OfAWindowWithoutIconsUsesTheWholeLine) {
    auto* w = new TWindow(TRect(0, 0, 20, 6), "0123456789ABCDEFGHIJ", 2);
    w->Flags = wfMove;
    const TScreenBuffer frame = DrawnWindow(w);
    EXPECT_TRUE(ScreenShows(frame, {0, 0}, {"╔═ 0123456789AB ═2═╗"}));
    // Without wfGrow the corner is not marked either.
    EXPECT_EQ(frame.At(19, 5).Attr, 0x1F);
}

TEST(FrameTitle, KeepsAtMostEightyCharacters) {
    const std::string longTitle = std::string(80, 'a') + "XYZ";
    TWindow w(TRect(0, 0, 120, 10), longTitle, 1);
    EXPECT_EQ(w.Title, std::string(80, 'a'));
    EXPECT_EQ(w.GetTitle(200), std::string(80, 'a'));
    EXPECT_EQ(w.GetTitle(5), "aaaaa");
    EXPECT_EQ(w.GetTitle(0), "");

    // On a wide screen all 80 are drawn, centred.
    const std::string top = TopRow(DrawnWindow(new TWindow(TRect(0, 0, 120, 10), longTitle, 1), {132, 25}), 0, 0, 132);
    std::size_t at = top.find(std::string(80, 'a'));
    ASSERT_NE(at, std::string::npos) << top;
    EXPECT_EQ(top[at - 1], ' ');
    EXPECT_EQ(top[at + 80], ' ');
    EXPECT_EQ(at - 1, (120u - 82u) / 2);
}

TEST(FrameLook, ZoomIconShowsTheZoomedState) {
    TDrawnDesktop desktop;
    TWindow* w = desktop.Add(new TWindow(kBounds, "Doc", 3));
    w->Zoom();
    EXPECT_TRUE(ScreenShows(desktop.Frame(), {75, 1}, {"[↕]═╗"}));
    w->Zoom();
    EXPECT_TRUE(ScreenShows(desktop.Frame(), {kLeft + 17, kTop}, {"[↑]═╗"}));
}

TEST_F(FrameTest, DraggingLooksDifferentUntilItEnds) {
    AddWindow(kBounds, "Doc", 3);
    session.Send(TEvent::Command(cmResize));
    EXPECT_TRUE(ScreenShows(session, {kLeft, kTop}, {"┌─────── Doc ──3─────┐"}, {"iiiiiiiiiiiiiiiiiiiiii"}, Colours()));
    Key(kbEnter);
    EXPECT_TRUE(ScreenShows(session, {kLeft, kTop}, {"╔═[■]═══ Doc ══3═[↑]═╗"}));
    EXPECT_EQ(Attr(kLeft, kTop), 0x1F);
}

TEST(FrameLook, ColoursFollowTheWindowPalette) {
    struct TCase {
        int palette;
        std::uint8_t passive, active, icon, scrollBar, normal, selected;
    };
    const TCase cases[] = {
        {wpBlueWindow, 0x17, 0x1F, 0x1A, 0x31, 0x1E, 0x71},
        {wpCyanWindow, 0x37, 0x3F, 0x3A, 0x13, 0x3E, 0x21},
        {wpGrayWindow, 0x70, 0x7F, 0x7A, 0x13, 0x70, 0x7F},
    };
    for (const TCase& c : cases) {
        TDrawnDesktop desktop;
        TScrollWindow sw = MakeScrollWindow(kBounds, "P", 1, {10, 10});
        sw.window->Palette = c.palette;
        desktop.Add(sw.window);
        TFrame* f = sw.window->Frame;
        EXPECT_EQ(f->MapColor(1), c.passive);
        EXPECT_EQ(f->MapColor(2), c.passive);
        EXPECT_EQ(f->MapColor(3), c.active);
        EXPECT_EQ(f->MapColor(4), c.active);
        EXPECT_EQ(f->MapColor(5), c.icon);
        EXPECT_EQ(sw.h->MapColor(1), c.scrollBar);
        EXPECT_EQ(sw.v->MapColor(2), c.scrollBar);
        EXPECT_EQ(sw.pane->GetColor(1), c.normal);
        EXPECT_EQ(sw.pane->GetColor(2), c.selected);
        // A view without a palette of its own takes the window's entries.
        EXPECT_EQ(sw.window->MapColor(3), c.icon);
    }
}

}  // namespace
}  // namespace wintest
