// The shell's menu bar and status line as a user meets them: the rows they
// draw, the keys they answer, and which items are greyed.
#include "support/drawn_view.h"
#include "support/menu_shell_app.h"

using namespace shellmenu;

namespace {

using ShellMenuTable = ShellMenuTest;

}  // namespace

// Drawn alone into a frame, with no application.
TEST_F(ShellMenuTable, StatusLineAndBarAsDrawn) {
    // The program name is highlighted, the bar after it is not. With no
    // window, cmClose and cmNext are disabled: their keys are grey.
    TView::DisableCommands({cmClose, cmNext});
    // Stands in for the application: it covers the whole screen and supplies the application
    // palette, through which the two views find their colours.
    TPaletteGroup screen(TRect(0, 0, 80, 25), cpAppColor);
    // release() gives up the smart pointer's ownership, since Insert takes a plain pointer; from
    // here on the group holds the view.
    screen.Insert(NewShellStatusLine(TRect(0, 24, 80, 25)).release());
    screen.Insert(NewShellMenuBar(TRect(0, 0, 80, 1)).release());
    const TScreenBuffer frame = DrawnFrame(screen);
    // The second list has one letter per cell, and kMenuColours turns it into an attribute: m is
    // normal text, h highlighted, x disabled. An item includes one blank on either side, so the
    // two grey items fill columns 25 to 54 without a gap: 18 cells for Alt-F3 and 12 for F6.
    EXPECT_TRUE(ScreenShows(
        frame, {0, 24}, {" Tavrin/Win32 │  F1 Info  Alt-F3 Schließen  F6 Fenster  F10 Menü  Alt-X Ende    "},
        {"mhhhhhhhhhhhhmmmmhhmmmmmmxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxmhhhmmmmmmmhhhhhmmmmmmmmm"}, kMenuColours));
    // One highlighted cell per entry, its hot letter, at columns 2, 5, 11, 22, 29 and 36.
    EXPECT_TRUE(ScreenShows(
        frame, {0, 0}, {"  ≡  Menü  Programme  Lesen  Tools  Fenster                                     "},
        {"mmhmmhmmmmmhmmmmmmmmmmhmmmmmmhmmmmmmhmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"}, kMenuColours));
}

TEST_F(ShellMenuTable, SystemBoxIsWidenedByItsLabelsTrailingBlanks) {
    Start();
    Press(kbAltSpace);
    const TGoldenRows box = {
        "┌──────────────────────────┐", "│ Über Tavrin           F1 │", "│ Copyright             F2 │",
        "├──────────────────────────┤", "│ Freier Speicherplatz  F3 │", "└──────────────────────────┘",
    };
    // Capitals mark the selected row, here the first item on opening: S is its text and H its hot
    // letter. The hot letters are not all initials: they are the b of the first label, the C of
    // the second and the S of the second word in the last.
    const TGoldenRows colours = {
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmm", "mSSHSSSSSSSSSSSSSSSSSSSSSSSm", "mmhmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmm", "mmmmmmmmmhmmmmmmmmmmmmmmmmmm", "mmmmmmmmmmmmmmmmmmmmmmmmmmmm",
    };
    EXPECT_TRUE(ScreenShows(S(), {kSystemX, 1}, box, colours, kMenuColours));
}

TEST_F(ShellMenuTable, DocumentNamesKeepTheirTrailingBlank) {
    Start();
    Press(kbAltL);
    // "FERNHOLD.DOC " ends one column further left than "KALMHELP.TXT".
    const TGoldenRows box = {
        "┌─────────────────────────────────────────────────┐",  "│ Anleitung Fernhold                FERNHOLD.DOC  │",
        "│ Anleitung Pellmar                  PELLMAR.DOC  │",  "│ Anleitung Kalmoor                  KALMOOR.DOC  │",
        "│ Virengattungen/Virenarten         BEXLORAN.DOC  │",  "│ Anleitung Quandrel                QUANDREL.DOC  │",
        "│ Anleitung KT                            KT.DOC  │",  "├─────────────────────────────────────────────────┤",
        "│ Signaturen Viren                   KALMOOR.EXT  │",  "│ Signaturen Trojans                 KALMOOR.TRJ  │",
        "│ Signaturen Malware                 KALMOOR.WSM  │",  "│ Signaturen Skriptviren             KALMOOR.IRC  │",
        "├─────────────────────────────────────────────────┤",  "│ Virenliste von Kalmoor             KALMOOR.LST  │",
        "│ Kurzreferenz zu Kalmoor            KALMHELP.TXT │",  "│ Erweiterungsdatei zu Kalmoor       KALMOOR.TXT  │",
        "│ Virenbibel                    DOKU\\SELTAMOR.DOC │", "│ Virenbeschreibung             DOKU\\NUVARTIK.DOC │",
        "│ Hinweise zum Viren entfernen  DOKU\\OSKAMEL.TXT  │", "│ Virenmeldebogen               DOKU\\JORVELT.DOC  │",
        "└─────────────────────────────────────────────────┘",
    };
    // No colours are given, so the characters alone are compared. The backslash is doubled in the
    // source but takes one cell on the screen, which is why the DOKU rows look a column too wide
    // above.
    EXPECT_TRUE(ScreenShows(S(), {kDocumentsX, 1}, box));
}

TEST_F(ShellMenuTable, ToolCommandLinesKeepTheirDoubleBlanks) {
    Start();
    Press(kbAltT);
    // Command lines end at the right edge, so one that lost a blank would start a column later.
    // The diskette rows set the width: a label of 21, a gap of 2 and a command line of 24 make 47,
    // and a blank and a border on either side make 51.
    const TGoldenRows box = {
        "┌─────────────────────────────────────────────────┐",  "│ Systemkonfiguration          TOOLS\\GARNELOT.EXE │",
        "│ Speicherbelegung             TOOLS\\WELMOTAR.EXE │", "├─────────────────────────────────────────────────┤",
        "│ Drockan                   TOOLS\\DROCKAN.COM  /p │", "│ Anleitung zu Drockan      TOOLS\\DROCKAN.COM  /? │",
        "│ Heuristischer Scanner             TOOLS\\ZOK.COM │", "├─────────────────────────────────────────────────┤",
        "│ Diskette in A: prüfen  TOOLS\\DROCKAN.COM  A: /p │", "│ Diskette in B: prüfen  TOOLS\\DROCKAN.COM  B: /p │",
        "├─────────────────────────────────────────────────┤",  "│ Virus von A: entfernen   TOOLS\\PRAVENOL.EXE  A: │",
        "│ Virus von B: entfernen   TOOLS\\PRAVENOL.EXE  B: │", "└─────────────────────────────────────────────────┘",
    };
    EXPECT_TRUE(ScreenShows(S(), {kToolsX, 1}, box));
}

TEST_F(ShellMenuTable, WindowItemsAreGreyAndInertWithoutAWindow) {
    // The shell keeps the tile commands disabled while no file window is open.
    TView::DisableCommands(TCommandSet{cmTile, cmCascade});
    Start();
    Press(kbAltF);
    // Every item grey, the first one highlighted.
    const TGoldenRows box = {
        "┌────────────────────────────────┐", "│ Fenster Größe/Bewegen  Ctrl-F5 │",
        "│ Fenster Zoomen              F5 │", "│ Nächstes Fenster            F6 │",
        "│ Fenster Schließen       Alt-F3 │", "├────────────────────────────────┤",
        "│ Fenster Verteilen     Shift-F4 │", "│ Fenster Kacheln       Shift-F5 │",
        "└────────────────────────────────┘",
    };
    // X is the selected row while disabled. No hot letter stands out in a grey row. The test
    // itself disables the tile commands alone; the other four are off from the start, as the
    // shortcut test has to enable them first.
    const TGoldenRows colours = {
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm", "mXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXm",
        "mxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxm", "mxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxm",
        "mxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxm", "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxm", "mxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
    };
    EXPECT_TRUE(ScreenShows(S(), {kWindowX, 1}, box, colours, kMenuColours));
    // The first Esc closes the box and the second leaves the bar, so the keys below reach the
    // shell and not an open menu.
    Press(kbEsc);
    Press(kbEsc);
    for (TKeyCode k : {kbCtrlF5, kbF5, kbF6, kbAltF3, kbShiftF4, kbShiftF5}) Press(k);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ShellMenuTable, ShortcutKeysSendTheirCommands) {
    // Resize, zoom, next and close have to be enabled by hand, as there is no window here to work
    // on; a disabled command would log nothing.
    TView::EnableCommands(TCommandSet{cmClose, cmZoom, cmResize, cmNext});
    Start();
    const struct {
        TKeyCode key;
        TCommand command;
    } cases[] = {
        {kbF1, cmAbout},    {kbF2, cmCopyright},  {kbF3, cmMemory},       {kbAltV, cmVideoMode},
        {kbF9, cmShell},    {kbCtrlF5, cmResize}, {kbF5, cmZoom},         {kbF6, cmNext},
        {kbAltF3, cmClose}, {kbShiftF4, cmTile},  {kbShiftF5, cmCascade},
    };
    for (const auto& c : cases) {
        commandLog.clear();
        Press(c.key);
        // Compares the whole log, so a key answered twice fails too. F1, F6 and Alt-F3 stand both
        // in a menu and on the status line, yet must give one command.
        EXPECT_EQ(Commands(), std::vector<TCommand>{c.command}) << std::hex << c.key;
    }
    // Kept out of the table and pressed last, because it ends the application.
    Press(kbAltX);
    EXPECT_TRUE(S().Finished());
}

TEST_F(ShellMenuTable, StatusLineStaysTheSameInEveryHelpContext) {
    Start();
    // Taken before any menu is open, as the row that the later ones must equal.
    const std::string shown = S().Row(24);
    Press(kbAltSpace);
    // Each open menu brings its own help context, 200, 100 and then 0, and a status line may
    // choose its items by it; this one must not change.
    EXPECT_EQ(Application->GetHelpCtx(), 200);
    EXPECT_EQ(S().Row(24), shown);
    Press(kbRight);
    EXPECT_EQ(Application->GetHelpCtx(), 100);
    EXPECT_EQ(S().Row(24), shown);
    Press(kbRight);
    EXPECT_EQ(Application->GetHelpCtx(), 0);
    S().Click({2, 24});                  // the program name opens the menu bar, like F10
    EXPECT_EQ(Attr(kSystemX, 0), 0x70);  // the click first closed the open menu
    S().Click({2, 24});
    // Two steps to the right of the system menu led to the programs menu, so its title is the one
    // lit when the bar opens again.
    EXPECT_EQ(Attr(kProgramsX, 0), 0x20);  // on the entry open last
}
