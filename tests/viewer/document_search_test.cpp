// Ctrl-F, Ctrl-L and Ctrl-G in a document window, through the headless
// driver: documents in a scratch directory, keys in, screen rows out.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <string>

#include "app/background_work.h"
#include "core/codepage437.h"
#include "support/golden_screen.h"
#include "support/search_session.h"
#include "viewer/viewer_messages.h"

namespace {

using namespace search_session;

class DocumentSearchTest : public SearchSessionTest {};

TEST_F(DocumentSearchTest, FindsGermanLettersWithoutCaseAndMarksTheMatch) {
    Open(Numbered(50) + "Die GRÖßE des Übels\n" + Numbered(50));
    session->Press(kbCtrlF);
    ASSERT_TRUE(FindDialogShown());
    EXPECT_TRUE(Shows("Suchtext"));
    EXPECT_TRUE(Shows("[ ] Groß-/Kleinschreibung beachten"));
    EXPECT_TRUE(Shows("OK"));
    EXPECT_TRUE(Shows("Abbrechen"));
    Type("größe des ü");
    session->Press(kbEnter);
    EXPECT_FALSE(FindDialogShown());
    // The line comes to the top of the pane, the match in its own colour.
    EXPECT_EQ(Delta().Y, 50);
    EXPECT_EQ(session->Row(kPaneTop).substr(1, 19), Cp437FromUtf8("Die GRÖßE des Übels"));
    EXPECT_EQ(Marked(kPaneTop), (std::pair{5, 16}));
    EXPECT_EQ(Attr(4, kPaneTop), kTextColor);
    EXPECT_EQ(Attr(5, kPaneTop + 1), kTextColor);
}

TEST_F(DocumentSearchTest, TheCheckBoxMakesCaseCountAndBothAreKept) {
    Open("virus\nVIRUS\nVirus\n");
    session->Press(kbCtrlF);
    Type("Virus");
    session->Press(kbAltG, kbAltDown);
    EXPECT_TRUE(Shows("[X] Groß-/Kleinschreibung beachten"));
    session->Press(kbEnter);
    EXPECT_EQ(Marked(kPaneTop + 2), (std::pair{1, 6}));
    EXPECT_EQ(Marked(kPaneTop), (std::pair{-1, -1}));
    // The next time the dialog offers the same text, selected, and the box
    // still checked.
    session->Press(kbCtrlF);
    EXPECT_TRUE(Shows("[X] Groß-/Kleinschreibung beachten"));
    EXPECT_EQ(session->Row(kFindInputRow).substr(30, 5), "Virus");
    EXPECT_EQ(Attr(30, kFindInputRow), 0x2F);
    session->Press(kbEsc);
    EXPECT_EQ(TDocumentSearch::LastRequest.Text, "Virus");
    EXPECT_TRUE(TDocumentSearch::LastRequest.MatchCase);
}

TEST_F(DocumentSearchTest, SearchAgainGoesToTheLastMatchThenOffersTheTop) {
    Open(Numbered(3) + "ein wurm, noch ein Wurm\n" + Numbered(40) + "WURM\n" + Numbered(20));
    Find("wurm");
    EXPECT_EQ(Marked(kPaneTop + 3), (std::pair{5, 9})) << "on screen already: the pane does not move";
    EXPECT_EQ(Delta().Y, 0);
    session->Press(kbCtrlL);
    EXPECT_EQ(Marked(kPaneTop + 3), (std::pair{20, 24})) << "the second match of the same line";
    session->Press(kbCtrlL);
    EXPECT_EQ(Delta().Y, 44);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{1, 5}));
    // Past the last match: a question, not "not found", as matches stand
    // above. "Nein" leaves everything as it was.
    session->Press(kbCtrlL);
    EXPECT_FALSE(Shows(kNotFound));
    const TGoldenRows question = {
        "╔═[■]═════════════════ Suchen ═════════════════════╗", "║                                                  ║",
        "║  Keine weiteren Treffer bis zum Ende.            ║", "║  Am Anfang weitersuchen?                         ║",
        "║                                                  ║", "║                                                  ║",
        "║                 Ja    ▄    Nein   ▄              ║", "║               ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀              ║",
        "╚══════════════════════════════════════════════════╝",
    };
    EXPECT_TRUE(ScreenShows(*session, {14, 8}, question));
    session->Press(kbAltN, kbAltDown);
    EXPECT_FALSE(Shows(kNoMoreToTheEnd));
    EXPECT_EQ(Delta().Y, 44);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{1, 5}));
    // "Ja", the default: on from the top, to the first match.
    session->Press(kbCtrlL);
    session->Press(kbEnter);
    EXPECT_FALSE(Shows(kNoMoreToTheEnd));
    EXPECT_EQ(Delta().Y, 3);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{5, 9}));
}

// A text that no line holds gets the box at once, from wherever the search
// starts; its text is centred.
TEST_F(DocumentSearchTest, ATextWithNoMatchAtAllIsNotFound) {
    Open(Numbered(100));
    for (const bool scrolled : {false, true}) {
        SCOPED_TRACE(scrolled);
        if (scrolled) session->Press(kbPgDn);
        Find("wurm");
        EXPECT_FALSE(Shows(kNoMoreToTheEnd));
        ASSERT_TRUE(Shows(kNotFound));
        // (47 - 34) / 2 blanks before it in the text area, which starts two
        // columns in.
        const std::string row = session->Text().substr(session->Text().find(Cp437FromUtf8(kNotFound)) - 9, 9);
        EXPECT_EQ(row, "\xBA" + std::string(8, ' '));
        EXPECT_TRUE(Shows("Information"));
        session->Press(kbEnter);
        EXPECT_FALSE(Shows(kNotFound));
    }
}

TEST_F(DocumentSearchTest, NewSearchStartsAtTheMatchInSightOrAtTheTopLine) {
    Open("eins zwei\n" + Numbered(30) + "zwei\n" + Numbered(30));
    Find("zwei");  // the top line holds it: found there
    EXPECT_EQ(Marked(kPaneTop), (std::pair{6, 10}));
    Find("zwei");  // from the match itself: the same one again
    EXPECT_EQ(Delta().Y, 0);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{6, 10}));
    session->Press(kbCtrlL);
    EXPECT_EQ(Delta().Y, 31);
    // Once the user moved, a new search starts at the top line.
    session->Press(kbUp);
    EXPECT_EQ(Delta().Y, 30);
    Find("zwei");
    EXPECT_EQ(Delta().Y, 30);
    EXPECT_EQ(Marked(kPaneTop + 1), (std::pair{1, 5}));
}

// A short document cannot scroll: Ctrl-Home leaves the view where it is,
// and the next search must start at the top all the same.
TEST_F(DocumentSearchTest, AMoveThatDoesNotScrollStillStartsTheNextSearchAtTheTop) {
    std::string doc;
    for (int i = 1; i <= 14; ++i)
        doc += i == 3 || i == 12 ? "die Größe " + std::to_string(i) + "\n"
               : i == 8          ? "Heizöl\n"
                                 : "zeile " + std::to_string(i) + "\n";
    for (TKeyCode move : {kbCtrlHome, kbHome, kbPgUp}) {
        SCOPED_TRACE(move);
        Open(doc);
        Find("größe");
        EXPECT_EQ(Marked(kPaneTop + 2), (std::pair{5, 10}));
        session->Press(kbCtrlL);
        EXPECT_EQ(Marked(kPaneTop + 11), (std::pair{5, 10}));
        session->Press(move);
        EXPECT_EQ(Delta(), (TPoint{0, 0}));
        Find("öl");
        EXPECT_FALSE(Shows(kNotFound));
        EXPECT_EQ(Marked(kPaneTop + 7), (std::pair{5, 7}));
        session->Send(TEvent::Command(cmClose));
    }
}

// A new search from the match in sight looks at the rest of its line: with
// the case counting, "ÜBER" after a marked "Über".
TEST_F(DocumentSearchTest, ANewSearchLooksAtTheRestOfTheMarkedLine) {
    Open("Über alles und ÜBER\n");
    Find("über");
    EXPECT_EQ(Marked(kPaneTop).first, 1);
    session->Press(kbCtrlF);
    Type("ÜBER");
    session->Press(kbAltG, kbAltDown);
    session->Press(kbEnter);
    EXPECT_FALSE(Shows(kNotFound));
    EXPECT_EQ(Marked(kPaneTop), (std::pair{16, 20}));
}

// Search again goes on after the last match found, wherever the view
// stands: one line down in a run of matches does not go back to it.
TEST_F(DocumentSearchTest, SearchAgainGoesOnAfterTheLastMatchWhereverTheViewStands) {
    Open(Numbered(40, "treffer "));
    Find("treffer");
    for (int i = 0; i < 3; ++i) session->Press(kbCtrlL);
    EXPECT_EQ(Marked(kPaneTop + 3), (std::pair{1, 8}));
    session->Press(kbDown);
    EXPECT_EQ(Delta().Y, 1);
    session->Press(kbCtrlL);
    EXPECT_EQ(Delta().Y, 1);
    EXPECT_EQ(Marked(kPaneTop + 3), (std::pair{1, 8})) << "line 4, the next after line 3";
    // Far away from it, on it goes all the same.
    session->Press(kbCtrlEnd);
    session->Press(kbCtrlL);
    EXPECT_EQ(Delta().Y, 5);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{1, 8}));
}

TEST_F(DocumentSearchTest, CancelAndAnEmptyTextChangeNothing) {
    Open(Numbered(100));
    session->Press(kbPgDn);
    const TPoint before = Delta();
    session->Press(kbCtrlF);
    Type("line 90");
    session->Press(kbEsc);
    EXPECT_FALSE(FindDialogShown());
    EXPECT_EQ(Delta(), before);
    EXPECT_EQ(TDocumentSearch::LastRequest.Text, "");
    // Ctrl-L with nothing searched yet asks for the text.
    session->Press(kbCtrlL);
    EXPECT_TRUE(FindDialogShown());
    session->Press(kbEnter);  // empty: nothing to find, no box
    EXPECT_FALSE(Shows(kNotFound));
    EXPECT_EQ(Delta(), before);
    // Esc with a text searched before does not search it again either.
    Find("line 80");
    ASSERT_GT(Delta().Y, 50);
    session->Press(kbCtrlHome);
    session->Press(kbCtrlF);
    session->Press(kbEsc);
    EXPECT_EQ(Delta().Y, 0);
}

TEST_F(DocumentSearchTest, AMatchPastThePaneWidthScrollsItIntoView) {
    Open("kurz\n" + std::string(120, '-') + "Signatur" + std::string(20, '-') + "\n");
    Find("SIGNATUR");
    const TPoint d = Delta();
    EXPECT_GT(d.X, 0);
    const auto [first, last] = Marked(kPaneTop + 1);
    EXPECT_EQ(last - first, 8);
    EXPECT_EQ(session->Row(kPaneTop + 1).substr(std::size_t(first), 8), "Signatur");
}

TEST_F(DocumentSearchTest, GoToLineBringsTheLineToTheTop) {
    Open(Numbered(1000));
    const struct {
        const char* typed;
        int top;  // Delta.Y afterwards
    } cases[] = {
        {"500", 499},
        {"1", 0},
        {"3000000000", 1000 - kPaneRows},  // past the largest int: the last line
        {"1", 0},
        {"a7b0x", 69},               // digits only: "70"
        {"5000", 1000 - kPaneRows},  // past the end: the last line shows
        {"0", 1000 - kPaneRows},     // zero and empty do nothing
        {"", 1000 - kPaneRows},
        {"99999999999999", 1000 - kPaneRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        session->Press(kbCtrlG);
        ASSERT_TRUE(Shows("Gehe zu Zeile"));
        EXPECT_TRUE(Shows("Zeile"));
        Type(c.typed);
        session->Press(kbEnter);
        EXPECT_FALSE(Shows("Gehe zu Zeile"));
        EXPECT_EQ(Delta().Y, c.top);
    }
    EXPECT_EQ(session->Row(kPaneTop + kPaneRows - 1).substr(1, 9), "line 999 ");
    session->Press(kbCtrlG);
    Type("3");
    session->Press(kbEsc);
    EXPECT_EQ(Delta().Y, 1000 - kPaneRows);
}

TEST_F(DocumentSearchTest, WithoutADocumentWindowTheKeysDoNothing) {
    const std::string before = session->Text();
    for (TKeyCode key : {kbCtrlF, kbCtrlL, kbCtrlG}) {
        session->Press(key);
        EXPECT_EQ(session->Text(), before) << key;
    }
    // Closed windows leave none behind either.
    Open("text\n");
    session->Send(TEvent::Command(cmClose));
    ASSERT_EQ(FrontViewer(), nullptr);
    for (TKeyCode key : {kbCtrlF, kbCtrlL, kbCtrlG}) {
        session->Press(key);
        EXPECT_FALSE(FindDialogShown());
        EXPECT_FALSE(Shows("Gehe zu Zeile"));
    }
}

// With "Rückwärts suchen" a search goes up from the bottom row shown, and
// search again goes on up; past the first match the box offers the end.
TEST_F(DocumentSearchTest, BackwardsFromTheBottomRowAndOnUp) {
    Open("Wurm a\n" + Numbered(5) + "Wurm b\n" + Numbered(30) + "Wurm c Wurm d\n" + Numbered(30));
    session->Press(kbCtrlEnd);
    session->Press(kbCtrlF);
    EXPECT_TRUE(Shows("[ ] Rückwärts suchen"));
    Type("wurm");
    session->Press(kbAltR, kbAltDown);
    EXPECT_TRUE(Shows("[X] Rückwärts suchen"));
    session->Press(kbEnter);
    EXPECT_TRUE(TDocumentSearch::LastRequest.Backwards);
    // Nothing in sight at the end: line 37 comes to the top, its second match.
    EXPECT_EQ(Delta().Y, 37);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{8, 12}));
    session->Press(kbCtrlL);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{1, 5}));
    session->Press(kbCtrlL);
    EXPECT_EQ(Delta().Y, 6);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{1, 5}));
    session->Press(kbCtrlL);
    EXPECT_EQ(Delta().Y, 0);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{1, 5}));
    session->Press(kbCtrlL);
    EXPECT_TRUE(Shows("Keine weiteren Treffer bis zum Anfang."));
    EXPECT_TRUE(Shows("Am Ende weitersuchen?"));
    session->Press(kbEnter);
    EXPECT_EQ(Delta().Y, 37) << "on from the end: the last match";
    EXPECT_EQ(Marked(kPaneTop), (std::pair{8, 12}));
    session->Press(kbCtrlHome);
    // The box off again, forward it goes from the match found.
    session->Press(kbCtrlF);
    session->Press(kbAltR, kbAltDown);
    session->Press(kbEnter);
    EXPECT_FALSE(TDocumentSearch::LastRequest.Backwards);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{1, 5})) << "the match in sight itself";
    session->Press(kbCtrlL);
    EXPECT_EQ(Marked(kPaneTop + 6), (std::pair{1, 5}));
}

// A search longer than a slice goes on in the idle pass, the frame telling
// how far; Esc stops it where it is and the view stays, and so does closing
// the window.
TEST_F(DocumentSearchTest, ALongSearchRunsInSlicesAndEscStopsIt) {
    TDocumentSearch::SliceBytes = 4096;
    BackgroundBudgetMs = 0;
    Open(Numbered(20000) + "das Ende\n");
    std::vector<std::string> notes;
    TTextViewer* viewer = FrontViewer();
    auto* window = static_cast<TWindow*>(viewer->Owner);
    const auto told = viewer->ProgressChanged;
    viewer->ProgressChanged = [&, told] {
        told();
        notes.push_back(window->Note);
    };
    session->Press(kbCtrlF);
    auto keys = Keys("ende");
    keys.push_back(TEvent::Key(kbEnter));
    session->SendAll(keys);
    EXPECT_EQ(Delta().Y, 20000 - kPaneRows + 1);
    EXPECT_EQ(Marked(kPaneTop + kPaneRows - 1), (std::pair{5, 9}));
    // A note a slice that says what it measures, going up; once found, the
    // match's place.
    ASSERT_GT(notes.size(), 10u);
    int last = 0;
    const std::string searching = " Suche ";
    for (std::size_t i = 0; i + 1 < notes.size(); ++i) {
        ASSERT_EQ(notes[i].rfind(searching, 0), 0u) << notes[i];
        ASSERT_EQ(notes[i].substr(notes[i].size() - 2), "% ") << notes[i];
        const int percent = std::stoi(notes[i].substr(searching.size()));
        EXPECT_GE(percent, last) << i;
        last = percent;
    }
    EXPECT_LT(std::stoi(notes.front().substr(searching.size())), 5);
    EXPECT_GT(last, 95);
    EXPECT_EQ(notes.back(), " Treffer 1 von 1 ");
    EXPECT_FALSE(BackgroundWorkPending());

    for (const bool close : {false, true}) {
        SCOPED_TRACE(close);
        session->Press(kbCtrlHome);
        notes.clear();
        keys = {TEvent::Key(kbCtrlF)};
        for (const TEvent& key : Keys("nirgends")) keys.push_back(key);
        keys.push_back(TEvent::Key(kbEnter));
        keys.push_back(close ? TEvent::Command(cmClose) : TEvent::Key(kbEsc));
        session->SendAll(keys);
        EXPECT_FALSE(Shows(kNotFound));
        EXPECT_FALSE(BackgroundWorkPending());
        if (close) {
            EXPECT_EQ(FrontViewer(), nullptr);
        } else {
            EXPECT_EQ(Delta(), (TPoint{0, 0}));
            EXPECT_EQ(notes.back(), "");
            EXPECT_EQ(session->Row(23).find('%'), std::string::npos);
        }
    }
}

// A pattern ("Reguläre Ausdrücke") marks what it matches, each match as
// long as it is; "Nur ganze Wörter" keeps the matches that stand alone.
TEST_F(DocumentSearchTest, PatternsAndWholeWords) {
    Open(Numbered(3) + "Nr. 1234 und 123456 und 98765\n" + "Kalmoor kalmo, Kalmo.A\n" + Numbered(30));
    session->Press(kbCtrlF);
    Type("[0-9]{5}");
    session->Press(kbAltU, kbAltDown);
    EXPECT_TRUE(Shows("[X] Reguläre Ausdrücke"));
    session->Press(kbEnter);
    EXPECT_TRUE(TDocumentSearch::LastRequest.Pattern);
    // The first five digits of 123456 found, 98765 marked as the other match.
    const TGoldenRows attrs = {" " + std::string(13, 't') + "fffff" + "tttttt" + "ooooo" + "t"};
    EXPECT_TRUE(ScreenShows(*session, {0, kPaneTop + 3}, {"║Nr. 1234 und 123456 und 98765 "}, attrs,
                            {{'t', kTextColor}, {'f', kMatchColor}, {'o', kOtherMatchColor}}));
    session->Press(kbCtrlL);
    EXPECT_EQ(Marked(kPaneTop + 3), (std::pair{25, 30}));
    // Whole words, for a text: "kalmo" alone and before the dot, not in
    // "Kalmoor"; for a pattern the same.
    for (const bool pattern : {false, true}) {
        SCOPED_TRACE(pattern);
        session->Press(kbCtrlHome);
        session->Press(kbCtrlF);
        Type("kalmo");
        if (TDocumentSearch::LastRequest.Pattern != pattern) session->Press(kbAltU, kbAltDown);
        if (!TDocumentSearch::LastRequest.WholeWords) session->Press(kbAltN, kbAltDown);
        EXPECT_TRUE(Shows("[X] Nur ganze Wörter"));
        session->Press(kbEnter);
        EXPECT_TRUE(TDocumentSearch::LastRequest.WholeWords);
        EXPECT_EQ(Marked(kPaneTop + 4), (std::pair{9, 14}));
        session->Press(kbCtrlL);
        EXPECT_EQ(Marked(kPaneTop + 4), (std::pair{16, 21}));
    }
}

// The frame tells where the match in sight stands among all, in grouped
// thousands: "Treffer n" while the matches are still counted, in slices in
// the idle pass, "Treffer n von m" once all are.
TEST_F(DocumentSearchTest, TheFrameTellsTheMatchsPlaceAmongAll) {
    TMatchCount::SliceBytes = 2048;
    BackgroundBudgetMs = 0;
    Open(Numbered(3000));
    std::vector<std::string> notes;
    TTextViewer* viewer = FrontViewer();
    auto* window = static_cast<TWindow*>(viewer->Owner);
    const auto told = viewer->ProgressChanged;
    viewer->ProgressChanged = [&, told] {
        told();
        if (notes.empty() || notes.back() != window->Note) notes.push_back(window->Note);
    };
    session->Press(kbCtrlG);
    Type("1234");
    session->Press(kbEnter);
    Find("line");
    ASSERT_EQ(Delta().Y, 1233);
    EXPECT_EQ(window->Note, " Treffer 1.234 von 3.000 ");
    EXPECT_NE(std::find(notes.begin(), notes.end(), " Treffer 1.234 "), notes.end()) << "while counting";
    EXPECT_NE(session->Row(23).find("Treffer 1.234 von 3.000"), std::string::npos) << session->Row(23);
    session->Press(kbCtrlL);
    EXPECT_EQ(window->Note, " Treffer 1.235 von 3.000 ");
    // Moved away from the match: nothing to tell.
    session->Press(kbPgDn);
    EXPECT_EQ(window->Note, "");
    EXPECT_FALSE(BackgroundWorkPending());
}

// Backward over many slices: every match visited in turn, the one on a
// slice's first line too; forward again over slices from a column past 0,
// the rest of the line first and then a match at the first column of a line
// many slices on.
TEST_F(DocumentSearchTest, SearchAgainOverSlicesMissesNoMatch) {
    TDocumentSearch::SliceBytes = 64;
    BackgroundBudgetMs = 0;
    std::string doc = Numbered(100);
    for (int line = 40; line < 60; ++line) doc += "wurm " + std::to_string(line) + "\n";
    doc += Numbered(100) + "ab wurm cd wurm\n" + Numbered(300) + "wurm\n" + Numbered(30);
    Open(doc);
    session->Press(kbCtrlEnd);
    session->Press(kbCtrlF);
    Type("wurm");
    session->Press(kbAltR, kbAltDown);
    session->Press(kbEnter);
    EXPECT_EQ(Delta().Y, 521);  // nothing in sight: the last match comes up
    EXPECT_EQ(FrontViewer()->Search.PlaceText(), "Treffer 23 von 23");
    session->Press(kbCtrlL);
    EXPECT_EQ(FrontViewer()->Search.PlaceText(), "Treffer 22 von 23");
    session->Press(kbCtrlL);
    EXPECT_EQ(FrontViewer()->Search.PlaceText(), "Treffer 21 von 23");
    for (int line = 59; line >= 40; --line) {
        session->Press(kbCtrlL);
        ASSERT_EQ(Marked(kPaneTop + (line + 60) - Delta().Y), (std::pair{1, 5})) << line;
        ASSERT_EQ(FrontViewer()->Search.PlaceText(), "Treffer " + std::to_string(line - 39) + " von 23");
    }
    // Forward from the match in sight on the line with two.
    session->Press(kbCtrlG);
    Type("221");
    session->Press(kbEnter);
    session->Press(kbCtrlF);
    session->Press(kbAltR, kbAltDown);
    session->Press(kbEnter);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{4, 8}));
    session->Press(kbCtrlL);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{12, 16}));
    session->Press(kbCtrlL);
    EXPECT_EQ(Delta().Y, 521);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{1, 5}));
}

// A backward search from a match in sight takes that match (it starts one
// column after the match's start), then the one before it.
TEST_F(DocumentSearchTest, BackwardFromAMatchInSight) {
    Open(Numbered(3) + "wurm und wurm\n" + Numbered(30));
    Find("wurm");
    session->Press(kbCtrlL);
    EXPECT_EQ(Marked(kPaneTop + 3), (std::pair{10, 14}));
    session->Press(kbCtrlF);
    session->Press(kbAltR, kbAltDown);
    session->Press(kbEnter);
    EXPECT_EQ(Marked(kPaneTop + 3), (std::pair{10, 14}));
    session->Press(kbCtrlL);
    EXPECT_EQ(Marked(kPaneTop + 3), (std::pair{1, 5}));
}

// The search text, its options and its direction are one for all windows:
// search again in another window finds the text searched in the first, and
// a direction chosen there holds back in the first.
TEST_F(DocumentSearchTest, TheRequestIsSharedBetweenWindows) {
    std::ofstream(dir / "b.txt", std::ios::binary) << Numbered(40) + "Wurm in b\n" + Numbered(40) + "Wurm zwei\n";
    Open(Numbered(30) + "Wurm in a\n" + Numbered(30) + "wurm drei\n");
    TTextViewer* first = FrontViewer();
    Find("wurm");
    EXPECT_EQ(first->Delta.Y, 30);
    RunOnApp(*session, [this] { ViewFile((dir / "b.txt").string()); });
    TTextViewer* second = FrontViewer();
    ASSERT_NE(second, first);
    session->Press(kbCtrlL);
    EXPECT_EQ(second->Delta.Y, 40);
    session->Press(kbCtrlL);
    EXPECT_EQ(second->Delta.Y, 61);  // the last line on the bottom row
    EXPECT_EQ(Marked(kPaneTop + 20), (std::pair{1, 5}));
    // Backwards in the second window, then search again in the first.
    session->Press(kbCtrlF);
    session->Press(kbAltR, kbAltDown);
    session->Press(kbEnter);
    session->Press(kbCtrlL);
    EXPECT_EQ(second->Delta.Y, 40);
    RunOnApp(*session, [first] { first->Owner->Select(); });
    session->Press(kbCtrlL);
    EXPECT_TRUE(Shows("Keine weiteren Treffer bis zum Anfang.")) << "backwards from line 30, the first match";
    session->Press(kbEnter);
    EXPECT_EQ(first->Delta.Y, 41);
    EXPECT_EQ(Marked(kPaneTop + 20), (std::pair{1, 5})) << "on from the end: the last match";
}

// An empty document holds no match, in either direction.
TEST_F(DocumentSearchTest, AnEmptyDocumentHoldsNoMatch) {
    Open("");
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards);
        session->Press(kbCtrlF);
        Type("wurm");
        if (TDocumentSearch::LastRequest.Backwards != backwards) session->Press(kbAltR, kbAltDown);
        session->Press(kbEnter);
        EXPECT_TRUE(Shows(kNotFound));
        EXPECT_FALSE(Shows(kNoMoreToTheEnd));
        session->Press(kbEnter);
        EXPECT_FALSE(Shows(kNotFound));
    }
}

// Backwards from the bottom row shown, not from the document's end: with the
// view at the top of a long document, the match in sight above that row;
// for a new search and for search again alike.
TEST_F(DocumentSearchTest, BackwardsStartsAtTheBottomRowShownNotAtTheEnd) {
    const std::string doc =
        "Wurm oben\n" + Numbered(10) + "Wurm mitte\n" + Numbered(8) + "Wurm im Bild\n" + Numbered(60) + "Wurm unten\n";
    Open(doc);
    session->Press(kbCtrlF);
    Type("wurm");
    session->Press(kbAltR, kbAltDown);
    session->Press(kbEnter);
    EXPECT_EQ(Delta().Y, 0);
    EXPECT_EQ(Marked(kPaneTop + 20), (std::pair{1, 5})) << "the bottom row itself";
    session->Press(kbCtrlL);
    EXPECT_EQ(Marked(kPaneTop + 11), (std::pair{1, 5}));
    EXPECT_EQ(Marked(kPaneTop), (std::pair{-1, -1}));
    // Search again in a window that has found nothing yet (the text was
    // searched in another): the same.
    session->Send(TEvent::Command(cmClose));
    Open(doc);
    session->Press(kbCtrlL);
    EXPECT_EQ(Delta().Y, 0);
    EXPECT_EQ(Marked(kPaneTop + 20), (std::pair{1, 5}));
}

// A line longer than a slice: the search goes over it in one piece, on from
// the column it left off at, and each of its matches comes in turn.
TEST_F(DocumentSearchTest, SlicesShorterThanALineMissNoMatchAndRepeatNone) {
    TDocumentSearch::SliceBytes = 16;
    BackgroundBudgetMs = 0;
    const std::string dashes(30, '-');
    Open(Numbered(3) + "wurm " + dashes + " wurm " + dashes + " wurm\n" + Numbered(40));
    Find("wurm");
    EXPECT_EQ(FrontViewer()->Search.PlaceText(), "Treffer 1 von 3");
    EXPECT_EQ(Marked(kPaneTop + 3), (std::pair{1, 5}));
    session->Press(kbCtrlL);
    EXPECT_EQ(FrontViewer()->Search.PlaceText(), "Treffer 2 von 3");
    EXPECT_EQ(Marked(kPaneTop + 3), (std::pair{37, 41}));
    session->Press(kbCtrlL);
    EXPECT_EQ(FrontViewer()->Search.PlaceText(), "Treffer 3 von 3");
    session->Press(kbCtrlL);
    EXPECT_TRUE(Shows(kNoMoreToTheEnd));
    session->Press(kbEsc);
}

// Whether "not found" or the question comes depends on where the search
// began, not on whether the count of all matches is done: a search from the
// top that finds nothing is "not found" while the count still runs, and one
// back from the last line's match (its only one) asks to go on from the end.
TEST_F(DocumentSearchTest, NotFoundOrTheQuestionByWhereTheSearchBegan) {
    TMatchCount::SliceBytes = 512;
    BackgroundBudgetMs = 0;
    Open(Numbered(3000));
    Find("nirgends");
    EXPECT_TRUE(Shows(kNotFound));
    EXPECT_FALSE(Shows(kNoMoreToTheEnd));
    session->Press(kbEnter);
    session->Send(TEvent::Command(cmClose));

    Open(Numbered(30) + "der wurm");
    Find("wurm");
    EXPECT_EQ(Marked(kPaneTop + 30 - Delta().Y), (std::pair{5, 9}));
    session->Press(kbCtrlF);
    session->Press(kbAltR, kbAltDown);
    session->Press(kbEnter);
    session->Press(kbCtrlL);
    EXPECT_FALSE(Shows(kNotFound));
    EXPECT_TRUE(Shows("Keine weiteren Treffer bis zum Anfang."));
    session->Press(kbEnter);
    EXPECT_EQ(Marked(kPaneTop + 30 - Delta().Y), (std::pair{5, 9}));
    session->Send(TEvent::Command(cmClose));

    // Back from the second-to-last line: the last one, with the only
    // match, is still to be searched.
    Open(Numbered(60) + "der wurm");
    session->Press(kbCtrlEnd);
    session->Press(kbUp);
    session->Press(kbCtrlF);
    ASSERT_TRUE(Shows("[X] Rückwärts suchen")) << "kept from the search before";
    Type("wurm");
    session->Press(kbEnter);
    EXPECT_FALSE(Shows(kNotFound));
    EXPECT_TRUE(Shows("Keine weiteren Treffer bis zum Anfang."));
    session->Press(kbEnter);
    EXPECT_EQ(Marked(kPaneTop + 60 - Delta().Y), (std::pair{5, 9}));
}

// A long search backwards goes in slices as one forward does: the frame
// tells of it slice by slice, and the match at the top comes in the end.
TEST_F(DocumentSearchTest, ALongBackwardSearchRunsInSlicesToo) {
    TDocumentSearch::SliceBytes = 4096;
    BackgroundBudgetMs = 0;
    Open("der Anfang\n" + Numbered(20000));
    session->Press(kbCtrlEnd);
    int notes = 0;
    TTextViewer* viewer = FrontViewer();
    const auto told = viewer->ProgressChanged;
    viewer->ProgressChanged = [&, told] {
        told();
        ++notes;
    };
    session->Press(kbCtrlF);
    Type("anfang");
    session->Press(kbAltR, kbAltDown);
    session->Press(kbEnter);
    EXPECT_EQ(Delta().Y, 0);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{5, 11}));
    EXPECT_GT(notes, 10) << "a note a slice";
}

}  // namespace
