// The message box through the headless driver: where it stands on an 80 x 25
// screen, what its rows show, and each way of closing it.
#include "dialogs/message_box.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "app/headless_session.h"
#include "dialogs/dialog.h"
#include "dialogs/message_text.h"
#include "dialogs/text_layout.h"
#include "support/drawn_view.h"
#include "support/golden_screen.h"
#include "support/test_app.h"
#include "views/desktop.h"

namespace {

std::string boxText;
std::uint16_t boxOptions = 0;
std::atomic<int> boxResult{-1};

// On an 80 x 25 screen the desktop is rows 1 to 23; the 52 x 11 box is
// centred on it.
constexpr int kLeft = 14, kTop = 7;
constexpr int kRight = kLeft + 52, kBottom = kTop + 11;
constexpr int kButtonRow = kTop + 8;

// d desktop, F frame and title, i the close icon's symbol, g the grey
// interior, s shadow, B the focused button, h its hot letter, b a button
// without the focus. (A function: the shadow's attribute is the framework's,
// set at start-up.)
TAttrLegend BoxColours() {
    return {{'d', 0x71},       {'F', 0x7F}, {'i', 0x7A}, {'g', 0x70},
            {'s', ShadowAttr}, {'B', 0x2F}, {'h', 0x2E}, {'b', 0x20}};
}

class MessageBoxTest : public ::testing::Test {
protected:
    void Show(std::string text, std::uint16_t options) {
        boxText = std::move(text);
        boxOptions = options;
        boxResult = -1;
        RunOnApp(session, [] { boxResult = MessageBox(boxText, boxOptions); });
    }
    bool Open() const { return boxResult == -1; }
    std::string BoxRow(int y) const { return session.Row(y).substr(kLeft, 52); }
    // The 47 columns of the text area's row (0 to 5).
    std::string TextRow(int row) const { return session.Row(kTop + 2 + row).substr(kLeft + 3, 47); }
    std::uint8_t Attr(int x, int y) { return session.Driver().AttrAt(x, y); }

    THeadlessSession session{TestApp()};
};

std::string Padded(std::string s, std::size_t width = 47) {
    s.resize(width, ' ');
    return s;
}

// The box drawn straight into a frame where it stands on 80 x 25, active and
// focused as when it runs, with no application and no event loop.
TScreenBuffer DrawnBox(const std::string& text, std::uint16_t options) {
    TPaletteGroup screen(TRect(0, 0, 80, 25), cpAppColor);
    TDialog* box = MakeMessageBox(TRect(kLeft, kTop, kRight, kBottom), text, options).release();
    screen.Insert(box);  // owned by screen from here on
    box->SetState(sfActive, true);
    box->SetState(sfFocused, true);
    return DrawnFrame(screen);
}

// The 47 columns of a row (0 to 5) of the text area.
std::string TextRow(const TScreenBuffer& frame, int row) {
    std::string cells;
    for (int x = kLeft + 3; x < kLeft + 3 + 47; ++x) cells.push_back(char(frame.At(x, kTop + 2 + row).Char));
    return cells;
}

TEST_F(MessageBoxTest, StandsCentredWithItsTitleTextAndButton) {
    Show(MessageText({CentredLine("Centred"), "plain"}), mfInformation | mfOKButton);
    ASSERT_TRUE(Open());

    // Outside the box the desktop shows; its right and lower edges cast the
    // shadow. The title is centred in the top edge, after a close icon; there
    // is no zoom icon: a message box moves, it does not grow. The grey
    // interior holds the text from column 3 of row 2, and one button, 10
    // columns with its shadow, centred: the face at 35..43, focused, with its
    // hot letter marked.
    const TGoldenRows screen = {
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒╔═[■]══════════════ Information ═══════════════════╗▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                                  ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                      Centred                     ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒║  plain                                           ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                                  ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                                  ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                                  ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                                  ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                       OK    ▄                    ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                     ▀▀▀▀▀▀▀▀▀                    ║▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒╚══════════════════════════════════════════════════╝▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
        "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
    };
    const TGoldenRows colours = {
        "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
        "ddddddddddddddFFFiFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFdddddddddddddd",
        "ddddddddddddddFggggggggggggggggggggggggggggggggggggggggggggggggggFssdddddddddddd",
        "ddddddddddddddFggggggggggggggggggggggggggggggggggggggggggggggggggFssdddddddddddd",
        "ddddddddddddddFggggggggggggggggggggggggggggggggggggggggggggggggggFssdddddddddddd",
        "ddddddddddddddFggggggggggggggggggggggggggggggggggggggggggggggggggFssdddddddddddd",
        "ddddddddddddddFggggggggggggggggggggggggggggggggggggggggggggggggggFssdddddddddddd",
        "ddddddddddddddFggggggggggggggggggggggggggggggggggggggggggggggggggFssdddddddddddd",
        "ddddddddddddddFggggggggggggggggggggggggggggggggggggggggggggggggggFssdddddddddddd",
        "ddddddddddddddFggggggggggggggggggggBBBBhBBBBgggggggggggggggggggggFssdddddddddddd",
        "ddddddddddddddFggggggggggggggggggggggggggggggggggggggggggggggggggFssdddddddddddd",
        "ddddddddddddddFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFssdddddddddddd",
        "ddddddddddddddddssssssssssssssssssssssssssssssssssssssssssssssssssssdddddddddddd",
        "dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd",
    };
    EXPECT_TRUE(ScreenShows(session, {0, kTop - 1}, screen, colours, BoxColours()));
}

TEST(MessageBoxLook, TextAreaShowsTheLaidOutRowsAndNoMore) {
    std::string text =
        MessageText({CentredLine("one"), "two", CentredLine(std::string(30, 'w') + " " + std::string(30, 'v')), "four",
                     "five", "six", "seven"});
    const TScreenBuffer frame = DrawnBox(text, mfError | mfOKButton);
    // Six rows as LayoutText makes them; the row below the text area is free.
    const TGoldenRows box = {
        "╔═[■]═════════════════ Error ══════════════════════╗", "║                                                  ║",
        "║                        one                       ║", "║  two                                             ║",
        "║          wwwwwwwwwwwwwwwwwwwwwwwwwwwwww          ║", "║          vvvvvvvvvvvvvvvvvvvvvvvvvvvvvv          ║",
        "║  four                                            ║", "║  five                                            ║",
        "║                       OK    ▄                    ║", "║                     ▀▀▀▀▀▀▀▀▀                    ║",
        "╚══════════════════════════════════════════════════╝",
    };
    EXPECT_TRUE(ScreenShows(frame, {kLeft, kTop}, box));
    std::vector<std::string> rows = LayoutText(text, 47, 6);
    ASSERT_EQ(rows.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TextRow(frame, i), Padded(rows[i])) << i;
    EXPECT_EQ(Utf8Rows(frame, TRect(0, 0, 80, 25)).find("seven"), std::string::npos);
}

// The title stands centred in the top edge, between the close icon and the
// corner.
TEST(MessageBoxLook, TitleFollowsTheKind) {
    const std::pair<std::uint16_t, const char*> kinds[] = {
        {mfWarning, "╔═[■]════════════════ Warning ═════════════════════╗"},
        {mfError, "╔═[■]═════════════════ Error ══════════════════════╗"},
        {mfInformation, "╔═[■]══════════════ Information ═══════════════════╗"},
        {mfConfirmation, "╔═[■]════════════════ Confirm ═════════════════════╗"},
    };
    for (auto [kind, top] : kinds) EXPECT_TRUE(ScreenShows(DrawnBox("x", kind | mfOKButton), {kLeft, kTop}, {top}));
}

struct TCloseCase {
    const char* name;
    std::vector<TEvent> input;
    int result;
};

class MessageBoxClose : public ::testing::TestWithParam<TCloseCase> {};

TEST_P(MessageBoxClose, EndsWithItsCommandAndLeavesTheDesktop) {
    THeadlessSession s(TestApp());
    std::string before = s.Text();
    std::size_t members = Desktop->Members().size();
    boxText = "Text";
    boxOptions = mfInformation | mfOKButton;
    boxResult = -1;
    RunOnApp(s, [] { boxResult = MessageBox(boxText, boxOptions); });
    ASSERT_EQ(boxResult, -1);
    s.SendAll(GetParam().input);
    EXPECT_EQ(boxResult, GetParam().result);
    EXPECT_EQ(s.Text(), before);
    EXPECT_EQ(Desktop->Members().size(), members);
}

TEvent Down(TPoint p) { return TEvent::MouseAt(evMouseDown, p); }
TEvent Up(TPoint p) { return TEvent::MouseAt(evMouseUp, p, 0); }

INSTANTIATE_TEST_SUITE_P(
    Ways, MessageBoxClose,
    ::testing::Values(TCloseCase{"Enter", {TEvent::Key(kbEnter)}, cmOK},
                      TCloseCase{"Esc", {TEvent::Key(kbEsc)}, cmCancel},
                      TCloseCase{"HotLetter", {TEvent::Key(0x256B)}, cmOK},
                      TCloseCase{"HotLetterCapital", {TEvent::Key(0x254B, kbShiftDown)}, cmOK},
                      TCloseCase{"AltHotLetter", {TEvent::Key(kbAltK, kbAltDown)}, cmOK},
                      TCloseCase{"Space", {TEvent::Key(kbSpace)}, cmOK},
                      TCloseCase{"CloseIcon", {Down({kLeft + 3, kTop}), Up({kLeft + 3, kTop})}, cmCancel},
                      TCloseCase{"Click", {Down({38, kButtonRow}), Up({38, kButtonRow})}, cmOK},
                      TCloseCase{"ClickOnTheFaceEdge", {Down({43, kButtonRow}), Up({43, kButtonRow})}, cmOK},
                      TCloseCase{"DragInAndRelease",
                                 {Down({38, kButtonRow}), TEvent::MouseAt(evMouseMove, {60, 12}),
                                  TEvent::MouseAt(evMouseMove, {40, kButtonRow}), Up({40, kButtonRow})},
                                 cmOK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, InputThatPressesNothingLeavesItOpen) {
    Show("Text", mfInformation | mfOKButton);
    session.Press(TKeyCode(0x1E61));                          // 'a': no button's letter
    session.Click({44, kButtonRow});                          // the shadow, not the face
    session.Click({5, 3});                                    // the desktop behind a modal box
    session.SendAll({Down({38, kButtonRow}), Up({60, 12})});  // released away from the face
    EXPECT_TRUE(Open());
    EXPECT_EQ(session.Row(kButtonRow).substr(35, 9), "   OK    ");
    session.Press(kbEnter);
    EXPECT_EQ(boxResult, cmOK);
}

TEST_F(MessageBoxTest, MovesByItsTitleAndStaysModal) {
    Show("Text", mfInformation | mfOKButton);
    session.SendAll(
        {Down({kLeft + 10, kTop}), TEvent::MouseAt(evMouseMove, {kLeft + 6, kTop - 4}), Up({kLeft + 6, kTop - 4})});
    ASSERT_TRUE(Open());
    EXPECT_NE(session.Row(kTop - 4).find("Information"), std::string::npos);
    EXPECT_EQ(session.Row(kButtonRow - 4).substr(31, 9), "   OK    ");
    session.Click({34, kButtonRow - 4});
    EXPECT_EQ(boxResult, cmOK);
}

TEST_F(MessageBoxTest, StaysCentredAndInSightWhenTheScreenChangesSize) {
    Show("Text", mfInformation | mfOKButton);
    // Desktop 60 x 13 from row 1: the box at column 4, row 2.
    session.Resize(60, 15);
    EXPECT_EQ(session.Row(2).substr(4, 1), "\xC9") << session.Text();
    EXPECT_NE(session.Row(2).find("Information"), std::string::npos) << session.Text();
    EXPECT_EQ(session.Row(10).substr(25, 9), "   OK    ") << session.Text();
    // Smaller than the box: its top-left corner stays on the screen.
    session.Resize(30, 8);
    EXPECT_EQ(session.Row(1).substr(0, 1), "\xC9") << session.Text();
    session.Resize(80, 25);
    EXPECT_NE(session.Row(kTop).find("Information"), std::string::npos) << session.Text();
    EXPECT_EQ(session.Row(kButtonRow).substr(35, 9), "   OK    ") << session.Text();
    session.Click({38, kButtonRow});
    EXPECT_EQ(boxResult, cmOK);
}

// Opened on screens narrower or lower than usual, around the box's own 52 x
// 11: centred on the desktop, rounding down, from its top left corner where
// it does not fit; its button pressed from the face's first to its last cell
// and not from the cell before it.
TEST_F(MessageBoxTest, OpenedOnSmallScreensStandsCentredAndItsButtonAnswersAtItsEdges) {
    struct TCase {
        int Width, Height;
        int Left, Top;  // the box's top left corner on the screen
    };
    const TCase cases[] = {{80, 25, 14, 7}, {55, 25, 1, 7},  {54, 25, 1, 7},  {53, 25, 0, 7},  {52, 25, 0, 7},
                           {40, 25, 0, 7},  {80, 15, 14, 2}, {80, 14, 14, 1}, {80, 13, 14, 1}, {80, 12, 14, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        session.Resize(c.Width, c.Height);
        const int face = c.Left + 21, row = c.Top + 8;  // the OK button's face: 9 cells
        for (auto [x, presses] : {std::pair{face - 1, false}, {face, true}, {face + 8, true}}) {
            SCOPED_TRACE("column " + std::to_string(x));
            Show("Text", mfInformation | mfOKButton);
            EXPECT_EQ(session.Row(c.Top).find('\xC9'), std::size_t(c.Left)) << session.Text();
            EXPECT_EQ(session.Row(row).substr(std::size_t(face), 9), "   OK    ") << session.Text();
            session.Click({x, row});
            EXPECT_EQ(Open(), !presses);
            if (Open()) session.Press(kbEsc);
            EXPECT_EQ(boxResult, presses ? cmOK : cmCancel);
        }
    }
}

TEST_F(MessageBoxTest, HeldButtonIsDrawnPressedIntoItsShadow) {
    Show("Text", mfInformation | mfOKButton);
    session.Send(Down({38, kButtonRow}));
    EXPECT_EQ(session.Row(kButtonRow).substr(35, 10), "    OK    ");
    EXPECT_EQ(session.Row(kButtonRow + 1).substr(35, 10), std::string(10, ' '));
    session.Send(Up({38, kButtonRow}));
    EXPECT_EQ(boxResult, cmOK);
}

TEST(MessageBoxLook, SeveralButtonsAreCentredAsAGroupInTheirOrder) {
    const TScreenBuffer frame =
        DrawnBox("Sure?", mfConfirmation | mfYesButton | mfNoButton | mfOKButton | mfCancelButton);
    // Four buttons of 10 with gaps of 2: 46 columns from column 3 of the box.
    // The first one has the focus.
    const TGoldenRows buttons = {
        "║     Yes   ▄     No    ▄     OK    ▄   Cancel  ▄  ║",
        "║   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀  ║",
    };
    const TGoldenRows colours = {
        "FggBBBhBBBBBgggbbbhbbbbbgggbbbbhbbbbgggbbbbbbbbbgggF",
        "FggggggggggggggggggggggggggggggggggggggggggggggggggF",
    };
    EXPECT_TRUE(ScreenShows(frame, {kLeft, kButtonRow}, buttons, colours, BoxColours()));
}

TEST_F(MessageBoxTest, TabMovesTheFocusAndEnterPressesTheFocusedButton) {
    Show("Sure?", mfConfirmation | mfYesNoCancel);
    // Three buttons: 34 columns from column 9 of the box.
    int yes = kLeft + 9, no = yes + 12, cancel = no + 12;
    session.Press(kbTab);
    EXPECT_EQ(Attr(no, kButtonRow), 0x2F);
    EXPECT_EQ(Attr(yes, kButtonRow), 0x20);
    session.Press(kbTab);
    EXPECT_EQ(Attr(cancel, kButtonRow), 0x2F);
    session.Press(kbShiftTab);
    session.Press(kbEnter);
    EXPECT_EQ(boxResult, cmNo);

    Show("Sure?", mfConfirmation | mfYesNoCancel);
    session.Press(TKeyCode(0x3179));  // 'y'
    EXPECT_EQ(boxResult, cmYes);

    Show("Sure?", mfConfirmation | mfYesNoCancel);
    session.Click({cancel + 2, kButtonRow});
    EXPECT_EQ(boxResult, cmCancel);
}

TEST(MessageBoxWithoutApplication, ReturnsCancel) {
    ASSERT_EQ(Application, nullptr);
    EXPECT_EQ(MessageBox("x", mfError | mfOKButton), cmCancel);
}

}  // namespace
