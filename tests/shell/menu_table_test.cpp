// The shell's menu bar and status line as a user meets them: the rows they
// draw, the keys they answer, and which items are greyed.
#include "shell/menu_shell_app.h"

using namespace shellmenu;

namespace {

std::string Blanks(int n) { return std::string(n, ' '); }
std::string Edge(char left, char right, int width) { return left + std::string(width - 2, '\xC4') + right; }

using ShellMenuTable = ShellMenuTest;

}  // namespace

TEST_F(ShellMenuTable, StatusLineAndBarAsDrawn) {
    Start();
    EXPECT_EQ(S().Row(24),
              " Tavrin/Win32 \xB3  F1 Info  Alt-F3 Schlie\xE1"
              "en  F6 Fenster  F10 Men\x81  Alt-X Ende " +
                  Blanks(3));
    EXPECT_EQ(S().Row(0), "  \xF0  Men\x81  Programme  Lesen  Tools  Fenster " + Blanks(36));
    EXPECT_EQ(Attr(1, 24), 0x74);   // the program name is highlighted
    EXPECT_EQ(Attr(14, 24), 0x70);  // the bar after it is not
    EXPECT_EQ(Attr(17, 24), 0x74);  // F1
    // With no window, cmClose and cmNext are disabled: their keys are grey.
    for (int x : {26, 34, 44, 47}) EXPECT_EQ(Attr(x, 24), 0x78) << x;
    EXPECT_EQ(Attr(56, 24), 0x74);  // F10
}

TEST_F(ShellMenuTable, SystemBoxIsWidenedByItsLabelsTrailingBlanks) {
    Start();
    Press(kbAltSpace);
    const int w = 28;
    EXPECT_EQ(Cut(1, kSystemX, w), Edge('\xDA', '\xBF', w));
    EXPECT_EQ(Cut(2, kSystemX, w),
              "\xB3 \x9A"
              "ber Tavrin   " +
                  Blanks(8) + "F1 \xB3");
    EXPECT_EQ(Cut(3, kSystemX, w), "\xB3 Copyright" + Blanks(13) + "F2 \xB3");
    EXPECT_EQ(Cut(4, kSystemX, w), Edge('\xC3', '\xB4', w));
    EXPECT_EQ(Cut(5, kSystemX, w), "\xB3 Freier Speicherplatz  F3 \xB3");
    EXPECT_EQ(Cut(6, kSystemX, w), Edge('\xC0', '\xD9', w));
}

TEST_F(ShellMenuTable, DocumentNamesKeepTheirTrailingBlank) {
    Start();
    Press(kbAltL);
    const int w = 51;
    EXPECT_EQ(Cut(2, kDocumentsX, w), "\xB3 Anleitung Fernhold" + Blanks(16) + "FERNHOLD.DOC  \xB3");
    EXPECT_EQ(Cut(8, kDocumentsX, w), Edge('\xC3', '\xB4', w));
    EXPECT_EQ(Cut(15, kDocumentsX, w), "\xB3 Kurzreferenz zu Kalmoor" + Blanks(12) + "KALMHELP.TXT \xB3");
    EXPECT_EQ(Cut(17, kDocumentsX, w), "\xB3 Virenbibel" + Blanks(20) + "DOKU\\SELTAMOR.DOC \xB3");
    EXPECT_EQ(Cut(19, kDocumentsX, w), "\xB3 Hinweise zum Viren entfernen  DOKU\\OSKAMEL.TXT  \xB3");
    EXPECT_EQ(Cut(21, kDocumentsX, w), Edge('\xC0', '\xD9', w));
    // "FERNHOLD.DOC " ends one column further left than "KALMHELP.TXT".
    EXPECT_EQ(S().Row(2).find_last_not_of(' ', kDocumentsX + w - 2) + 1,
              S().Row(15).find_last_not_of(' ', kDocumentsX + w - 2));
}

TEST_F(ShellMenuTable, ToolCommandLinesKeepTheirDoubleBlanks) {
    Start();
    Press(kbAltT);
    const int w = 51;
    EXPECT_EQ(Cut(2, kToolsX, w), "\xB3 Systemkonfiguration" + Blanks(10) + "TOOLS\\GARNELOT.EXE \xB3");
    EXPECT_EQ(Cut(5, kToolsX, w), "\xB3 Drockan" + Blanks(19) + "TOOLS\\DROCKAN.COM  /p \xB3");
    EXPECT_EQ(Cut(6, kToolsX, w), "\xB3 Anleitung zu Drockan" + Blanks(6) + "TOOLS\\DROCKAN.COM  /? \xB3");
    EXPECT_EQ(Cut(9, kToolsX, w),
              "\xB3 Diskette in A: pr\x81"
              "fen  TOOLS\\DROCKAN.COM  A: /p \xB3");
    EXPECT_EQ(Cut(13, kToolsX, w), "\xB3 Virus von B: entfernen   TOOLS\\PRAVENOL.EXE  B: \xB3");
    EXPECT_EQ(Cut(14, kToolsX, w), Edge('\xC0', '\xD9', w));
}

TEST_F(ShellMenuTable, WindowItemsAreGreyAndInertWithoutAWindow) {
    // The shell keeps the tile commands disabled while no file window is open.
    TView::DisableCommands(TCommandSet{cmTile, cmCascade});
    Start();
    Press(kbAltF);
    for (int row : {2, 3, 4, 5, 7, 8}) {
        std::uint8_t grey = row == 2 ? 0x28 : 0x78;  // the first one highlighted
        EXPECT_EQ(Attr(kWindowX + 2, row), grey) << row;
        EXPECT_EQ(Attr(kWindowX + 10, row), grey) << row;
    }
    EXPECT_EQ(Cut(8, kWindowX, 34), "\xB3 Fenster Kacheln" + Blanks(7) + "Shift-F5 \xB3");
    Press(kbEsc);
    Press(kbEsc);
    for (TKeyCode k : {kbCtrlF5, kbF5, kbF6, kbAltF3, kbShiftF4, kbShiftF5}) Press(k);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ShellMenuTable, ShortcutKeysSendTheirCommands) {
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
        EXPECT_EQ(Commands(), std::vector<TCommand>{c.command}) << std::hex << c.key;
    }
    Press(kbAltX);
    EXPECT_TRUE(S().Finished());
}

TEST_F(ShellMenuTable, StatusLineStaysTheSameInEveryHelpContext) {
    Start();
    const std::string shown = S().Row(24);
    Press(kbAltSpace);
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
    EXPECT_EQ(Attr(kProgramsX, 0), 0x20);  // on the entry open last
}
