// The dialogs "Suchen" and "Gehe zu Zeile" as drawn and as they answer.
#include <gtest/gtest.h>

#include <string>

#include "app/background_work.h"
#include "core/codepage437.h"
#include "support/golden_screen.h"
#include "viewer/search_session.h"

namespace {

using namespace search_session;

class FindDialogTest : public SearchSessionTest {};

// Both dialogs end in the dialogs' button row: "O~K~" and "Abbrechen" as
// wide as "Abbrechen" with its focus markers needs, centred on the third row
// from the bottom.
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
    EXPECT_TRUE(ScreenShows(*session, {15, kFindTop}, find));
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
    EXPECT_TRUE(ScreenShows(*session, {9, 8}, goTo));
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
}

}  // namespace
