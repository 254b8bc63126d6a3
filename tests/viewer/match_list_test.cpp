// The list of all matching lines: its window, rows, marks, filling in
// slices, and finding and going to rows inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/background_work.h"
#include "core/codepage437.h"
#include "support/golden_screen.h"
#include "support/search_session.h"
#include "viewer/viewer_messages.h"

namespace {

using namespace search_session;

class MatchListTest : public SearchSessionTest {};

// "Alle Treffer auflisten" opens a numbered window of the matching lines:
// the number right-aligned, the line's text, the count in the title. Enter
// goes to the document's window with the line shown and its match marked;
// once that window is closed, a box says so.
TEST_F(MatchListTest, TheListOfAllMatchingLines) {
    NextWindowNumber = 1;
    std::string doc = Numbered(1500, "Zeile ");
    for (int line : {3, 11, 1203}) doc.replace(doc.find("Zeile " + std::to_string(line) + "\n"), 6, "Virus ");
    Open(doc);
    session->Press(kbCtrlF);
    EXPECT_TRUE(Shows("[ ] Alle Treffer auflisten")) << Utf8Rows(session->Driver().Screen(), TRect(0, 0, 80, 25));
    Type("virus");
    session->Press(kbAltA, kbAltDown);
    session->Press(kbEnter);
    ASSERT_NE(FrontList(), nullptr);
    EXPECT_EQ(FrontList()->Title, "Treffer: virus (3)");
    EXPECT_EQ(FrontList()->Number, 2);
    EXPECT_TRUE(FrontList()->Options & ofTileable);
    EXPECT_FALSE(TDocumentSearch::LastRequest.ListAll) << "not kept for the next search";
    EXPECT_NE(session->Row(1).find(" Treffer: virus (3) "), std::string::npos);
    const TGoldenRows rows = {
        "║   4 Virus 3                                                                  ▲",
        "║  12 Virus 11                                                                 ■",
        "║1204 Virus 1203                                                               ▒",
        "║                                                                              ▒",
    };
    const TGoldenRows attrs = {" " + std::string(78, 's'), " tttttoooootttt"};
    EXPECT_TRUE(
        ScreenShows(*session, {0, 2}, rows, attrs, {{'t', kTextColor}, {'s', kMatchColor}, {'o', kOtherMatchColor}}));

    // The second row, opened: the document's window comes forward.
    session->Press(kbDown);
    session->Press(kbEnter);
    EXPECT_EQ(Desktop->First(), static_cast<TView*>(FrontViewer()->Owner));
    EXPECT_EQ(Delta().Y, 0) << "in sight already";
    EXPECT_EQ(Marked(kPaneTop + 11), (std::pair{1, 6}));
    // A double click on the third row in the list, brought forward again.
    session->Press(kbAlt2, kbAltDown);
    ASSERT_EQ(Desktop->First(), static_cast<TView*>(FrontList()));
    const TEvent down = TEvent::MouseAt(evMouseDown, {10, 4}), up = TEvent::MouseAt(evMouseUp, {10, 4}, 0);
    session->SendAll({down, up, down, up});
    EXPECT_EQ(FrontList()->List()->Chosen(), 2);
    EXPECT_EQ(Delta().Y, 1203);

    // The document's window closed: the list still shows its lines.
    session->Press(kbAlt1, kbAltDown);
    session->Send(TEvent::Command(cmClose));
    ASSERT_EQ(FrontViewer(), nullptr);
    ASSERT_NE(FrontList(), nullptr);
    EXPECT_EQ(session->Row(2).substr(1, 14), "   4 Virus 3  ");
    session->Press(kbEnter);
    EXPECT_TRUE(Shows("Das Fenster des Dokuments ist geschlossen."));
    session->Press(kbEnter);
    session->Send(TEvent::Command(cmClose));
    EXPECT_EQ(FrontList(), nullptr);
    EXPECT_FALSE(BackgroundWorkPending());
}

// The list fills in slices, the count grouped once it is known.
TEST_F(MatchListTest, TheListFillsInSlicesAndGroupsItsCount) {
    TDocumentSearch::SliceBytes = 1024;
    BackgroundBudgetMs = 0;
    Open(Numbered(20000, "treffer "));
    session->Press(kbCtrlF);
    Type("treffer 1");
    session->Press(kbAltA, kbAltDown);
    session->Press(kbEnter);
    ASSERT_NE(FrontList(), nullptr);
    EXPECT_EQ(FrontList()->Title, "Treffer: treffer 1 (11.111)");
    EXPECT_EQ(FrontList()->List()->Matches().size(), 11111u);
    EXPECT_EQ(session->Row(2).substr(1, 17), "    2 treffer 1  ");
    EXPECT_EQ(MatchListTitle("x", 0, true), "Treffer: x (0)");
}

// Every match on the list's rows is marked as in the document's window: on
// the row chosen (in the selection colour) the first match keeps the row's
// colour and the others take the second match colour, as every match on the
// other rows does; scrolled sideways, the marks move with the text. On a
// monochrome screen the same rows, in its palette.
TEST_F(MatchListTest, TheListMarksEveryMatchOnItsRows) {
    const std::string doc = Numbered(8, "Zeile ") + "Ein Virus, ein VIRUS " + std::string(80, '-') + "\n" +
                            Numbered(2, "Zeile ") + "virusvirus und Wurm\nKein Treffer\nWurmvirus\n";
    for (const bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "monochrome" : "colour");
        session.reset();
        session = std::make_unique<THeadlessSession>([mono, app = TestApp()] {
            static_cast<THeadlessDriver&>(CurrentDriver()).SetMonochrome(mono);
            return app();
        });
        Open(doc);
        session->Press(kbCtrlF);
        Type("virus");
        session->Press(kbAltA, kbAltDown);
        session->Press(kbEnter);
        ASSERT_NE(FrontList(), nullptr);
        const std::uint8_t text = mono ? 0x07 : kTextColor, chosen = mono ? 0x70 : kMatchColor,
                           other = mono ? 0x09 : kOtherMatchColor;
        const TGoldenRows rows = {"║ 9 Ein Virus, ein VIRUS ", "║12 virusvirus und Wurm ", "║14 Wurmvirus ", "║   "};
        const TGoldenRows attrs = {
            " " + std::string(18, 's') + "ooooos",
            " tttooooooooootttttttttt",
            " tttttttooooot",
            " ttt",
        };
        const TAttrLegend legend = {{'t', text}, {'s', chosen}, {'o', other}};
        EXPECT_TRUE(ScreenShows(*session, {0, kPaneTop}, rows, attrs, legend));
        // The second row chosen: its second match marked, the first in the
        // row's colour; the first row's matches both in the second colour.
        session->Press(kbDown);
        EXPECT_TRUE(ScreenShows(*session, {0, kPaneTop}, rows,
                                {" tttttttooooottttttooooot", " ssssssssooooossssssssss"}, legend));
        // Four columns to the right: the numbers and the first blank gone.
        for (int i = 0; i < 4; ++i) session->Press(kbRight);
        EXPECT_TRUE(ScreenShows(*session, {0, kPaneTop}, {"║in Virus, ein VIRUS ", "║irusvirus und Wurm "},
                                {" tttooooottttttooooot", " ssssooooossssssssss"}, legend));
    }
}

// Inside the list Ctrl-F finds a row by its line's text, Ctrl-L the next
// one, and Ctrl-G chooses a row by its number.
TEST_F(MatchListTest, FindAndGoToInsideTheList) {
    Open("Virus Alpha\nWurm\nVirus Beta\nVirus Gamma Beta\nVirus Delta\n");
    session->Press(kbCtrlF);
    Type("virus");
    session->Press(kbAltA, kbAltDown);
    session->Press(kbEnter);
    TMatchListViewer* list = FrontList()->List();
    ASSERT_EQ(list->Matches().size(), 4u);
    Find("beta");
    EXPECT_EQ(list->Chosen(), 1);
    EXPECT_EQ(Attr(5, kPaneTop + 1), kMatchColor) << "the row chosen";
    session->Press(kbCtrlL);
    EXPECT_EQ(list->Chosen(), 2);
    session->Press(kbCtrlL);
    EXPECT_TRUE(Shows(kNoMoreToTheEnd)) << "the first row holds it too";
    session->Press(kbAltN, kbAltDown);
    EXPECT_EQ(list->Chosen(), 2);
    session->Press(kbCtrlL);
    session->Press(kbEnter);
    EXPECT_EQ(list->Chosen(), 1) << "on from the top";
    session->Press(kbCtrlF);
    Type("wurm");
    session->Press(kbEnter);
    EXPECT_TRUE(Shows(kNotFound)) << "no row holds it";
    EXPECT_FALSE(Shows(kNoMoreToTheEnd));
    session->Press(kbEnter);
    EXPECT_EQ(list->Chosen(), 1);
    session->Press(kbCtrlG);
    EXPECT_TRUE(Shows("Das Dokument hat 4 Zeilen."));
    Type("4");
    session->Press(kbEnter);
    EXPECT_EQ(list->Chosen(), 3);
    EXPECT_NE(FrontList(), nullptr) << "no list of the list";
    // Backwards: the next row up that holds it, then the one right above.
    session->Press(kbCtrlF);
    Type("beta");
    session->Press(kbAltR, kbAltDown);
    session->Press(kbEnter);
    EXPECT_EQ(list->Chosen(), 2);
    session->Press(kbCtrlL);
    EXPECT_EQ(list->Chosen(), 1);
    session->Press(kbUp);
    EXPECT_EQ(list->Chosen(), 0);
    // Ctrl-G offers the row chosen.
    session->Press(kbDown);
    session->Press(kbCtrlG);
    EXPECT_EQ(session->Row(10).substr(21, 2), "2 ") << session->Row(10);
    session->Press(kbEsc);
}

// The search keys are the document's: Ctrl-F with "Alle Treffer auflisten"
// in the list lists the document's lines that hold the new text, in a list
// of their own, and the list it was asked in stays as it was.
TEST_F(MatchListTest, TheListAllOptionInTheListListsTheDocumentsLines) {
    Open("Virus Alpha\nWurm Beta\nVirus Beta\nVirus Gamma\n");
    session->Press(kbCtrlF);
    Type("virus");
    session->Press(kbAltA, kbAltDown);
    session->Press(kbEnter);
    TMatchListWindow* first = FrontList();
    ASSERT_NE(first, nullptr);
    session->Press(kbCtrlF);
    Type("beta");
    session->Press(kbAltA, kbAltDown);
    session->Press(kbEnter);
    TMatchListWindow* second = FrontList();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first) << "a list of its own";
    EXPECT_EQ(second->Title, "Treffer: beta (2)");
    EXPECT_EQ(second->List()->Matches(), (std::vector<int>{1, 2})) << "the document's lines, Wurm Beta among them";
    EXPECT_EQ(first->List()->Matches().size(), 3u);
    EXPECT_EQ(first->List()->Chosen(), 0);
}

// The list of a pattern's lines: its title names the pattern, each match
// marked as long as it is.
TEST_F(MatchListTest, TheListOfAPattern) {
    Open("Nr. 12345 und 678\nZeile\n1234 und 98765 67890\n");
    session->Press(kbCtrlF);
    Type("[0-9]{5}");
    session->Press(kbAltU, kbAltDown);
    session->Press(kbAltA, kbAltDown);
    session->Press(kbEnter);
    ASSERT_NE(FrontList(), nullptr);
    EXPECT_EQ(FrontList()->Title, "Treffer: [0-9]{5} (2)");
    const TAttrLegend legend = {{'t', kTextColor}, {'s', kMatchColor}, {'o', kOtherMatchColor}};
    EXPECT_TRUE(ScreenShows(*session, {0, kPaneTop}, {"║1 Nr. 12345 und 678 ", "║3 1234 und 98765 67890 "},
                            {" " + std::string(19, 's'), " tttttttttttoooootooooot"}, legend));
}

// A list that fills in slices, longer than its window, whose matches reach
// line 10, 100 and 1000: the numbers stay right-aligned to the widest, and
// the last row is reached.
TEST_F(MatchListTest, NumbersStayAlignedAsTheyGrowWider) {
    TDocumentSearch::SliceBytes = 512;
    BackgroundBudgetMs = 0;
    std::string doc;
    for (int n = 1; n <= 1040; ++n)
        doc += (n == 1 || n == 10 || n == 100 || n >= 1000 ? "treffer " : "Zeile ") + std::to_string(n) + "\n";
    Open(doc);
    session->Press(kbCtrlF);
    Type("treffer");
    session->Press(kbAltA, kbAltDown);
    session->Press(kbEnter);
    ASSERT_NE(FrontList(), nullptr);
    EXPECT_EQ(FrontList()->Title, "Treffer: treffer (44)");
    EXPECT_TRUE(ScreenShows(*session, {0, kPaneTop},
                            {"║   1 treffer 1 ", "║  10 treffer 10 ", "║ 100 treffer 100 ", "║1000 treffer 1000 "}));
    session->Press(kbCtrlEnd);
    EXPECT_EQ(FrontList()->List()->Chosen(), 43);
    EXPECT_EQ(session->Row(kPaneTop + kPaneRows - 1).substr(1, 18), "1040 treffer 1040 ");
}

// The document's first line is a row like any other: chosen in the list, the
// document goes back up to it and marks its match.
TEST_F(MatchListTest, TheFirstLineOfTheDocumentIsShownFromTheList) {
    Open("Virus am Anfang\n" + Numbered(60, "Zeile ") + "Virus am Ende\n");
    session->Press(kbCtrlEnd);
    ASSERT_GT(Delta().Y, 0);
    session->Press(kbCtrlF);
    Type("virus");
    session->Press(kbAltA, kbAltDown);
    session->Press(kbEnter);
    ASSERT_NE(FrontList(), nullptr);
    ASSERT_EQ(FrontList()->List()->Chosen(), 0);
    session->Press(kbEnter);
    EXPECT_EQ(Desktop->First(), static_cast<TView*>(FrontViewer()->Owner));
    EXPECT_EQ(Delta().Y, 0);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{1, 6}));
}

}  // namespace
