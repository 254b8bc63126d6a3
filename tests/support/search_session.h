// The session the search tests share: a document written to a scratch
// directory and opened in a window, keys in through the headless driver,
// screen rows out.
#pragma once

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
#include "viewer/find_dialog.h"
#include "viewer/match_count.h"
#include "viewer/match_list.h"
#include "viewer/text_viewer.h"
#include "viewer/text_window.h"
#include "viewer/view_file.h"
#include "views/desktop.h"
#include "windows/window.h"

namespace fs = std::filesystem;

namespace search_session {

constexpr std::uint8_t kTextColor = 0x1A;
// Marked() counts cells of exactly this attribute; a match drawn in kOtherMatchColor is not part
// of its range.
constexpr std::uint8_t kMatchColor = 0x71;
constexpr std::uint8_t kOtherMatchColor = 0x30;
// The pane on 80 x 25: screen rows 2 to 22, columns 1 to 78.
constexpr int kPaneTop = 2, kPaneRows = 21;
// The "Suchen" dialog (50 x 13) centred on the desktop: origin (15, 6).
constexpr int kFindTop = 6, kFindInputRow = kFindTop + 2, kFindBoxRow = kFindTop + 4;
inline const std::string kNotFound = "Der Suchtext wurde nicht gefunden.";
inline const std::string kNoMoreToTheEnd = "Keine weiteren Treffer bis zum Ende.";

// Takes the first TTextViewer inside the first TTextWindow that has one, in the desktop's view
// order, and gives nullptr when no document is open.
inline TTextViewer* FrontViewer() {
    for (TView* v = Desktop->First(); v; v = v->NextView())
        if (auto* w = dynamic_cast<TTextWindow*>(v))
            for (TView* p = w->First(); p; p = p->NextView())
                if (auto* viewer = dynamic_cast<TTextViewer*>(p)) return viewer;
    return nullptr;
}

inline std::string Numbered(int count, const std::string& prefix = "line ") {
    std::string text;
    for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + "\n";
    return text;
}

class SearchSessionTest : public ::testing::Test {
protected:
    // The last request and the histories are static state that would otherwise carry one test's
    // search into the next. They are cleared, and the slice sizes and the budget saved, before the
    // session starts, so the application begins with them in place.
    void SetUp() override {
        TDocumentSearch::LastRequest = {};
        FindHistory.Clear();
        GoToHistory.Clear();
        savedSlice = TDocumentSearch::SliceBytes;
        savedCountSlice = TMatchCount::SliceBytes;
        savedBudget = BackgroundBudgetMs;
        session = std::make_unique<THeadlessSession>(TestApp());
    }
    // The session ends before the saved values are written back, so they do not change under an
    // application still using them.
    void TearDown() override {
        session.reset();
        TDocumentSearch::SliceBytes = savedSlice;
        TMatchCount::SliceBytes = savedCountSlice;
        BackgroundBudgetMs = savedBudget;
    }

    // Opens a document of the given UTF-8 text (stored as code page 437).
    void Open(const std::string& utf8) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // ViewFile opens it. Binary mode keeps every line feed as given.
        std::ofstream(dir / "doc.txt", std::ios::binary) << Cp437FromUtf8(utf8);
        path = (dir / "doc.txt").string();
        RunOnApp(*session, [this] { ViewFile(path); });
        // A failed ASSERT leaves only Open, not the test that called it. Delta() uses the viewer
        // unchecked and relies on a document being open.
        ASSERT_NE(FrontViewer(), nullptr);
    }
    void Type(const std::string& utf8) {
        std::vector<TEvent> keys;
        // One key per code page byte, not per UTF-8 byte: "ä" is two bytes in UTF-8 but one key
        // here. The cast to an unsigned byte keeps values from 128 up from turning negative in the
        // key code.
        for (char c : Cp437FromUtf8(utf8)) keys.push_back(TEvent::Key(TKeyCode(std::uint8_t(c))));
        session->SendAll(keys);
    }
    // Ctrl-F, the text typed over the one offered, Enter.
    void Find(const std::string& utf8) {
        session->Press(kbCtrlF);
        // Without the dialog the text and Enter would go to whatever view has the focus.
        ASSERT_TRUE(FindDialogShown());
        Type(utf8);
        session->Press(kbEnter);
    }
    // Looks at the dialog's title row only, so the word elsewhere on the screen does not count,
    // and a dialog placed elsewhere is not seen.
    bool FindDialogShown() const { return session->Row(kFindTop).find("Suchen") != std::string::npos; }
    bool Shows(const std::string& utf8) const { return session->Text().find(Cp437FromUtf8(utf8)) != std::string::npos; }
    TPoint Delta() const { return FrontViewer()->Delta; }
    std::uint8_t Attr(int x, int y) const { return session->Driver().AttrAt(x, y); }
    // The columns of a screen row in the match colour, as [first, last + 1).
    std::pair<int, int> Marked(int y) const {
        // Stays {-1, -1} when no cell is marked. Cells 5 to 7 give {5, 8}; a second match at 10
        // and 11 in the same row widens that to {5, 12}, gap included.
        int first = -1, last = -1;
        for (int x = 1; x <= 78; ++x)
            if (Attr(x, y) == kMatchColor) {
                if (first < 0) first = x;
                last = x + 1;
            }
        return {first, last};
    }

    // The events Type() would send, handed back unsent so that a test can join them with others in
    // one SendAll.
    std::vector<TEvent> Keys(const std::string& utf8) const {
        std::vector<TEvent> keys;
        for (char c : Cp437FromUtf8(utf8)) keys.push_back(TEvent::Key(TKeyCode(std::uint8_t(c))));
        return keys;
    }

    TTempFolder dir{"tavrin-search-"};
    std::string path;
    std::size_t savedSlice = 0;
    std::size_t savedCountSlice = 0;
    int savedBudget = 0;
    // Held by pointer so that SetUp can start it after the state is cleared and TearDown can end
    // it before the values are restored.
    std::unique_ptr<THeadlessSession> session;
};

inline TMatchListWindow* FrontList() {
    for (TView* v = Desktop->First(); v; v = v->NextView())
        if (auto* w = dynamic_cast<TMatchListWindow*>(v)) return w;
    return nullptr;
}

}  // namespace search_session
