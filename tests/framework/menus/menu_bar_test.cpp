// The menu bar and its pull-down boxes driven through the headless driver:
// how they look, how keys and the mouse move through them, what they choose,
// and the Defaults they leave behind.
#include "support/menu_test_app.h"

using namespace menutest;

namespace {

const std::string kDesktopRow(80, '\xB1');

class MenuBarTest : public MenuTest {
protected:
    std::string Cut(int y, int x, int w) { return S().Row(y).substr(x, w); }
    bool BoxOpen() { return S().Row(1) != kDesktopRow; }
};

}  // namespace

TEST_F(MenuBarTest, BarShowsItsEntriesAndHighlightsOnlyWhileOpen) {
    Start();
    const TGoldenRows bar = {"  File  Edit  Window  ≡   "};
    EXPECT_TRUE(ScreenShows(S(), {0, 0}, bar, {"mmhmmmmmhmmmmmhmmmmmmmhmmm"}, MenuColours()));
    Press(kbF10);  // the status line makes it cmMenu
    // The Default entry, selected.
    EXPECT_TRUE(ScreenShows(S(), {0, 0}, bar, {"mSHSSSSmhmmmmmhmmmmmmmhmmm"}, MenuColours()));
    EXPECT_FALSE(BoxOpen());  // F10 opens the bar, not a box
    Press(kbEsc);
    EXPECT_TRUE(ScreenShows(S(), {0, 0}, bar, {"mmhmmmmmhmmmmmhmmmmmmmhmmm"}, MenuColours()));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuBarTest, BoxShowsLabelsAndParametersRightAligned) {
    Start();
    Press(kbAltF);
    // The bar shows the open entry selected; in the box the Default item is
    // highlighted, the others normal with hot letters; the shadow falls to
    // the right and below.
    const TGoldenRows file = {
        "  File  Edit  Wind", "▒┌─────────────┐▒▒", "▒│ Open     F3 │▒▒", "▒│ Save        │▒▒", "▒├─────────────┤▒▒",
        "▒│ Print    F7 │▒▒", "▒│ Exit  Alt-X │▒▒", "▒└─────────────┘▒▒", "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
    };
    const TGoldenRows fileColours = {
        "mSHSSSSmhmmmmmhmmm", "dmmmmmmmmmmmmmmmdd", "dmSHSSSSSSSSSSSmss", "dmmhmmmmmmmmmmmmss", "dmmmmmmmmmmmmmmmss",
        "dmmhmmmmmmmmmmmmss", "dmmmhmmmmmmmmmmmss", "dmmmmmmmmmmmmmmmss", "dddsssssssssssssss",
    };
    EXPECT_TRUE(ScreenShows(S(), {0, 0}, file, fileColours, MenuColours()));

    Press(kbRight);
    // Trailing blanks of a parameter are shown: DOC.TXT ends a column
    // further left than LONGER.TXT.
    const TGoldenRows edit = {
        "┌──────────────────┐▒▒", "│ Undo    DOC.TXT  │▒▒", "│ Redo  LONGER.TXT │▒▒",
        "└──────────────────┘▒▒", "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
    };
    const TGoldenRows editColours = {
        "mmmmmmmmmmmmmmmmmmmmdd", "mSHSSSSSSSSSSSSSSSSmss", "mmhmmmmmmmmmmmmmmmmmss",
        "mmmmmmmmmmmmmmmmmmmmss", "ddssssssssssssssssssss",
    };
    EXPECT_TRUE(ScreenShows(S(), {kEditX, 1}, edit, editColours, MenuColours()));
}

TEST_F(MenuBarTest, ArrowsWrapAndSkipSeparatorsEnterChooses) {
    Start();
    Press(kbAltF);
    Press(kbUp);  // wraps to the last item
    EXPECT_EQ(Attr(kFileX + 3, 6), 0x24);
    Press(kbDown);  // and back to the first
    EXPECT_EQ(Attr(kFileX + 2, 2), 0x24);
    Press(kbDown);
    Press(kbDown);  // over the separator
    EXPECT_EQ(Attr(kFileX + 2, 5), 0x24);
    Press(kbEnd);
    EXPECT_EQ(Attr(kFileX + 3, 6), 0x24);
    Press(kbHome);
    Press(kbDown);
    Press(kbEnter);
    ASSERT_EQ(Commands(), std::vector<TCommand>{cmSave});
    // Both levels had recorded their Default when the command arrived.
    EXPECT_EQ(commandLog[0].Path, "~F~ile/~S~ave");
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(Attr(1, 0), 0x70);
}

TEST_F(MenuBarTest, EscClosesOneLevelAndTheHighlightIsRemembered) {
    Start();
    Press(kbAltE);
    Press(kbDown);
    Press(kbEsc);
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(Attr(kEditX, 0), 0x20);  // the bar is still open
    Press(kbEsc);
    EXPECT_EQ(Attr(kEditX, 0), 0x70);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(DefaultPath(), "~E~dit/~R~edo");
    Press(kbAltE);
    EXPECT_EQ(Attr(kEditX + 2, 3), 0x24);  // Redo highlighted again
    Press(kbEsc);
    Press(kbDown);  // the bar, still open, opens its entry's box again
    EXPECT_TRUE(BoxOpen());
}

TEST_F(MenuBarTest, HotLettersChooseInsideABoxAltLettersSwitchBoxes) {
    Start();
    Press(kbAltF);
    Press(kbAltE);  // another entry of the bar
    EXPECT_EQ(Cut(2, kEditX, 6), "\xB3 Undo");
    Press(TKeyCode(0x1300 | 'r'));
    ASSERT_EQ(Commands(), std::vector<TCommand>{cmRedo});
    EXPECT_EQ(commandLog[0].Path, "~E~dit/~R~edo");
    Press(kbAltSpace);  // the system entry, whose hot letter is 0xF0
    EXPECT_EQ(Cut(2, 21, 9), "\xB3 About  ");
    Press(kbEsc);
    Press(TKeyCode(0x1200 | 'e'));  // in the open bar, a letter alone opens its entry
    EXPECT_EQ(Cut(2, kEditX, 6), "\xB3 Undo");
}

TEST_F(MenuBarTest, LeftAndRightMoveBetweenBoxesAndWrap) {
    Start();
    Press(kbAltF);
    Press(kbRight);
    EXPECT_EQ(Cut(2, kEditX, 6), "\xB3 Undo");
    EXPECT_EQ(Attr(kEditX, 0), 0x20);
    Press(kbLeft);
    Press(kbLeft);
    EXPECT_EQ(Cut(2, 21, 9), "\xB3 About  ");
    Press(kbRight);
    EXPECT_EQ(Cut(2, kFileX, 6), "\xB3 Open");
    Press(kbEsc);
    Press(kbRight);  // with no box open, the bar's highlight moves alone
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(Attr(kEditX, 0), 0x20);
}

TEST_F(MenuBarTest, DisabledItemsAreGreyAndCannotBeChosen) {
    TView::DisableCommands({cmPrint});
    Start();
    Press(kbAltF);
    EXPECT_EQ(Attr(kFileX + 2, 5), 0x78);
    EXPECT_EQ(Attr(kFileX + 3, 5), 0x78);
    EXPECT_EQ(Attr(kFileX + 11, 5), 0x78);  // the parameter too
    Press(kbDown);
    Press(kbDown);  // may be highlighted...
    EXPECT_EQ(Attr(kFileX + 2, 5), 0x28);
    Press(kbEnter);  // ...but not chosen
    Press(TKeyCode(0x1900 | 'p'));
    Press(kbF7);
    EXPECT_TRUE(BoxOpen());
    Press(kbEsc);
    Press(kbEsc);
    Press(kbF7);  // nor by its shortcut
    EXPECT_TRUE(Commands().empty());
    Press(kbAltW);
    EXPECT_EQ(Attr(kWindowX + 2, 3), 0x78);  // Close: no window has enabled it
}

TEST_F(MenuBarTest, CommandSetChangesReachEveryItemOfTheTree) {
    Start();
    S().Send(TEvent::Command(cmDisablePrint));
    Press(kbAltF);
    EXPECT_EQ(Attr(kFileX + 2, 5), 0x78);
    Press(kbEsc);
    Press(kbEsc);
    S().Send(TEvent::Command(cmEnablePrint));
    Press(kbAltF);
    EXPECT_EQ(Attr(kFileX + 2, 5), 0x74);
    Press(kbEsc);
    Press(kbEsc);
    commandLog.clear();
    Press(kbF7);
    EXPECT_EQ(Commands(), std::vector<TCommand>{cmPrint});
}

TEST_F(MenuBarTest, ShortcutKeysWorkFromAnywhereWhileEnabled) {
    Start();
    const struct {
        TKeyCode key;
        std::vector<TCommand> sent;
    } cases[] = {
        {kbF3, {cmOpen}},  {kbShiftF4, {cmTile}},
        {kbF1, {cmAbout}}, {kbAltF3, {}},  // cmClose is disabled: neither menu nor status line reacts
        {kbF4, {}},
    };
    for (const auto& c : cases) {
        commandLog.clear();
        Press(c.key);
        EXPECT_EQ(Commands(), c.sent) << std::hex << c.key;
    }
    EXPECT_EQ(DefaultPath(), "~F~ile/~O~pen");  // shortcuts leave the Defaults alone
    Press(kbAltE);
    commandLog.clear();
    Press(kbF3);  // also while a box is open, which then closes
    EXPECT_EQ(Commands(), std::vector<TCommand>{cmOpen});
    EXPECT_FALSE(BoxOpen());
}

TEST_F(MenuBarTest, CommandsFromElsewhereCloseTheMenu) {
    Start();
    Press(kbAltE);
    Press(kbF10);  // F10 while open closes it
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(Attr(kEditX, 0), 0x70);
    Press(kbAltE);
    Press(kbF8);  // a status key: the menu closes, its command goes on
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(Commands(), std::vector<TCommand>{cmHidden});
    Press(kbAltF);
    Press(kbAltX);
    EXPECT_TRUE(S().Finished());
}

TEST_F(MenuBarTest, ClickOnAnEntryOpensItsBoxClickOnAnItemChooses) {
    Start();
    S().Click({kEditX + 2, 0});
    EXPECT_EQ(Cut(2, kEditX, 6), "\xB3 Undo");
    S().Click({kEditX + 3, 3});
    EXPECT_EQ(Commands(), std::vector<TCommand>{cmRedo});
    EXPECT_EQ(commandLog[0].Path, "~E~dit/~R~edo");
    EXPECT_FALSE(BoxOpen());
}

TEST_F(MenuBarTest, DragThroughTheItemsAndReleaseChooses) {
    Start();
    Mouse(evMouseDown, kFileX + 1, 0);
    Mouse(evMouseMove, kFileX + 4, 2);
    EXPECT_EQ(Attr(kFileX + 2, 2), 0x24);
    Mouse(evMouseMove, kFileX + 4, 4);  // a separator keeps the highlight
    Mouse(evMouseMove, kFileX + 4, 3);
    EXPECT_EQ(Attr(kFileX + 2, 3), 0x24);
    Mouse(evMouseMove, kEditX + 1, 0);  // along the bar to the next box
    EXPECT_EQ(Cut(2, kEditX, 6), "\xB3 Undo");
    Mouse(evMouseMove, kEditX + 4, 2);
    Mouse(evMouseUp, kEditX + 4, 2);
    EXPECT_EQ(Commands(), std::vector<TCommand>{cmUndo});
    EXPECT_EQ(commandLog[0].Path, "~E~dit/~U~ndo");
}

TEST_F(MenuBarTest, ClicksThatChooseNothing) {
    TView::DisableCommands({cmPrint});
    Start();
    S().Click({kFileX + 1, 0});
    S().Click({kFileX + 4, 5});  // a disabled item
    S().Click({kFileX + 4, 4});  // a separator
    EXPECT_TRUE(BoxOpen());
    S().Click({kFileX + 1, 0});  // the open entry again closes the menu
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(Attr(kFileX, 0), 0x70);
    S().Click({kEditX + 1, 0});
    S().Click({60, 12});  // outside
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(Attr(kEditX, 0), 0x70);
    Mouse(evMouseDown, kEditX + 1, 0);
    Mouse(evMouseMove, kEditX + 4, 2);
    Mouse(evMouseUp, 60, 12);  // a drag released outside
    EXPECT_FALSE(BoxOpen());
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(DefaultPath(), "~E~dit/~U~ndo");
}

// On narrow screens a box that would reach past the right edge moves left
// until its right border is the last column (and one wider than the screen
// starts at the first), the bar shows what fits, and an item is chosen from
// its first to its last inner cell but not from the box's borders.
TEST_F(MenuBarTest, BoxesKeepInsideNarrowScreensAndChooseFromTheirEdgeCells) {
    struct TCase {
        int Width;
        TKeyCode Key;
        int Left, Right;  // the box's border columns
        TCommand First;   // the first item's command
    };
    const TCase cases[] = {
        {80, kbAltF, 1, 15, cmOpen},       {80, kbAltE, 7, 26, cmUndo}, {80, kbAltW, 13, 30, cmTile},
        {80, kbAltSpace, 21, 33, cmAbout}, {27, kbAltE, 7, 26, cmUndo}, {26, kbAltE, 6, 25, cmUndo},
        {20, kbAltE, 0, 19, cmUndo},       {20, kbAltW, 2, 19, cmTile}, {20, kbAltSpace, 7, 19, cmAbout},
        {16, kbAltF, 1, 15, cmOpen},       {15, kbAltF, 0, 14, cmOpen}, {17, kbAltE, 0, 19, cmUndo},
    };
    const std::string kBar = "  File  Edit  Window  \xF0   ";
    for (const TCase& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.Width) + ", key " + std::to_string(c.Key));
        Start(c.Width);
        std::string bar = kBar.substr(0, std::size_t(std::min<int>(c.Width, int(kBar.size()))));
        EXPECT_EQ(S().Row(0).substr(0, bar.size()), bar);

        // Each edge: (column, chooses).
        const std::pair<int, bool> edges[] = {
            {c.Left, false}, {c.Left + 1, true}, {c.Right - 1, true}, {c.Right, false}};
        for (auto [x, chooses] : edges) {
            if (x >= c.Width) continue;
            SCOPED_TRACE("column " + std::to_string(x));
            commandLog.clear();
            Press(c.Key);
            const std::string top = S().Row(1);
            EXPECT_EQ(top.find('\xDA'), std::size_t(c.Left));
            EXPECT_EQ(c.Right < c.Width ? top.find('\xBF') : std::string::npos,
                      c.Right < c.Width ? std::size_t(c.Right) : std::string::npos);
            S().Click({x, 2});
            EXPECT_EQ(Commands(), chooses ? std::vector<TCommand>{c.First} : std::vector<TCommand>{});
            if (!chooses) {
                Press(kbEsc);
                Press(kbEsc);
            }
        }
        Stop();
    }
}

// On a screen of six rows the File box (five rows) has room for three below
// the bar: it shows them, marks where more lie, and follows the highlight.
TEST_F(MenuBarTest, ABoxTallerThanTheRoomBelowTheBarScrollsWithItsHighlight) {
    Start();
    S().Resize(80, 6);
    Press(kbAltF);
    // The bar stays in sight; the box shows its first rows and an arrow below.
    EXPECT_TRUE(
        ScreenShows(S(), {0, 0},
                    {
                        "  File  Edit", "▒┌─────────────┐", "▒│ Open     F3 │", "▒│ Save        │", "▒├─────────────┤",
                        " └───────────↓─┘",  // over the status line row
                    },
                    {"mSHSSSSm", "", "  SHSSSSSSSSSSS"}, MenuColours()));

    Press(kbUp);  // wraps to Exit, the last row
    EXPECT_TRUE(ScreenShows(S(), {0, 0},
                            {
                                "  File  Edit",
                                "▒┌───────────↑─┐",
                                "▒├─────────────┤",
                                "▒│ Print    F7 │",
                                "▒│ Exit  Alt-X │",
                                " └─────────────┘",
                            },
                            {"", "", "", "", "  SSHSSSSSSSSS"}, MenuColours()));

    // A click reaches the rows as they are shown now.
    S().Click({kFileX + 4, 3});
    EXPECT_EQ(Commands(), std::vector<TCommand>{cmPrint});

    Press(kbAltF);
    Press(kbHome);
    EXPECT_TRUE(
        ScreenShows(S(), {1, 1}, {"┌─────────────┐", "│ Open     F3 │"}, {"", " SHSSSSSSSSSSS"}, MenuColours()));
}

// A box opened on a small screen grows back to its whole height when the
// screen grows while it is open, its rows from the first on.
TEST_F(MenuBarTest, AnOpenBoxShrunkOnASmallScreenGrowsBackWithIt) {
    Start();
    S().Resize(80, 6);
    Press(kbAltF);
    Press(kbUp);  // Exit, the last row: the box scrolled
    S().Resize(80, 25);
    EXPECT_TRUE(ScreenShows(S(), {1, 1},
                            {
                                "┌─────────────┐",
                                "│ Open     F3 │",
                                "│ Save        │",
                                "├─────────────┤",
                                "│ Print    F7 │",
                                "│ Exit  Alt-X │",
                                "└─────────────┘",
                            }));
    Press(kbEnter);
    EXPECT_EQ(Commands(), std::vector<TCommand>{cmQuit});
}
