// The terminfo reader: held against the terminfo library for every terminal
// type this machine has, capability by capability (the extended ones the
// driver asks for included); where it looks; and entries that are broken.
#include "drivers/posix/terminfo/terminfo_entry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drivers/posix/input/terminfo_keys.h"
#include "support/kit/temp_folder.h"
#include "support/pty_fixture.h"

// Last: their capability macros must not meet any other header.
#include <curses.h>
#include <term.h>
#undef columns
#undef lines

namespace {

namespace fs = std::filesystem;

// The file of an installed entry, found as the library's search would.
std::string InstalledEntry(const std::string& term) {
    for (const char* dir : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
        const fs::path path = fs::path(dir) / term.substr(0, 1) / term;
        if (fs::exists(path)) return path.string();
    }
    return {};
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string LibraryString(const char* name) {
    const char* s = tigetstr(name);
    return s == nullptr || s == reinterpret_cast<const char*>(-1) ? std::string() : std::string(s);
}

// The extended capabilities the driver asks for: the modified keys.
std::vector<std::string> ExtendedNames() {
    std::vector<std::string> names;
    for (const char* key : {"UP", "DN", "LFT", "RIT", "HOM", "END", "PRV", "NXT", "DC", "IC"})
        for (const char* mod : {"", "2", "3", "4", "5", "6", "7"}) names.push_back(std::string("k") + key + mod);
    return names;
}

TEST(TerminfoFile, ReadsEveryInstalledTypeAsTheLibraryDoes) {
    const char* types[] = {"xterm",
                           "xterm-256color",
                           "xterm-mono",
                           "screen",
                           "screen-256color",
                           "tmux",
                           "tmux-256color",
                           "linux",
                           "vt100",
                           "vt220",
                           "vt52",
                           "rxvt",
                           "rxvt-unicode",
                           "rxvt-unicode-256color",
                           "ansi",
                           "dumb",
                           "cygwin",
                           "Eterm",
                           "putty",
                           "st-256color",
                           "konsole",
                           "gnome-256color",
                           "sun",
                           "cons25",
                           "hurd"};
    int compared = 0;
    for (const char* type : types) {
        if (InstalledEntry(type).empty()) continue;
        SCOPED_TRACE(type);
        ++compared;
        TTerminfoEntry entry;
        ASSERT_EQ(entry.Load(type), TTerminfoEntry::TFound::Yes);
        use_env(FALSE);  // the entry's own lines and columns, not the window's
        int status = 0;
        ASSERT_EQ(setupterm(type, -1, &status), OK);
        for (int i = 0; boolnames[i]; ++i)
            EXPECT_EQ(entry.Flag(boolnames[i]), tigetflag(boolnames[i]) > 0) << boolnames[i];
        for (int i = 0; numnames[i]; ++i)
            EXPECT_EQ(entry.Number(numnames[i]), std::max(tigetnum(numnames[i]), -1)) << numnames[i];
        for (int i = 0; strnames[i]; ++i)
            EXPECT_EQ(entry.String(strnames[i]), LibraryString(strnames[i])) << strnames[i];
        for (const std::string& name : ExtendedNames())
            EXPECT_EQ(entry.String(name.c_str()), LibraryString(name.c_str())) << name;
        EXPECT_EQ(entry.String("no-such-capability"), "");
        EXPECT_EQ(entry.Number("no-such-capability"), -1);
        del_curterm(cur_term);
    }
    EXPECT_GE(compared, 3) << "too few terminal types installed to compare";
}

// An entry of our own (tests/data/terminfo, compiled from tavrin-seed.ti with
// tic -x) with extended flags, numbers and strings of every kind.
TEST(TerminfoFile, ExtendedCapabilitiesOfEveryKind) {
    const char* data = std::getenv("TAVRIN_TEST_DATA");
    ASSERT_NE(data, nullptr);
    TEnvVariable terminfo("TERMINFO", (std::string(data) + "/terminfo").c_str());
    TTerminfoEntry entry;
    ASSERT_EQ(entry.Load("tavrin-seed"), TTerminfoEntry::TFound::Yes);
    EXPECT_TRUE(entry.Flag("XT"));
    EXPECT_EQ(entry.Number("RGB"), 8);
    EXPECT_EQ(entry.Number("colors"), 256);
    EXPECT_EQ(entry.Number("pairs"), 65536);  // a number only the 32-bit format holds
    EXPECT_EQ(entry.String("kUP5"), "\x1b[1;5A");
    EXPECT_EQ(entry.String("kDC3"), "\x1b[3;3~");
    EXPECT_EQ(entry.String("Ms"), "\x1b]52;%p1%s;%p2%s\a");
    EXPECT_EQ(entry.String("cup"), "\x1b[%i%p1%d;%p2%dH");
    EXPECT_EQ(entry.String("kUP3"), "");
    use_env(FALSE);
    int status = 0;
    ASSERT_EQ(setupterm("tavrin-seed", -1, &status), OK);
    for (int i = 0; strnames[i]; ++i) EXPECT_EQ(entry.String(strnames[i]), LibraryString(strnames[i])) << strnames[i];
    del_curterm(cur_term);
}

// Where the entry is looked for, in order, and how a folder holds it.
TEST(TerminfoFile, LooksWhereTheLibraryLooks) {
    const std::string xterm = InstalledEntry("xterm");
    ASSERT_FALSE(xterm.empty());
    const std::string bytes = ReadFile(xterm);
    TTempFolder dir("tavrin-terminfo-");
    const auto put = [&](const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    };
    put(dir / "own/x/my-term");      // by first letter
    put(dir / "hex/6d/my-hexterm");  // by the letter's code
    put(dir / "home/.terminfo/h/home-term");
    put(dir / "list/l/listed-term");
    TEnvVariable home("HOME", (dir / "home").c_str());
    TTerminfoEntry entry;
    {
        TEnvVariable terminfo("TERMINFO", (dir / "own").c_str());
        EXPECT_EQ(entry.Load("my-term"), TTerminfoEntry::TFound::Unknown);  // x/ holds it, m/ is looked in
        EXPECT_EQ(entry.Load("xterm"), TTerminfoEntry::TFound::Yes);        // the system's after it
    }
    fs::rename(dir / "own/x", dir / "own/m");
    {
        TEnvVariable terminfo("TERMINFO", (dir / "own").c_str());
        EXPECT_EQ(entry.Load("my-term"), TTerminfoEntry::TFound::Yes);
        EXPECT_FALSE(entry.String("cup").empty());
    }
    {
        TEnvVariable terminfo("TERMINFO", (dir / "hex").c_str());
        EXPECT_EQ(entry.Load("my-hexterm"), TTerminfoEntry::TFound::Yes);
    }
    EXPECT_EQ(entry.Load("home-term"), TTerminfoEntry::TFound::Yes);
    {
        TEnvVariable dirs("TERMINFO_DIRS", (dir / "list").c_str());
        EXPECT_EQ(entry.Load("listed-term"), TTerminfoEntry::TFound::Yes);
        EXPECT_EQ(entry.Load("xterm"), TTerminfoEntry::TFound::Yes);  // the system's come last anyway
    }
    {
        TEnvVariable terminfo("TERMINFO", "/first");
        TEnvVariable dirs("TERMINFO_DIRS", "/a::/b");  // an empty one stands for the system's
        const std::vector<std::string> folders = TTerminfoEntry::SearchFolders();
        const std::vector<std::string> expected = {"/first",
                                                   (dir / "home/.terminfo").string(),
                                                   "/a",
                                                   "/etc/terminfo",
                                                   "/lib/terminfo",
                                                   "/usr/share/terminfo",
                                                   "/b",
                                                   "/etc/terminfo",
                                                   "/lib/terminfo",
                                                   "/usr/share/terminfo"};
        EXPECT_EQ(folders, expected);
    }
    EXPECT_EQ(entry.LoadFrom("xterm", {(dir / "none").string()}), TTerminfoEntry::TFound::NoDatabase);
    EXPECT_EQ(entry.LoadFrom("xterm", {(dir / "none").string(), (dir / "list").string()}),
              TTerminfoEntry::TFound::Unknown);
}

// A TERM that would name a path is no terminal type.
TEST(TerminfoFile, NamesThatArePathsAreNoTypes) {
    TTerminfoEntry entry;
    for (const std::string& term :
         {std::string(), std::string("../x/xterm"), std::string("x/../../xterm"), std::string("/lib/terminfo/x/xterm"),
          std::string("."), std::string(".."), std::string(200, 'x')})
        EXPECT_EQ(entry.Load(term), TTerminfoEntry::TFound::Unknown) << term;
}

// A broken entry is refused, or read as far as it holds together; nothing is
// read from outside it (the sanitizers watch).
TEST(TerminfoFile, BrokenEntriesAreRefusedOrReadSafely) {
    const std::string xterm =
        ReadFile(InstalledEntry("xterm-256color").empty() ? InstalledEntry("xterm") : InstalledEntry("xterm-256color"));
    ASSERT_GT(xterm.size(), 100u);
    TTerminfoEntry entry;
    ASSERT_TRUE(entry.Parse(xterm));
    const std::string cup = entry.String("cup");
    EXPECT_FALSE(cup.empty());
    for (std::size_t n = 0; n < xterm.size(); ++n) {
        const bool ok = entry.Parse(std::string_view(xterm).substr(0, n));
        // Only a cut in the extended part is taken.
        if (ok) {
            EXPECT_EQ(entry.String("cup"), cup) << n;
        }
        entry.String("kUP5");
        entry.Number("colors");
    }
    std::string badMagic = xterm;
    badMagic[0] = 'x';
    EXPECT_FALSE(entry.Parse(badMagic));
    // Offsets and counts out of range.
    for (std::size_t at = 2; at < 12; ++at) {
        std::string broken = xterm;
        broken[at] = char(0xFF);
        broken[at + 1] = char(0x7F);
        entry.Parse(broken);
        entry.String("cup");
        entry.String("kUP5");
    }
}

}  // namespace
