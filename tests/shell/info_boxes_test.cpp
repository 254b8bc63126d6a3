// The shell's information boxes: their texts, and their rows as the box's
// 47 x 6 text area shows them on an 80 x 25 screen.
#include "shell/info_boxes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "app/headless_session.h"
#include "support/golden_screen.h"
#include "support/test_app.h"

namespace {

// Set behind show() on the application's side and read by the test body. It lives at namespace
// scope, so the function handed to RunOnApp needs no reference to a local of the test.
std::atomic<bool> boxClosed{false};

// The box stands at column 14, row 7; its text area at column 17, row 9.
constexpr int kBoxLeft = 14, kBoxTop = 7;

// One box to check: name becomes the suffix of the test's name, show opens the box, and box holds
// the expected rows from its top left corner. Of the eleven rows, 0 and 10 are the frame, 1 is
// blank, 2 to 7 are the text area, and 8 and 9 are the button with its shadow.
struct TBoxCase {
    const char* name;
    void (*show)();
    TGoldenRows box;  // the whole box, 52 x 11
};

class InfoBoxRows : public ::testing::TestWithParam<TBoxCase> {};

// Runs once per TBoxCase. The box is modal: show() returns when the box is closed, whereas
// RunOnApp comes back while it is still open, which leaves the test free to look at the screen and
// then press a key.
TEST_P(InfoBoxRows, ShowsTheSixRowsOfAnInformationBox) {
    THeadlessSession s(TestApp());
    // The flag outlives a single case and the one before leaves it true; without this reset the
    // assertion below would fail from the second box on.
    boxClosed = false;
    // The function pointer is copied into the closure, so the call doesn't go through the test
    // object.
    RunOnApp(s, [show = GetParam().show] {
        show();
        boxClosed = true;
    });
    // An ASSERT, because with the box already gone the screen comparison and the Enter key would
    // say nothing about it.
    ASSERT_FALSE(boxClosed);
    EXPECT_TRUE(ScreenShows(s, {kBoxLeft, kBoxTop}, GetParam().box));
    // Enter answers the OK button, show() returns and the flag is set by the time Press is done.
    s.Press(kbEnter);
    EXPECT_TRUE(boxClosed);
}

// Text lines are centred in the 47 columns, an odd blank going to the right: "Speicherplatz:" has
// 14 characters, (47 - 14) / 2 gives 16, and with the area 3 columns inside the box it starts at
// column 19 of its row. The free memory box expects one exact figure, so the amount reported to it
// has to be the same on every machine. The lambda turns name into the test's suffix, which
// googletest wants unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Boxes, InfoBoxRows,
                         ::testing::Values(TBoxCase{"About",
                                                    ShowAbout,
                                                    {
                                                        "╔═[■]══════════════ Information ═══════════════════╗",
                                                        "║                                                  ║",
                                                        "║          Tavrin - SAA Benutzeroberfläche         ║",
                                                        "║     für die Antivirenprogramme und Tools von     ║",
                                                        "║                      Halvorn                     ║",
                                                        "║                                                  ║",
                                                        "║   Bei Fragen lesen Sie bitte die Kurzanleitung   ║",
                                                        "║                    TAVRIN.TXT!                   ║",
                                                        "║                       OK    ▄                    ║",
                                                        "║                     ▀▀▀▀▀▀▀▀▀                    ║",
                                                        "╚══════════════════════════════════════════════════╝",
                                                    }},
                                           TBoxCase{"Copyright",
                                                    ShowCopyright,
                                                    {
                                                        "╔═[■]══════════════ Information ═══════════════════╗",
                                                        "║                                                  ║",
                                                        "║                                                  ║",
                                                        "║             Tavrin/Win32 - Dez. 2025             ║",
                                                        "║                                                  ║",
                                                        "║            Copyright (C) 2025 Halvorn            ║",
                                                        "║         Programmiert von Halvorn Software        ║",
                                                        "║                                                  ║",
                                                        "║                       OK    ▄                    ║",
                                                        "║                     ▀▀▀▀▀▀▀▀▀                    ║",
                                                        "╚══════════════════════════════════════════════════╝",
                                                    }},
                                           TBoxCase{"FreeMemory",
                                                    ShowFreeMemory,
                                                    {
                                                        "╔═[■]══════════════ Information ═══════════════════╗",
                                                        "║                                                  ║",
                                                        "║                  Speicherplatz:                  ║",
                                                        "║    Sie haben noch maximal 2.030.043.136 Bytes    ║",
                                                        "║       Arbeitsspeicher zur freien Verfügung.      ║",
                                                        "║                                                  ║",
                                                        "║                                                  ║",
                                                        "║                                                  ║",
                                                        "║                       OK    ▄                    ║",
                                                        "║                     ▀▀▀▀▀▀▀▀▀                    ║",
                                                        "╚══════════════════════════════════════════════════╝",
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InfoBoxTexts, WebAddressDoesNotAppearInTheBox) {
    THeadlessSession s(TestApp());
    RunOnApp(s, ShowCopyright);
    EXPECT_EQ(s.Text().find("halvorn.example"), std::string::npos);
    EXPECT_NE(s.Text().find("Tavrin/Win32 - Dez. 2025"), std::string::npos);
    // Closes the box, so that ShowCopyright can return before the session is destroyed at the end
    // of the test.
    s.Press(kbEsc);
}

}  // namespace
