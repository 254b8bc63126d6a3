// Text typed in a terminal reaches an input line as code page 437: UTF-8
// bytes through the terminal input decoder into a dialog on the headless
// driver. A character the code page lacks is not taken, and a bracketed
// paste arrives as text: its line breaks and letters press nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_session.h"
#include "drivers/posix/input/input_decoder.h"
#include "support/controls_dialog.h"

namespace {

std::vector<TEvent> Decoded(const std::string& bytes) {
    TInputDecoder decoder;
    decoder.Feed(bytes);
    decoder.TimeOut();
    std::vector<TEvent> events;
    TEvent e;
    while (decoder.Next(e)) events.push_back(e);
    return events;
}

class TerminalTypedText : public ::testing::Test {
protected:
    void SetUp() override {
        Controls.Prefill = "";
        ShowControls(session);
        ASSERT_NE(Controls.Input, nullptr);
    }
    THeadlessSession session{TestApp()};
};

TEST_F(TerminalTypedText, Utf8BecomesCodePage437) {
    // "Größe", the euro sign (not in the code page), "Ä≡".
    session.SendAll(
        Decoded("Gr\xc3\xb6\xc3\x9f"
                "e\xe2\x82\xac\xc3\x84\xe2\x89\xa1"));
    EXPECT_EQ(Controls.Input->Text(),
              "Gr\x94\xE1"
              "e\x8E\xF0");
    // The screen shows the code page 437 bytes.
    EXPECT_EQ(session.Row(TControlsDialog::kInputRow).substr(TControlsDialog::kInputLeft + 1, 7),
              "Gr\x94\xE1"
              "e\x8E\xF0");
    // Ctrl-Y, as the terminal sends it, empties the line.
    session.SendAll(Decoded("\x19"));
    EXPECT_EQ(Controls.Input->Text(), "");
}

TEST_F(TerminalTypedText, BracketedPasteIsInsertedAsText) {
    session.SendAll(Decoded("\x1b[200~ok\r\nZw\xc3\xa4i\x1b[201~"));
    EXPECT_EQ(Controls.Result, -1) << "the pasted line break pressed no button";
    EXPECT_EQ(Controls.Input->Text(), "ok Zw\x84i");
    EXPECT_EQ(Controls.Boxes->Value, 0u);
    session.SendAll(Decoded("\r"));
    EXPECT_EQ(Controls.Result, cmOK);
    EXPECT_EQ(Controls.FinalText, "ok Zw\x84i");
}

}  // namespace
