// The document pane as drawn while a search has marks on it, and its own
// keys, through the headless driver.
#include <gtest/gtest.h>

#include <string>

#include "app/background_work.h"
#include "core/codepage437.h"
#include "support/golden_screen.h"
#include "support/search_session.h"

namespace {

using namespace search_session;

class TextViewerTest : public SearchSessionTest {};

// Every match of the last search on the rows shown is marked: the one
// found in the selection colour, the others in the window's eighth.
TEST_F(TextViewerTest, EveryMatchInSightIsMarked) {
    Open("Virus, Wurm und VIRUS\n" + Numbered(3) + "virusvirus\n" + Numbered(40) + "virus\n");
    Find("virus");
    session->Press(kbCtrlL);
    const TGoldenRows text = {
        "║Virus, Wurm und VIRUS ", "║line 0 ", "║line 1 ", "║line 2 ", "║virusvirus ",
    };
    const TGoldenRows attrs = {
        " oooootttttttttttffffft", " ttttttt", "", "", " oooooooooot",
    };
    EXPECT_TRUE(ScreenShows(*session, {0, kPaneTop}, text, attrs,
                            {{'t', kTextColor}, {'f', kMatchColor}, {'o', kOtherMatchColor}}));
    // Scrolled away, the marks follow the rows; the last match of all is not
    // in sight.
    session->Press(kbDown);
    EXPECT_EQ(Attr(1, kPaneTop + 3), kOtherMatchColor);
    EXPECT_EQ(Attr(16, kPaneTop - 1), 0x1F) << "the frame";
}

// Ctrl-Home and Ctrl-End go to the first column too.
TEST_F(TextViewerTest, CtrlHomeAndCtrlEndGoToTheFirstColumn) {
    Open(Numbered(50) + std::string(200, '-') + "Signatur\n" + Numbered(50));
    Find("signatur");
    ASSERT_GT(Delta().X, 0);
    session->Press(kbCtrlHome);
    EXPECT_EQ(Delta(), (TPoint{0, 0}));
    EXPECT_EQ(session->Row(kPaneTop).substr(1, 7), "line 0 ");
    Find("signatur");  // from the top line now
    ASSERT_GT(Delta().X, 0);
    session->Press(kbCtrlEnd);
    EXPECT_EQ(Delta(), (TPoint{0, 101 - kPaneRows}));
    EXPECT_EQ(session->Row(kPaneTop + kPaneRows - 1).substr(1, 8), "line 49 ");
}

// A match on the first or last row or column shown is found where it stands;
// one a row below the pane or a column right of it scrolls into sight.
TEST_F(TextViewerTest, AMatchAtEachBorderOfThePane) {
    const struct {
        int line, column;
        bool scrollsDown, scrollsRight;
    } cases[] = {
        {0, 0, false, false},              // the first row and column shown
        {kPaneRows - 1, 0, false, false},  // the last row shown
        {kPaneRows, 0, true, false},       // one row below the pane
        {3, 78 - 7, false, false},         // its last letter in the last column shown
        {3, 78 - 6, false, true},          // one column past it
        {kPaneRows, 78 - 6, true, true},   // both
    };
    for (const auto& c : cases) {
        std::string text;
        for (int i = 0; i < 60; ++i)
            text += (i == c.line ? std::string(std::size_t(c.column), '-') + "Treffer" : "line " + std::to_string(i)) +
                    "\n";
        Open(text);
        Find("treffer");
        const TPoint d = Delta();
        EXPECT_EQ(d.Y > 0, c.scrollsDown) << c.line << "," << c.column << ": Delta.Y " << d.Y;
        EXPECT_EQ(d.X > 0, c.scrollsRight) << c.line << "," << c.column << ": Delta.X " << d.X;
        const int row = kPaneTop + c.line - d.Y;
        ASSERT_GE(row, kPaneTop) << c.line;
        ASSERT_LT(row, kPaneTop + kPaneRows) << c.line;
        const auto [first, last] = Marked(row);
        EXPECT_EQ(first, 1 + c.column - d.X) << c.line << "," << c.column;
        EXPECT_EQ(last - first, 7) << c.line << "," << c.column;
        session->Press(kbAltF3);
    }
}

// Overlapping matches are all marked, the one found whole on top: "ana"
// in "banana" found at 1, the other at 3 showing where it does not overlap.
TEST_F(TextViewerTest, OverlappingMatchesAreMarked) {
    Open("banana\n" + Numbered(30));
    Find("ana");
    EXPECT_TRUE(ScreenShows(*session, {0, kPaneTop}, {"║banana "}, {" tfffoot"},
                            {{'t', kTextColor}, {'f', kMatchColor}, {'o', kOtherMatchColor}}));
    // Backwards from the bottom: the later one found.
    session->Press(kbCtrlEnd);
    session->Press(kbCtrlF);
    session->Press(kbAltR, kbAltDown);
    session->Press(kbEnter);
    ASSERT_EQ(Delta().Y, 0);
    EXPECT_TRUE(ScreenShows(*session, {0, kPaneTop}, {"║banana "}, {" tooffft"},
                            {{'t', kTextColor}, {'f', kMatchColor}, {'o', kOtherMatchColor}}));
}

}  // namespace
