/*
 * Checks the length limit of the program name, the program path recorded at start-up, and path
 * expansion. Each path test fills a TStubOs with answers, installs it through TInstalledOs and
 * then calls the code. The installer is declared after the stub, so it is destroyed first and the
 * stub is never left installed once gone.
 */
#include "util/program_identity.h"

#include <gtest/gtest.h>

#include "support/stub_os.h"
#include "util/expand_path.h"

namespace {

TEST(ProgName, KeepsAtMostSixteenCharacters) {
    ProgName = "Tavrin";
    ProgName += "/Win32";
    EXPECT_EQ(ProgName.Str(), "Tavrin/Win32");

    TShortString<16> name = ProgName;

    // 12 characters are taken, so only "/and" of the addition fits.
    name += "/and/more/text";
    EXPECT_EQ(name.Str(), "Tavrin/Win32/and");
    name = "ABCDEFGHIJKLMNOPQRST";
    EXPECT_EQ(name.Str(), "ABCDEFGHIJKLMNOP");
    name = "";
    EXPECT_TRUE(name.empty());
}

TEST(InitUtilities, RecordsTheExpandedProgramFileNotTheCurrentDirectory) {
    TStubOs os;
    os.Module = "/opt/tavrin/bin/../bin/tavrin";
    // Resolves the module's path and nothing else, so a result built from the current directory
    // would come out empty.
    os.FullPathOf = [](const std::string& p) {
        return p == "/opt/tavrin/bin/../bin/tavrin" ? "/opt/tavrin/bin/tavrin" : "";
    };
    os.Cwd = "/home/user";
    TInstalledOs installed(os);
    InitUtilities();
    EXPECT_EQ(ProgPath, "/opt/tavrin/bin/tavrin");
}

TEST(InitUtilities, LeavesTheProgramPathEmptyWhenThePlatformCannotTell) {
    TStubOs os;
    os.Module = "";
    os.Cwd = "/home/user";
    TInstalledOs installed(os);
    InitUtilities();
    EXPECT_EQ(ProgPath, "");
}

TEST(ExpandPath, FollowsThePlatformAndKeepsAFinalDot) {
    TStubOs os;
    os.Cwd = "/work/dir";
    // A resolver with the Windows habit of dropping a final dot, failing on "?".
    os.FullPathOf = [](const std::string& p) -> std::string {
        if (p == "?") return "";
        std::string full = p[0] == '/' ? p : "/work/dir/" + p;
        while (full.size() > 1 && full.back() == '.') full.pop_back();
        // Tests p, not full: dropping the dots has turned both "." and ".." into "/work/dir/".
        if (p == ".") return "/work/dir";
        if (p == "..") return "/work";
        return full;
    };
    TInstalledOs installed(os);
    // The resolver returns "/work/dir/NAME" for "NAME." and "NAME..." alike; ExpandPath must put
    // back a single dot.
    const struct {
        std::string in, out;
    } cases[] = {
        {"", "/work/dir"},
        {"?", "?"},  // unresolvable: unchanged
        {"NAME.DOC", "/work/dir/NAME.DOC"},
        {"NAME.", "/work/dir/NAME."},
        {"NAME...", "/work/dir/NAME."},
        {".", "/work/dir"},
        {"..", "/work"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandPath(c.in), c.out) << c.in;
}

}  // namespace
