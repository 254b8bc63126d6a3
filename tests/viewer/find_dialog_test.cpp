// The dialogs "Suchen" and "Gehe zu Zeile" as drawn and as they answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/background_work.h"
#include "core/codepage437.h"
#include "support/golden_screen.h"
#include "support/search_session.h"
#include "viewer/viewer_messages.h"

namespace {

using namespace search_session;

class FindDialogTest : public SearchSessionTest {};

// Both dialogs end in the dialogs' button row: "O~K~" and "Abbrechen" as
// wide as "Abbrechen" with its focus markers needs, centred on the third row
// from the bottom. A label's colour reaches up to its input line, the check
// boxes' to their last column.
TEST_F(FindDialogTest, TheDialogsAsDrawn) {
    Open("eins\nzwei\n");
    session->Press(kbCtrlF);
    const TGoldenRows find = {
        "╔═[■]════════════════ Suchen ════════════════════╗", "║                                                ║",
        "║  Suchtext                                   ↓  ║", "║                                                ║",
        "║   [ ] Groß-/Kleinschreibung beachten           ║", "║   [ ] Nur ganze Wörter                         ║",
        "║   [ ] Reguläre Ausdrücke                       ║", "║   [ ] Rückwärts suchen                         ║",
        "║   [ ] Alle Treffer auflisten                   ║", "║                                                ║",
        "║               OK     ▄   Abbrechen ▄           ║", "║            ▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀           ║",
        "╚════════════════════════════════════════════════╝",
    };
    const TAttrLegend colours = {{'l', 0x7F}, {'c', 0x30}, {'d', 0x70}};
    TGoldenRows findColours(5);
    findColours[2] = "  l" + std::string(" ") + std::string(9, 'l') + "d";
    findColours[4] = " dd" + std::string(5, 'c') + " " + std::string(38, 'c') + "dd";
    EXPECT_TRUE(ScreenShows(*session, {15, kFindTop}, find, findColours, colours));
    session->Press(kbEsc);
    session->Press(kbCtrlG);
    // 62 x 9, centred: origin (9, 8).
    const TGoldenRows goTo = {
        "╔═[■]══════════════════ Gehe zu Zeile ═══════════════════════╗",
        "║                                                            ║",
        "║  Zeile    1           ↓                                    ║",
        "║                                                            ║",
        "║  Das Dokument hat 2 Zeilen.                                ║",
        "║                                                            ║",
        "║                     OK     ▄   Abbrechen ▄                 ║",
        "║                  ▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀                 ║",
        "╚════════════════════════════════════════════════════════════╝",
    };
    const TGoldenRows goToColours = {"", "", "  l" + std::string(" ") + std::string(6, 'l') + "d",
                                     "  " + std::string(9, 'd')};
    EXPECT_TRUE(ScreenShows(*session, {9, 8}, goTo, goToColours, colours));
}

// The go-to dialog tells how many lines the document has and offers the
// number of the top line.
TEST_F(FindDialogTest, GoToLineTellsTheCountAndOffersTheTopLine) {
    Open(Numbered(12345));
    session->Press(kbPgDn);
    session->Press(kbCtrlG);
    EXPECT_TRUE(Shows("Das Dokument hat 12.345 Zeilen."));
    EXPECT_FALSE(Shows("wird noch gelesen"));
    EXPECT_EQ(session->Row(10).substr(21, 3), "21 ") << session->Row(10);
    EXPECT_EQ(Attr(21, 10), 0x2F) << "selected: typing replaces it";
    session->Press(kbEnter);
    EXPECT_EQ(Delta().Y, 20) << "OK as offered leaves the top line";
    EXPECT_EQ(LineCountText(2147483647, true), "Das Dokument hat 2.147.483.647 Zeilen. (wird noch gelesen)");
    EXPECT_EQ(LineCountText(0, false), "Das Dokument hat 0 Zeilen.");
    EXPECT_EQ(LineCountText(1, false), "Das Dokument hat 1 Zeile.");
    EXPECT_EQ(LineCountText(1, true), "Das Dokument hat 1 Zeile. (wird noch gelesen)");
}

// A pattern that is not one gets a box that names the fault; after it the
// dialog opens again with the text as typed, and Esc there leaves the last
// search as it was.
TEST_F(FindDialogTest, AFaultyPatternGetsTheBoxAndTheDialogAgain) {
    Open("eins a(b\nzwei\n");
    Find("eins");
    session->Press(kbCtrlF);
    Type("a(b");
    session->Press(kbAltU, kbAltDown);
    session->Press(kbEnter);
    EXPECT_TRUE(Shows("Der Suchtext ist kein gültiger regulärer"));
    EXPECT_TRUE(Shows("Ausdruck: ( ohne )"));
    EXPECT_FALSE(FindDialogShown());
    session->Press(kbEnter);
    ASSERT_TRUE(FindDialogShown());
    EXPECT_NE(session->Row(kFindInputRow).find("a(b"), std::string::npos) << session->Row(kFindInputRow);
    EXPECT_TRUE(Shows("[X] Reguläre Ausdrücke"));
    session->Press(kbEsc);
    EXPECT_FALSE(FindDialogShown());
    EXPECT_EQ(TDocumentSearch::LastRequest.Text, "eins");
    EXPECT_FALSE(TDocumentSearch::LastRequest.Pattern);
    // Each fault has a reason of its own.
    std::vector<std::string> reasons;
    for (int f = int(TRegexFault::OpenGroup); f <= int(TRegexFault::TooLarge); ++f) {
        const std::string text = PatternFaultText(TRegexFault(f));
        ASSERT_EQ(text.rfind(Cp437FromUtf8("Der Suchtext ist kein gültiger regulärer Ausdruck: "), 0), 0u) << f;
        reasons.push_back(text.substr(text.find(": ") + 2));
        EXPECT_FALSE(reasons.back().empty()) << f;
    }
    std::sort(reasons.begin(), reasons.end());
    EXPECT_EQ(std::unique(reasons.begin(), reasons.end()), reasons.end());
}

// The texts searched before, most recent first: Down (or a click on the
// arrow) opens their list under the input line, Up and Down choose, Enter takes one into the line (the
// dialog stays open), Esc closes the list and leaves the line. "Gehe zu
// Zeile" keeps its numbers the same way.
TEST_F(FindDialogTest, TheTextsGivenBeforeAreOfferedByDown) {
    Open(Numbered(50, "wurm "));
    for (const char* text : {"wurm 3", "wurm 12", "wurm 3"}) {  // again: first in the list, and only once
        session->Press(kbCtrlHome);
        Find(text);
    }
    session->Press(kbCtrlHome);
    session->Press(kbCtrlF);
    session->Press(kbDown);
    // The list under the input line (from screen column 29), framed.
    const int listTop = kFindInputRow + 1;
    auto listRow = [&](int y) { return session->Row(y).substr(29, 20); };
    EXPECT_NE(listRow(listTop + 1).find("wurm 3"), std::string::npos) << listRow(listTop + 1);
    EXPECT_NE(listRow(listTop + 2).find("wurm 12"), std::string::npos) << listRow(listTop + 2);
    EXPECT_EQ(listRow(listTop + 3).find("wurm"), std::string::npos) << listRow(listTop + 3);
    // As wide as the line and its arrow, the row chosen in its own colour.
    const TGoldenRows list = {
        "╔═[■]═════════════════════════════╗",
        "║ wurm 3                          ║",
        "║ wurm 12                         ║",
        "╚═════════════════════════════════╝",
    };
    const TGoldenRows listColours = {"", "f" + std::string(33, 'c') + "f", "f" + std::string(33, 'n') + "f"};
    EXPECT_TRUE(ScreenShows(*session, {29, listTop}, list, listColours, {{'f', 0x7F}, {'c', 0x2F}, {'n', 0x1F}}));
    // A click on the arrow beside the line opens it as well.
    session->Press(kbEsc);
    ASSERT_EQ(listRow(listTop + 1).find("wurm 3"), std::string::npos);
    session->SendAll(
        {TEvent::MouseAt(evMouseDown, {61, kFindInputRow}), TEvent::MouseAt(evMouseUp, {61, kFindInputRow}, 0)});
    EXPECT_TRUE(ScreenShows(*session, {29, listTop}, list));
    // Down chooses the next row, and the list stays where it is.
    session->Press(kbDown);
    const TGoldenRows downColours = {"", "f" + std::string(33, 'n') + "f", "f" + std::string(33, 'c') + "f"};
    EXPECT_TRUE(ScreenShows(*session, {29, listTop}, list, downColours, {{'f', 0x7F}, {'c', 0x2F}, {'n', 0x1F}}));
    for (const TKeyCode back : {kbUp, kbPgUp}) {
        session->Press(back);
        EXPECT_TRUE(ScreenShows(*session, {29, listTop}, list, listColours, {{'f', 0x7F}, {'c', 0x2F}, {'n', 0x1F}}))
            << back;
        session->Press(kbDown);
    }
    session->Press(kbUp);
    session->Press(kbDown);
    session->Press(kbEnter);
    ASSERT_TRUE(FindDialogShown());
    EXPECT_NE(session->Row(kFindInputRow).find("wurm 12"), std::string::npos) << session->Row(kFindInputRow);
    EXPECT_EQ(listRow(listTop + 1).find("wurm 3"), std::string::npos) << "the list is closed";
    session->Press(kbDown);
    session->Press(kbEsc);
    ASSERT_TRUE(FindDialogShown());
    EXPECT_NE(session->Row(kFindInputRow).find("wurm 12"), std::string::npos);
    session->Press(kbEnter);
    EXPECT_FALSE(FindDialogShown());
    EXPECT_EQ(Marked(kPaneTop + 12 - Delta().Y), (std::pair{1, 8}));
    EXPECT_EQ(FindHistory.Items(), (std::vector<std::string>{"wurm 12", "wurm 3"}));

    session->Press(kbCtrlG);
    Type("40");
    session->Press(kbEnter);
    session->Press(kbCtrlG);
    session->Press(kbDown);
    session->Press(kbEnter);
    EXPECT_TRUE(Shows("Gehe zu Zeile"));
    session->Press(kbEnter);
    EXPECT_EQ(GoToHistory.Items().front(), "40");

    // Ten at most; an empty text is not kept.
    THistory history;
    for (int i = 0; i < 12; ++i) history.Add(std::to_string(i));
    history.Add("");
    EXPECT_EQ(history.Items().size(), THistory::kMaxItems);
    EXPECT_EQ(history.Items().front(), "11");
    EXPECT_EQ(history.Items().back(), "2");
}

}  // namespace
