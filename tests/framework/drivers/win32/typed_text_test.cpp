// Text typed in the Windows console reaches an input line as code page 437:
// the console's key records through the console input decoder into a dialog
// on the headless driver. A character the code page lacks is not taken, and
// the key commands (Ctrl-F, Ctrl-L, Ctrl-G, Ctrl-Y) come out as the keys the
// controls and document windows act on.
#include <gtest/gtest.h>

#include <vector>

#include "app/headless_session.h"
#include "drivers/win32/console_input_decoder.h"
#include "support/controls_dialog.h"

namespace {

constexpr std::uint32_t kShift = kConShift, kCtrl = kConLeftCtrl, kAltGr = kConRightAlt | kConLeftCtrl;

TConsoleKeyRecord Key(std::uint16_t vk, std::uint16_t scan, char16_t ch, std::uint32_t state = 0, bool down = true) {
    TConsoleKeyRecord r;
    r.KeyDown = down;
    r.VirtualKey = vk;
    r.ScanCode = scan;
    r.Char = ch;
    r.ControlKeyState = state;
    return r;
}

std::vector<TEvent> Decoded(const std::vector<TConsoleKeyRecord>& records) {
    TConsoleInputDecoder decoder;
    std::vector<TEvent> events;
    for (const TConsoleKeyRecord& r : records) {
        TEvent e;
        if (decoder.DecodeKey(r, e)) events.push_back(e);
    }
    return events;
}

TEST(ConsoleTypedText, ReachesTheInputLineAsCodePage437) {
    THeadlessSession session{TestApp()};
    Controls.Prefill = "";
    ShowControls(session);
    ASSERT_NE(Controls.Input, nullptr);
    // "Grö", its key releases, "ße", AltGr+E (the euro sign, which the code
    // page lacks), AltGr+Q ('@' on a German keyboard), a character composed
    // with Alt and the keypad digits 1 4 2 (given with Alt's release).
    session.SendAll(Decoded({
        Key('G', 0x22, u'G', kShift),
        Key('G', 0x22, u'G', kShift, false),
        Key('R', 0x13, u'r'),
        Key(0xC0, 0x27, u'\u00F6'),
        Key(0xC0, 0x27, u'\u00F6', 0, false),
        Key(0xDB, 0x0C, u'\u00DF'),
        Key('E', 0x12, u'e'),
        Key('E', 0x12, u'\u20AC', kAltGr),
        Key('Q', 0x10, u'@', kAltGr),
        Key(0x12, 0x38, 0, kConLeftAlt),
        Key(0x61, 0x4F, 0, kConLeftAlt | kConNumLock),
        Key(0x61, 0x4F, 0, kConLeftAlt | kConNumLock, false),
        Key(0x64, 0x4B, 0, kConLeftAlt | kConNumLock),
        Key(0x64, 0x4B, 0, kConLeftAlt | kConNumLock, false),
        Key(0x62, 0x50, 0, kConLeftAlt | kConNumLock),
        Key(0x62, 0x50, 0, kConLeftAlt | kConNumLock, false),
        Key(0x12, 0x38, u'\u00C4', 0, false),
    }));
    EXPECT_EQ(Controls.Input->Text(),
              "Gr\x94\xE1"
              "e@\x8E");
    // Ctrl-Y empties the line.
    session.SendAll(Decoded({Key('Y', 0x15, 0x19, kCtrl)}));
    EXPECT_EQ(Controls.Input->Text(), "");
    session.SendAll(Decoded({Key(0x1B, 0x01, 0x1B)}));
    EXPECT_EQ(Controls.Result, cmCancel);
}

TEST(ConsoleTypedText, CtrlLettersAreTheCommandKeys) {
    const std::pair<TConsoleKeyRecord, TKeyCode> keys[] = {
        {Key('F', 0x21, 0x06, kCtrl), kbCtrlF},
        {Key('L', 0x26, 0x0C, kCtrl), kbCtrlL},
        {Key('G', 0x22, 0x07, kCtrl), kbCtrlG},
        {Key('Y', 0x15, 0x19, kCtrl), kbCtrlY},
    };
    for (const auto& [record, code] : keys) {
        const std::vector<TEvent> events = Decoded({record});
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].KeyDown.KeyCode, code);
        EXPECT_EQ(events[0].KeyDown.TypedChar(), 0) << "a command key types nothing";
    }
}

}  // namespace
