/*
 * Checks how the POSIX layer reads names written by Windows rules: either slash, drive letters,
 * trailing dots and blanks, any letter case. The path tests hand LexicalFullPath a current
 * directory as text, while the lookup tests run FindEntry against a small tree on disk. Further
 * tests cover the program's own path, its environment and the code page 437 form of file names.
 * The current directory and the environment belong to the whole process, so a test that changes
 * the directory must put it back before it can return.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/kit/temp_folder.h"
#include "system/posix/posix_os.h"

namespace fs = std::filesystem;

namespace {

TEST(LexicalFullPath, ResolvesLikeTheWindowsFullPath) {
    const struct {
        // An empty full means that the path is refused, as for a drive letter or an empty path.
        // "1:x" stays a plain name because a digit is no drive letter.
        std::string path, cwd, full;
    } cases[] = {
        {"a/b", "/c", "/c/a/b"},
        {"TOOLS\\ZOK.COM", "/c/d", "/c/d/TOOLS/ZOK.COM"},
        {"/x/./y/../z", "/c", "/x/z"},
        {"\\x\\y", "/c", "/x/y"},
        {"//a//b", "/c", "/a/b"},
        {"..", "/c/d", "/c"},
        {"../../..", "/c", "/"},
        {".", "/c", "/c"},
        {"/", "/c", "/"},
        {"dir/", "/c", "/c/dir/"},
        {"FERNHOLD.DOC ", "/c", "/c/FERNHOLD.DOC"},
        {"name. . ", "/c", "/c/name"},
        {"a. /b", "/c", "/c/a. /b"},  // only the last component loses them
        {"dir/...", "/c", "/c/dir"},
        {"C:\\DOS\\X", "/c", ""},
        {"c:", "/c", ""},
        {"", "/c", ""},
        {"1:x", "/c", "/c/1:x"},
    };
    for (const auto& c : cases) EXPECT_EQ(LexicalFullPath(c.path, c.cwd), c.full) << c.path;
}

TEST(LexicalFullPath, KeepsLongPathsWhole) {
    std::string path;
    for (int i = 0; i < 40; ++i) path += "/component" + std::to_string(i);
    // Ten names of 11 characters and thirty of 12 make 470, well over the 260 of the classic
    // Windows path limit.
    ASSERT_GT(path.size(), 400u);
    EXPECT_EQ(LexicalFullPath(path, "/"), path);
}

// Each test gets a fresh tree: a file of five bytes, a nested folder and two links, one of them
// leading nowhere.
class FindEntryTree : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("TOOLS/ZOK.COM", "12345");
        fs::create_directories(dir.File("Doku/Sub"));
        fs::create_symlink(dir.File("TOOLS/ZOK.COM"), dir.File("link.com"));
        fs::create_symlink(dir.File("gone"), dir.File("dangling.com"));
    }
    TTempFolder dir;
    TPosixOs os;
};

TEST_F(FindEntryTree, FollowsTheWindowsNameRules) {
    const struct {
        std::string path;  // below the tree
        // Not found are paths ending in a slash and last components made of nothing but blanks or
        // dots, except "..", which keeps that as its name.
        bool found;
        // Empty where the folders are spelled as on disk. A difference in the last component shows
        // in name alone: "TOOLS/zok.com" leaves it empty, "tools/Zok.Com" does not.
        std::string name, storedPath;  // storedPath below the tree
        bool isDirectory;
    } cases[] = {
        {"TOOLS/ZOK.COM", true, "ZOK.COM", "", false},
        {"TOOLS\\ZOK.COM", true, "ZOK.COM", "", false},
        {"TOOLS/zok.com", true, "ZOK.COM", "", false},
        {"TOOLS/ZOK.COM .. ", true, "ZOK.COM", "", false},
        {"tools/Zok.Com", true, "ZOK.COM", "TOOLS/ZOK.COM", false},
        {"doku\\SUB", true, "Sub", "Doku/Sub", true},
        {"Doku", true, "Doku", "", true},
        {"DOKU", true, "Doku", "", true},
        {"Doku/Sub/..", true, "..", "", true},
        {"link.com", true, "link.com", "", false},
        {"dangling.com", false, "", "", false},
        {"DANGLING.COM", false, "", "", false},
        {"TOOLS/ZOK.COM/x", false, "", "", false},
        {"TOOLS/", false, "", "", false},
        {"TOOLS/MISSING", false, "", "", false},
        {"MISSING/ZOK.COM", false, "", "", false},
        {"Doku/...", false, "", "", false},
        {"Doku/ ", false, "", "", false},
    };
    for (const auto& c : cases) {
        TDirEntry entry;
        ASSERT_EQ(os.FindEntry(dir.File(c.path), entry), c.found) << c.path;
        if (!c.found) continue;
        EXPECT_EQ(entry.Name, c.name) << c.path;
        EXPECT_EQ(entry.StoredPath, c.storedPath.empty() ? "" : dir.File(c.storedPath)) << c.path;
        EXPECT_EQ(entry.IsDirectory, c.isDirectory) << c.path;
        EXPECT_EQ(entry.IsRegular, !c.isDirectory) << c.path;
        // The link reports the five bytes of its target, not a size of its own; folders report 0.
        EXPECT_EQ(entry.Size, c.isDirectory ? 0u : 5u) << c.path;
    }
}

TEST_F(FindEntryTree, RelativePathsStartAtTheCurrentDirectory) {
    // Between here and the restore stand EXPECT checks alone, since a failed ASSERT would return
    // at once and leave later tests in this folder.
    const fs::path saved = fs::current_path();
    fs::current_path(dir.File("TOOLS"));
    TDirEntry entry;
    EXPECT_TRUE(os.FindEntry("zok.com ", entry));
    EXPECT_EQ(entry.Name, "ZOK.COM");
    EXPECT_TRUE(os.FindEntry("..\\doku", entry));
    EXPECT_EQ(entry.Name, "Doku");
    EXPECT_EQ(os.CurrentDirectory(), dir.File("TOOLS"));
    // TOOLS holds no "a", so a full path is formed without the file having to exist.
    EXPECT_EQ(os.FullPath("a\\b."), dir.File("TOOLS/a/b"));
    fs::current_path(saved);
}

TEST(FindEntry, NoDriveAndNoRootExist) {
    TPosixOs os;
    TDirEntry entry;
    for (const char* path : {"C:\\DOS\\X", "C:\\", "C:", "/", "", " "}) EXPECT_FALSE(os.FindEntry(path, entry)) << path;
}

TEST(ModulePath, NamesTheProgramFileFromAnyDirectory) {
    TPosixOs os;
    TTempFolder dir;
    const fs::path saved = fs::current_path();
    fs::current_path(dir.Path());
    const std::string module = os.ModulePath();
    // Restored before the ASSERT below, which may leave the test early.
    fs::current_path(saved);
    ASSERT_FALSE(module.empty());
    EXPECT_EQ(module[0], '/');
    EXPECT_TRUE(fs::is_regular_file(module));
    // The name of the test binary itself, so renaming the build target means changing it here.
    EXPECT_EQ(fs::path(module).filename(), "posix_os_test");
}

TEST(EnvironmentStrings, HoldTheProcessEnvironment) {
    ::setenv("TAVRIN_PROBE", "a=b;c", 1);
    TPosixOs os;
    const auto env = os.EnvironmentStrings();
    // The value holds a '=' of its own, so an entry's name ends at its first '='.
    EXPECT_NE(std::find(env.begin(), env.end(), "TAVRIN_PROBE=a=b;c"), env.end());
    ::unsetenv("TAVRIN_PROBE");
}

}  // namespace

// A folder named in Latin-1 ("lat1_Größe" written by a Latin-1 locale) is
// shown with its umlauts there, and UTF-8 names as before elsewhere.
TEST(DisplayName, FollowsTheLocalesCharacterSet) {
    struct Case {
        const char* name;
        bool latin1;
        const char* shown;  // code page 437
    };
    // The small o umlaut is F6 in Latin-1 and C3 B6 in UTF-8, and both must become 94. Literals
    // are broken before an "e" because a hex escape would take that letter as another digit.
    const Case cases[] = {
        {"lat1_Gr\xF6\xDF"
         "e",
         true,
         "lat1_Gr\x94\xE1"
         "e"},
        {"\xC4\xD6\xDC\xE4\xFC", true, "\x8E\x99\x9A\x84\x81"},
        {"x\xA4y", true, "x?y"},  // a character code page 437 lacks
        {"Gr\xC3\xB6\xC3\x9F"
         "e",
         false,
         "Gr\x94\xE1"
         "e"},
        {"plain", true, "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayNameFor(c.name, c.latin1), c.shown) << c.name;

    const char* saved = std::getenv("LC_ALL");
    // Copied, because setenv may invalidate the text getenv points to; afterwards saved serves
    // just to tell whether the variable was set.
    const std::string old = saved ? saved : "";
    ::setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_FALSE(LocaleIsLatin1());
    // A Latin-1 locale of the test's own (the machine may have none).
    TTempFolder locales;
    const std::string make =
        "localedef -i de_DE -f ISO-8859-1 " + locales.Path().string() + "/de_DE.ISO-8859-1 >/dev/null 2>&1";
    // Where localedef is missing or fails, the Latin-1 half is passed over and the test can still
    // succeed.
    if (std::system(make.c_str()) == 0) {
        ::setenv("LOCPATH", locales.Path().c_str(), 1);
        ::setenv("LC_ALL", "de_DE.ISO-8859-1", 1);
        EXPECT_TRUE(LocaleIsLatin1());
        ::unsetenv("LOCPATH");
    }
    if (saved) ::setenv("LC_ALL", old.c_str(), 1);
    else ::unsetenv("LC_ALL");
}
