// The status line, drawn alone and through the headless driver: its keys as
// drawn, disabled
// keys, keys and clicks turned into commands, and the definition that the
// help context selects.
#include "support/drawn_view.h"
#include "support/menu_test_app.h"

using namespace menutest;

namespace {
constexpr int kRow = 24;
// " Alt-X Exit " at 0..11, " F10 Menu " at 12..21, " Alt-F3 Close " at 22..35.
constexpr int kExitX = 1, kMenuX = 13, kCloseX = 23;
using StatusLineTest = MenuTest;
}  // namespace

// Drawn alone into a frame, with no application.
TEST(StatusLineLook, KeysAreDrawnWithTheirHighlightsDisabledOnesGrey) {
    TView::DisableCommands({cmClose});  // as in a program with no window: its key is grey
    TPaletteGroup screen(TRect(0, 0, 80, 25), cpAppColor);
    screen.Insert(NewTestStatusLine(TRect(0, kRow, 80, kRow + 1)));
    EXPECT_TRUE(ScreenShows(DrawnFrame(screen), {0, kRow},
                            {" Alt-X Exit  F10 Menu  Alt-F3 Close                                             "},
                            {"mhhhhhmmmmmmmhhhmmmmmmxxxxxxxxxxxxxxmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"},
                            MenuColours()));
}

TEST_F(StatusLineTest, KeysSendTheirCommandsOnlyWhileEnabled) {
    Start();
    Press(kbF8);  // a key without text still works
    Press(kbAltF3);
    EXPECT_EQ(Commands(), std::vector<TCommand>{cmHidden});
    Press(kbF10);
    EXPECT_EQ(Attr(kFileX, 0), 0x20);  // cmMenu opened the bar
}

TEST_F(StatusLineTest, ClickOnAKeySendsItsCommand) {
    Start();
    S().Click({kCloseX + 2, kRow});  // disabled: nothing
    Mouse(evMouseDown, kMenuX, kRow);
    EXPECT_EQ(Attr(kMenuX, kRow), 0x24);  // held down: selected
    Mouse(evMouseUp, kExitX + 30, kRow);  // released elsewhere: nothing
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Attr(kMenuX, kRow), 0x74);
    S().Click({kMenuX + 3, kRow});
    EXPECT_EQ(Attr(kFileX, 0), 0x20);
    Press(kbEsc);
    S().Click({kExitX, kRow});
    EXPECT_TRUE(S().Finished());
}

TEST_F(StatusLineTest, TheHelpContextPicksTheDefinition) {
    Start();
    Press(kbAltF);  // the File entry has help context 10
    EXPECT_EQ(S().Row(kRow).substr(0, 15), " F10 File help ");
    Press(kbRight);
    EXPECT_EQ(S().Row(kRow).substr(0, 12), " Alt-X Exit ");
}

// On screens of every width around the keys' ends: a key is shown only whole,
// and a press on any cell of a shown key, its first and its last included,
// selects that key and nothing beside it.
TEST_F(StatusLineTest, EachCellOfAShownKeyAndNoOtherSelectsItOnAnyWidth) {
    // The row as drawn, one letter a cell: the keys that fit, blanks after.
    const std::string kAllKeys = " Alt-X Exit  F10 Menu  Alt-F3 Close ";
    struct TCase {
        int Width;
        int Shown;  // cells of the row that the fitting keys take
    };
    for (TCase c : {TCase{80, 36}, {37, 36}, {36, 36}, {35, 22}, {23, 22}, {22, 22}, {21, 12}, {12, 12}, {11, 0}}) {
        SCOPED_TRACE("width " + std::to_string(c.Width));
        Start(c.Width);
        const int row = 24;
        std::string expected = kAllKeys.substr(0, std::size_t(c.Shown));
        expected.resize(std::size_t(c.Width), ' ');
        EXPECT_EQ(S().Row(row), expected);

        std::string pressed, wanted;
        for (int x = 0; x < c.Width; ++x) {
            Mouse(evMouseDown, x, row);
            std::uint8_t a = Attr(x, row);
            pressed += (a == 0x20 || a == 0x24 || a == 0x28) ? '#' : '.';
            wanted += x < c.Shown ? '#' : '.';
            Mouse(evMouseUp, x, 12);  // released on the desktop: no command
        }
        EXPECT_EQ(pressed, wanted);
        EXPECT_TRUE(Commands().empty());
        Stop();
    }
}
