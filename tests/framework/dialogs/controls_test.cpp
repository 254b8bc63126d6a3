// The dialog controls through the headless driver: the input line's editing
// keys, its scrolling, mouse and pasted text; Tab order, hot letters, check
// boxes, the default button and Esc. Keys in, screen rows and the controls'
// state out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_session.h"
#include "support/controls_dialog.h"

namespace {

using C = TControlsDialog;

TEvent Char(char c, std::uint16_t state = 0) { return TEvent::Key(TKeyCode(std::uint8_t(c)), state); }

std::vector<TEvent> Typed(const std::string& text, std::uint16_t state = 0) {
    std::vector<TEvent> keys;
    for (char c : text) keys.push_back(Char(c, state));
    return keys;
}

std::vector<TEvent> Keys(std::initializer_list<TKeyCode> codes) {
    std::vector<TEvent> keys;
    for (TKeyCode k : codes) keys.push_back(TEvent::Key(k));
    return keys;
}

std::vector<TEvent> operator+(std::vector<TEvent> a, const std::vector<TEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ControlsTest : public ::testing::Test {
protected:
    void Show(const std::string& prefill = "") {
        Controls.Prefill = prefill;
        ShowControls(session);
        ASSERT_NE(Controls.Dialog, nullptr);
    }
    bool Open() const { return Controls.Result == -1; }
    TView* Focused() const { return Controls.Dialog ? Controls.Dialog->Current : nullptr; }
    // The 20 columns of the field between its arrow columns.
    std::string Field() const { return session.Row(C::kInputRow).substr(C::kInputLeft + 1, 20); }
    std::uint8_t Attr(int x, int y) { return session.Driver().AttrAt(x, y); }

    THeadlessSession session{TestApp()};
};

struct TEditCase {
    const char* name;
    const char* prefill;
    std::vector<TEvent> keys;
    const char* text;
    std::size_t cursor;
};

TEST_F(ControlsTest, EditingKeys) {
    const TEditCase cases[] = {
        {"typing into an empty line", "", Typed("abc"), "abc", 3},
        {"a pre-filled text is replaced by typing", "alt", Typed("n"), "n", 1},
        {"a cursor key ends the selection", "alt", Keys({kbLeft}) + Typed("x"), "alxt", 3},
        {"Home and Del", "alt", Keys({kbHome, kbDel}), "lt", 0},
        {"Backspace deletes the selection", "alt", Keys({kbBack}), "", 0},
        {"End and Backspace", "alt", Keys({kbEnd, kbBack}), "al", 2},
        {"Backspace at the start does nothing", "ab", Keys({kbHome, kbBack}), "ab", 0},
        {"Del at the end does nothing", "ab", Keys({kbEnd, kbDel}), "ab", 2},
        {"Left and Right stop at the ends", "ab", Keys({kbHome, kbLeft, kbEnd, kbRight}), "ab", 2},
        {"Ins overwrites, Ins again inserts", "abc", Keys({kbHome, kbIns}) + Typed("XY") + Keys({kbIns}) + Typed("z"),
         "XYzc", 3},
        {"overwriting at the end appends", "ab", Keys({kbEnd, kbIns}) + Typed("cd"), "abcd", 4},
        {"Ctrl-Y empties the line", "text", Keys({kbEnd, kbCtrlY}), "", 0},
        {"German letters as code page 437", "",
         Typed("Gr\x94\xE1"
               "e"),
         "Gr\x94\xE1"
         "e",
         5},
        {"a glyph below the blank is a character", "", {TEvent::Key(0x0001)}, "\x01", 1},
        {"Ctrl and Alt keys type nothing",
         "",
         {TEvent::Key(0x1E01, kbCtrlDown), TEvent::Key(kbAltX, kbAltDown)},
         "",
         0},
        {"at most 255 characters", "", Typed(std::string(300, 'w')), nullptr, 255},
    };
    for (const TEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.prefill);
        session.SendAll(c.keys);
        ASSERT_TRUE(Open());
        const std::string expected = c.text ? c.text : std::string(255, 'w');
        EXPECT_EQ(Controls.Input->Text(), expected);
        EXPECT_EQ(Controls.Input->CursorPos(), c.cursor);
        session.Press(kbEsc);
        EXPECT_EQ(Controls.Result, cmCancel);
    }
}

TEvent Shifted(TKeyCode key) { return TEvent::Key(key, kbLeftShiftDown); }

// Shift with Left, Right, Home and End selects from where the cursor stood,
// as console users expect; typing, Backspace and Del then replace or delete
// the selection, and a plain cursor key ends it.
TEST_F(ControlsTest, ShiftAndTheCursorKeysSelect) {
    const TEditCase cases[] = {
        {"Shift+Right twice from the start, then typing", "abcd",
         Keys({kbHome}) + std::vector{Shifted(kbRight), Shifted(kbRight)} + Typed("X"), "Xcd", 1},
        {"Shift+Left twice from the end, then Backspace", "abcd",
         Keys({kbEnd}) + std::vector{Shifted(kbLeft), Shifted(kbLeft), TEvent::Key(kbBack)}, "ab", 2},
        {"Shift+End from inside, then Del", "abcd",
         Keys({kbHome, kbRight}) + std::vector{Shifted(kbEnd)} + Keys({kbDel}), "a", 1},
        {"Shift+Home from the end, then typing", "abcd", Keys({kbEnd}) + std::vector{Shifted(kbHome)} + Typed("z"), "z",
         1},
        {"back over the anchor the selection turns", "abcd",
         Keys({kbHome, kbRight, kbRight}) + std::vector{Shifted(kbRight), Shifted(kbLeft), Shifted(kbLeft)} +
             Typed("-"),
         "a-cd", 2},
        {"a plain cursor key ends the selection", "abcd",
         Keys({kbHome}) + std::vector{Shifted(kbRight), Shifted(kbRight)} + Keys({kbRight}) + Typed("+"), "abc+d", 4},
        {"the whole text as offered, shrunk at the cursor's end", "abcd",
         std::vector{Shifted(kbLeft), TEvent::Key(kbBack)}, "d", 0},
    };
    for (const TEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.prefill);
        session.SendAll(c.keys);
        ASSERT_TRUE(Open());
        EXPECT_EQ(Controls.Input->Text(), c.text);
        EXPECT_EQ(Controls.Input->CursorPos(), c.cursor);
        session.Press(kbEsc);
    }
    // The selection as drawn: the two characters in the selection colour.
    Show("abcd");
    session.SendAll(Keys({kbHome, kbRight}) + std::vector{Shifted(kbRight), Shifted(kbRight)});
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Attr(C::kInputLeft + 1 + x, C::kInputRow) == 0x2F, x == 1 || x == 2) << x;
    session.Press(kbEsc);
}

TEST_F(ControlsTest, FieldShowsTheSelectionTheCursorAndScrolls) {
    Show("abc");
    // Selected text in the selection colour, the cursor after it.
    EXPECT_EQ(Field(), "abc" + std::string(17, ' '));
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Attr(C::kInputLeft + 1 + x, C::kInputRow), 0x2F) << x;
    EXPECT_EQ(Attr(C::kInputLeft + 4, C::kInputRow), 0x71);
    EXPECT_EQ(Attr(C::kInputLeft + 5, C::kInputRow), 0x1F);

    const std::string text = "abcdefghijklmnopqrstuvwxyz0123";
    session.SendAll(Typed(text));
    // The cursor stays in the field: the text scrolls, and an arrow shows
    // the part out of view on the left.
    EXPECT_EQ(session.Row(C::kInputRow)[C::kInputLeft], '\x11');
    EXPECT_EQ(Field(), text.substr(11) + " ");
    EXPECT_EQ(Controls.Input->FirstPos(), 11u);
    session.Press(kbHome);
    EXPECT_EQ(session.Row(C::kInputRow)[C::kInputLeft], ' ');
    EXPECT_EQ(Field(), text.substr(0, 20));
    EXPECT_EQ(session.Row(C::kInputRow)[C::kInputLeft + 21], '\x10');
    EXPECT_EQ(Attr(C::kInputLeft + 1, C::kInputRow), 0x71);
    // Deleting from the end brings the hidden part back rather than leaving
    // the field half empty.
    session.SendAll(Keys({kbEnd, kbBack, kbBack, kbBack, kbBack, kbBack}));
    EXPECT_EQ(Field(), text.substr(6, 19) + " ");
}

TEST_F(ControlsTest, ClickPlacesTheCursor) {
    Show("abcdef");
    session.Click({C::kInputLeft + 3, C::kInputRow});  // on the 'c'
    EXPECT_EQ(Controls.Input->CursorPos(), 2u);
    EXPECT_FALSE(Controls.Input->HasSelection());
    session.Send(Char('X'));
    EXPECT_EQ(Controls.Input->Text(), "abXcdef");
    // Past the text's end the cursor goes to the end.
    session.Click({C::kInputLeft + 18, C::kInputRow});
    EXPECT_EQ(Controls.Input->CursorPos(), 7u);
    // A click on the input line from another control focuses it.
    session.Press(kbTab);
    ASSERT_EQ(Focused(), Controls.Boxes);
    session.Click({C::kInputLeft + 1, C::kInputRow});
    EXPECT_EQ(Focused(), Controls.Input);
    EXPECT_EQ(Controls.Input->CursorPos(), 0u);
}

TEST_F(ControlsTest, PastedTextIsTextNeverAHotLetter) {
    Show("old");
    // Into the input line: it replaces the selection like typing, and its
    // letters are no hot keys.
    session.SendAll(Typed("ok nez", kbPasted));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Controls.Input->Text(), "ok nez");
    // With the check boxes focused, pasted letters press nothing; typed, the
    // same letter presses the button.
    session.Press(kbTab);
    ASSERT_EQ(Focused(), Controls.Boxes);
    session.SendAll(Typed("ekz", kbPasted));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Controls.Boxes->Value, 0u);
    session.Send(Char('k'));
    EXPECT_EQ(Controls.Result, cmOK);
    EXPECT_EQ(Controls.FinalText, "ok nez");
}

TEST_F(ControlsTest, TabAndShiftTabGoRoundTheControlsInOrder) {
    Show();
    EXPECT_EQ(Focused(), Controls.Input);
    const std::vector<TView*> order = {Controls.Boxes, Controls.Ok, Controls.Cancel, Controls.Input};
    for (TView* expected : order) {
        session.Press(kbTab);
        EXPECT_EQ(Focused(), expected);
    }
    for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
        session.Press(kbShiftTab);
        EXPECT_EQ(Focused(), *it);
    }
    session.Press(kbShiftTab);
    EXPECT_EQ(Focused(), Controls.Input);
    session.Press(kbShiftTab);
    EXPECT_EQ(Focused(), Controls.Cancel);
    // Enter presses the focused button.
    session.Press(kbEnter);
    EXPECT_EQ(Controls.Result, cmCancel);
}

TEST_F(ControlsTest, EnterPressesTheDefaultButtonAndEscCancels) {
    Show("wort");
    session.SendAll(Typed("e"));
    session.Press(kbEnter);
    EXPECT_EQ(Controls.Result, cmOK);
    EXPECT_EQ(Controls.FinalText, "e");
    Show("wort");
    session.Press(kbEsc);
    EXPECT_EQ(Controls.Result, cmCancel);
}

TEST_F(ControlsTest, HotLettersOfLabelsAndCheckBoxes) {
    Show();
    const int labelText = C::kLeft + 3;  // the label's "N"
    EXPECT_EQ(Attr(labelText + 1, C::kInputRow), 0x7F) << "lit while its line has the focus";
    EXPECT_EQ(Attr(labelText, C::kInputRow), 0x7E);
    // In the input line a letter is text, even a hot one.
    session.SendAll(Typed("nzk"));
    EXPECT_EQ(Controls.Input->Text(), "nzk");
    EXPECT_EQ(Controls.Boxes->Value, 0u);
    ASSERT_TRUE(Open());
    // Alt with a box's letter focuses the boxes and turns that one over.
    session.Press(kbAltZ, kbAltDown);
    EXPECT_EQ(Focused(), Controls.Boxes);
    EXPECT_EQ(Controls.Boxes->Value, 2u);
    EXPECT_EQ(Attr(labelText + 1, C::kInputRow), 0x70);
    // While the boxes have the focus a plain letter does too.
    session.Send(Char('e'));
    EXPECT_EQ(Controls.Boxes->Value, 3u);
    EXPECT_EQ(session.Row(C::kFirstBoxRow).substr(C::kLeft + 3, 9), " [X] Eins");
    EXPECT_EQ(session.Row(C::kFirstBoxRow + 1).substr(C::kLeft + 3, 9), " [X] Zwei");
    // The label's letter goes back to the input line, with Alt or alone.
    session.Send(Char('n'));
    EXPECT_EQ(Focused(), Controls.Input);
    session.Press(kbTab);
    session.Press(kbAltN, kbAltDown);
    EXPECT_EQ(Focused(), Controls.Input);
    EXPECT_EQ(Controls.Input->Text(), "nzk");
    session.Press(kbAltK, kbAltDown);
    EXPECT_EQ(Controls.Result, cmOK);
    EXPECT_EQ(Controls.FinalValue, 3u);
}

TEST_F(ControlsTest, SpaceAndClickToggleTheCurrentBox) {
    Show();
    session.Press(kbTab);
    session.Press(kbSpace);
    EXPECT_EQ(Controls.Boxes->Value, 1u);
    session.SendAll(Keys({kbDown, kbSpace}));
    EXPECT_EQ(Controls.Boxes->Value, 3u);
    EXPECT_EQ(Controls.Boxes->Current(), 1);
    session.SendAll(Keys({kbDown, kbSpace}));  // Down wraps round to the first
    EXPECT_EQ(Controls.Boxes->Value, 2u);
    // The current item in the focused colour, the others in the normal one.
    EXPECT_EQ(Attr(C::kLeft + 5, C::kFirstBoxRow), 0x3F);
    EXPECT_EQ(Attr(C::kLeft + 5, C::kFirstBoxRow + 1), 0x30);
    session.Click({C::kLeft + 10, C::kFirstBoxRow + 1});
    EXPECT_EQ(Controls.Boxes->Value, 0u);
    session.Click({C::kLeft + 10, C::kFirstBoxRow + 1});
    EXPECT_EQ(Controls.Boxes->Value, 2u);
    // A click from the input line focuses the boxes and toggles at once.
    session.Press(kbShiftTab);
    ASSERT_EQ(Focused(), Controls.Input);
    session.Click({C::kLeft + 10, C::kFirstBoxRow});
    EXPECT_EQ(Focused(), Controls.Boxes);
    EXPECT_EQ(Controls.Boxes->Value, 3u);
    // Space on a button presses it, not a box.
    session.Press(kbTab);
    session.Press(kbSpace);
    EXPECT_EQ(Controls.Result, cmOK);
    EXPECT_EQ(Controls.FinalValue, 3u);
}

}  // namespace
