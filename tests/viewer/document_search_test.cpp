// Ctrl-F, Ctrl-L and Ctrl-G in a document window, through the headless
// driver: documents in a scratch directory, keys in, screen rows out.
#include <gtest/gtest.h>

#include <string>

#include "app/background_work.h"
#include "core/codepage437.h"
#include "support/golden_screen.h"
#include "viewer/search_session.h"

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
    session->Press(kbAltG, kbAltShift);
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
    EXPECT_TRUE(Shows(kNoMoreToTheEnd));
    EXPECT_TRUE(Shows("Am Anfang weitersuchen?"));
    EXPECT_TRUE(Shows("Ja"));
    EXPECT_TRUE(Shows("Nein"));
    session->Press(kbAltN, kbAltShift);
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
    session->Press(kbAltG, kbAltShift);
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
    session->Press(kbAltR, kbAltShift);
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
    session->Press(kbAltR, kbAltShift);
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

}  // namespace
