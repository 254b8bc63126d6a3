// Ctrl-F, Ctrl-L and Ctrl-G in a document window, through the headless
// driver: documents in a scratch directory, keys in, screen rows out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/background_work.h"
#include "app/headless_session.h"
#include "app/screen.h"
#include "core/codepage437.h"
#include "support/golden_screen.h"
#include "support/kit/temp_folder.h"
#include "support/test_app.h"
#include "viewer/document_search.h"
#include "viewer/match_list.h"
#include "viewer/text_viewer.h"
#include "viewer/text_window.h"
#include "viewer/view_file.h"
#include "viewer/viewer_messages.h"
#include "views/desktop.h"
#include "windows/window.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t kTextColor = 0x1A;
constexpr std::uint8_t kMatchColor = 0x71;
constexpr std::uint8_t kOtherMatchColor = 0x30;
// The pane on 80 x 25: screen rows 2 to 22, columns 1 to 78.
constexpr int kPaneTop = 2, kPaneRows = 21;
// The "Suchen" dialog (50 x 11) centred on the desktop: origin (15, 7).
constexpr int kFindTop = 7, kFindInputRow = kFindTop + 2, kFindBoxRow = kFindTop + 4;
const std::string kNotFound = "Der Suchtext wurde nicht gefunden.";

TTextViewer* FrontViewer() {
    for (TView* v = Desktop->First(); v; v = v->NextView())
        if (auto* w = dynamic_cast<TTextWindow*>(v))
            for (TView* p = w->First(); p; p = p->NextView())
                if (auto* viewer = dynamic_cast<TTextViewer*>(p)) return viewer;
    return nullptr;
}

std::string Numbered(int count, const std::string& prefix = "line ") {
    std::string text;
    for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + "\n";
    return text;
}

class DocumentSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        TDocumentSearch::LastRequest = {};
        savedSlice = TDocumentSearch::SliceBytes;
        savedBudget = BackgroundBudgetMs;
        session = std::make_unique<THeadlessSession>(TestApp());
    }
    void TearDown() override {
        session.reset();
        TDocumentSearch::SliceBytes = savedSlice;
        BackgroundBudgetMs = savedBudget;
    }

    // Opens a document of the given UTF-8 text (stored as code page 437).
    void Open(const std::string& utf8) {
        std::ofstream(dir / "doc.txt", std::ios::binary) << Cp437FromUtf8(utf8);
        path = (dir / "doc.txt").string();
        RunOnApp(*session, [this] { ViewFile(path); });
        ASSERT_NE(FrontViewer(), nullptr);
    }
    void Type(const std::string& utf8) {
        std::vector<TEvent> keys;
        for (char c : Cp437FromUtf8(utf8)) keys.push_back(TEvent::Key(TKeyCode(std::uint8_t(c))));
        session->SendAll(keys);
    }
    // Ctrl-F, the text typed over the one offered, Enter.
    void Find(const std::string& utf8) {
        session->Press(kbCtrlF);
        ASSERT_TRUE(FindDialogShown());
        Type(utf8);
        session->Press(kbEnter);
    }
    bool FindDialogShown() const { return session->Row(kFindTop).find("Suchen") != std::string::npos; }
    bool Shows(const std::string& utf8) const { return session->Text().find(Cp437FromUtf8(utf8)) != std::string::npos; }
    TPoint Delta() const { return FrontViewer()->Delta; }
    std::uint8_t Attr(int x, int y) const { return session->Driver().AttrAt(x, y); }
    // The columns of a screen row in the match colour, as [first, last + 1).
    std::pair<int, int> Marked(int y) const {
        int first = -1, last = -1;
        for (int x = 1; x <= 78; ++x)
            if (Attr(x, y) == kMatchColor) {
                if (first < 0) first = x;
                last = x + 1;
            }
        return {first, last};
    }

    std::vector<TEvent> Keys(const std::string& utf8) const {
        std::vector<TEvent> keys;
        for (char c : Cp437FromUtf8(utf8)) keys.push_back(TEvent::Key(TKeyCode(std::uint8_t(c))));
        return keys;
    }

    TTempFolder dir{"tavrin-search-"};
    std::string path;
    std::size_t savedSlice = 0;
    int savedBudget = 0;
    std::unique_ptr<THeadlessSession> session;
};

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

TEST_F(DocumentSearchTest, SearchAgainGoesToTheLastMatchThenShowsTheBox) {
    Open(Numbered(3) + "ein wurm, noch ein Wurm\n" + Numbered(40) + "WURM\n" + Numbered(20));
    Find("wurm");
    EXPECT_EQ(Marked(kPaneTop + 3), (std::pair{5, 9})) << "on screen already: the pane does not move";
    EXPECT_EQ(Delta().Y, 0);
    session->Press(kbCtrlL);
    EXPECT_EQ(Marked(kPaneTop + 3), (std::pair{20, 24})) << "the second match of the same line";
    session->Press(kbCtrlL);
    EXPECT_EQ(Delta().Y, 44);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{1, 5}));
    session->Press(kbCtrlL);
    EXPECT_TRUE(Shows(kNotFound));
    // The text is centred in the information box: (47 - 34) / 2 blanks
    // before it in the text area, which starts two columns in.
    const std::string row = session->Text().substr(session->Text().find(Cp437FromUtf8(kNotFound)) - 9, 9);
    EXPECT_EQ(row, "\xBA" + std::string(8, ' '));
    EXPECT_TRUE(Shows("Information"));
    session->Press(kbEnter);
    EXPECT_FALSE(Shows(kNotFound));
    EXPECT_EQ(Delta().Y, 44);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{1, 5}));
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

// Ctrl-Home and Ctrl-End go to the first column too.
TEST_F(DocumentSearchTest, CtrlHomeAndCtrlEndGoToTheFirstColumn) {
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

// A match on the first or last row or column shown is found where it stands;
// one a row below the pane or a column right of it scrolls into sight.
TEST_F(DocumentSearchTest, AMatchAtEachBorderOfThePane) {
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

// Every match of the last search on the rows shown is marked: the one
// found in the selection colour, the others in the window's eighth.
TEST_F(DocumentSearchTest, EveryMatchInSightIsMarked) {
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

// With "Rückwärts suchen" a search goes up from the bottom row shown, and
// search again goes on up; at the first line the box says there is no more.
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
    EXPECT_TRUE(Shows(kNotFound));
    session->Press(kbEnter);
    // The box off again, forward it goes from the match found.
    session->Press(kbCtrlF);
    session->Press(kbAltR, kbAltDown);
    session->Press(kbEnter);
    EXPECT_FALSE(TDocumentSearch::LastRequest.Backwards);
    EXPECT_EQ(Marked(kPaneTop), (std::pair{1, 5})) << "the match in sight itself";
    session->Press(kbCtrlL);
    EXPECT_EQ(Marked(kPaneTop + 6), (std::pair{1, 5}));
}

// The go-to dialog tells how many lines the document has and offers the
// number of the top line.
TEST_F(DocumentSearchTest, GoToLineTellsTheCountAndOffersTheTopLine) {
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
    // A note a slice, going up, and none once found.
    ASSERT_GT(notes.size(), 10u);
    int last = 0;
    for (std::size_t i = 0; i + 1 < notes.size(); ++i) {
        ASSERT_EQ(notes[i].back(), ' ') << notes[i];
        const int percent = std::stoi(notes[i]);
        EXPECT_GE(percent, last) << i;
        last = percent;
    }
    EXPECT_LT(std::stoi(notes.front()), 5);
    EXPECT_GT(last, 95);
    EXPECT_EQ(notes.back(), "");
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

TMatchListWindow* FrontList() {
    for (TView* v = Desktop->First(); v; v = v->NextView())
        if (auto* w = dynamic_cast<TMatchListWindow*>(v)) return w;
    return nullptr;
}

// "Alle Treffer auflisten" opens a numbered window of the matching lines:
// the number right-aligned, the line's text, the count in the title. Enter
// goes to the document's window with the line shown and its match marked;
// once that window is closed, a box says so.
TEST_F(DocumentSearchTest, TheListOfAllMatchingLines) {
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
TEST_F(DocumentSearchTest, TheListFillsInSlicesAndGroupsItsCount) {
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
TEST_F(DocumentSearchTest, TheListMarksEveryMatchOnItsRows) {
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
TEST_F(DocumentSearchTest, FindAndGoToInsideTheList) {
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
    EXPECT_TRUE(Shows(kNotFound));
    session->Press(kbEnter);
    EXPECT_EQ(list->Chosen(), 2);
    session->Press(kbCtrlG);
    EXPECT_TRUE(Shows("Das Dokument hat 4 Zeilen."));
    Type("4");
    session->Press(kbEnter);
    EXPECT_EQ(list->Chosen(), 3);
    EXPECT_NE(FrontList(), nullptr) << "no list of the list";
}

// Both dialogs end in the dialogs' button row: "O~K~" and "Abbrechen" as
// wide as "Abbrechen" with its focus markers needs, centred on the third row
// from the bottom.
TEST_F(DocumentSearchTest, TheDialogsAsDrawn) {
    Open("eins\nzwei\n");
    session->Press(kbCtrlF);
    const TGoldenRows find = {
        "╔═[■]════════════════ Suchen ════════════════════╗", "║                                                ║",
        "║  Suchtext                                      ║", "║                                                ║",
        "║   [ ] Groß-/Kleinschreibung beachten           ║", "║   [ ] Rückwärts suchen                         ║",
        "║   [ ] Alle Treffer auflisten                   ║", "║                                                ║",
        "║               OK     ▄   Abbrechen ▄           ║", "║            ▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀           ║",
        "╚════════════════════════════════════════════════╝",
    };
    EXPECT_TRUE(ScreenShows(*session, {15, kFindTop}, find));
    session->Press(kbEsc);
    session->Press(kbCtrlG);
    // 62 x 9, centred: origin (9, 8).
    const TGoldenRows goTo = {
        "╔═[■]══════════════════ Gehe zu Zeile ═══════════════════════╗",
        "║                                                            ║",
        "║  Zeile    1                                                ║",
        "║                                                            ║",
        "║  Das Dokument hat 2 Zeilen.                                ║",
        "║                                                            ║",
        "║                     OK     ▄   Abbrechen ▄                 ║",
        "║                  ▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀                 ║",
        "╚════════════════════════════════════════════════════════════╝",
    };
    EXPECT_TRUE(ScreenShows(*session, {9, 8}, goTo));
}

}  // namespace
