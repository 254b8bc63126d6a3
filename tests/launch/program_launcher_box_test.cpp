// The launcher inside a running application: a program that is found
// nowhere gives its box and leaves the desktop as it was.
#include <gtest/gtest.h>

#include "app/headless_session.h"
#include "launch/program_launcher.h"
#include "support/recording_os.h"
#include "support/test_app.h"
#include "util/program_identity.h"

namespace {

bool ScreenHolds(THeadlessSession& s, const std::string& text) { return s.Text().find(text) != std::string::npos; }

TEST(LauncherBox, AMissingProgramGivesItsBoxAndTouchesNoConsole) {
    TRecordingOs os;
    TInstalledOs installed(os);
    ProgPath = "C:\\SHELL\\TAVRIN.EXE";
    {
        THeadlessSession s(TestApp());
        RunOnApp(s, [] { RunProgram("tools\\m\x81ll.com /x", ""); });
        EXPECT_TRUE(ScreenHolds(s, "Achtung:"));
        EXPECT_TRUE(ScreenHolds(s, "Programm TOOLS\\M\x9ALL.COM existiert nicht!"));
        EXPECT_TRUE(ScreenHolds(s, "Bitte Pfadeinstellung kontrollieren!"));
        EXPECT_TRUE(ScreenHolds(s, "Error"));
        s.Press(kbEnter);
        EXPECT_FALSE(ScreenHolds(s, "existiert nicht"));
        EXPECT_EQ(s.Driver().SuspendCount(), 0);
        EXPECT_EQ(s.Driver().ConsoleText(), "");
        EXPECT_TRUE(os.Runs.empty());
    }
}

}  // namespace
