// The program search over a real directory tree, through the POSIX
// services with a controlled environment and program path.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "launch/program_search.h"
#include "support/kit/temp_folder.h"
#include "support/kit/test_os.h"
#include "system/posix/posix_os.h"
#include "util/program_identity.h"

namespace fs = std::filesystem;

namespace {

// The POSIX services with the environment a test gives.
class TEnvOs : public TPosixOs {
public:
    // Entries have the form NAME=value; a test may change them between searches.
    std::vector<std::string> Env;
    std::vector<std::string> EnvironmentStrings() override { return Env; }
};

// A temporary tree, the current directory inside it, and the shell's
// program file in one of its directories. '@' in texts stands for the root.
class SearchTree : public ::testing::Test {
protected:
    // Builds the tree on disk and makes "cwd" the process's current directory, because the search
    // looks at the real one. "none" stays empty and serves as the parent of directories that do
    // not exist.
    void SetUp() override {
        folder_.emplace("tavrin-search-");
        root = folder_->Path().string();
        for (const char* dir : {"cwd", "prog", "path1", "path2", "none"}) fs::create_directory(root + "/" + dir);
        // Taken before the change below, so that TearDown can bring the process back.
        savedCwd = fs::current_path();
        fs::current_path(root + "/cwd");
        UseProgramDir("prog");
    }
    void TearDown() override {
        // Leaves the tree before it is deleted, so the process does not stay in a directory that
        // is gone.
        fs::current_path(savedCwd);
        folder_.reset();
    }

    // The root is known only at run time, so the tables write "@/path1" and get the full path
    // here.
    std::string At(const std::string& text) const {
        std::string out;
        for (char c : text) out += c == '@' ? root : std::string(1, c);
        return out;
    }
    // "a/b" a file, "a/b/" a directory, "a/b->target" a symbolic link.
    void Create(const std::string& item) {
        // Without an arrow this is npos, and the substr below then takes the whole item.
        const std::size_t arrow = item.find("->");
        const std::string path = root + "/" + item.substr(0, arrow);
        fs::create_directories(fs::path(path).parent_path());
        if (arrow != std::string::npos) {
            // The target does not have to exist: "path1/X.EXE->@/gone" makes a dangling link.
            fs::create_symlink(At(item.substr(arrow + 2)), path);
        } else if (item.back() == '/') {
            fs::create_directories(path);
        } else {
            std::ofstream(path) << "x";
        }
    }
    // Creates the program file as well as setting its path, so the directory exists on disk. A
    // later call moves the program directory, as the case with ';' and a quote in its name does.
    void UseProgramDir(const std::string& dir) {
        Create(dir + "/tavrin");
        ProgPath = root + "/" + dir + "/tavrin";
    }

    TEnvOs os;
    TInstalledOs installed{os};
    // Made anew by each SetUp: the table test starts each case afresh.
    std::optional<TTempFolder> folder_;
    std::string root;
    fs::path savedCwd;
};

// One search: the files and the environment are written in the notation of Create and At, and the
// directory of the program file is "prog" unless a case names another.
struct TreeCase {
    const char* title;
    std::vector<std::string> files;
    std::vector<std::string> env;
    std::string name;
    std::string found;  // below the root; "" when nothing is found
    std::string progDir = "prog";
};

// The order is current directory, program's directory, PATH, windir, NWDOSCFG, whatever order the
// environment lists them in. PATH is split at ':' and windir at ';', but not inside quotes. A name
// with a directory part is tried below each place too. Letter case is ignored in the match and the
// stored spelling is returned; a trailing blank is dropped.
TEST_F(SearchTree, FindsTheFirstPlaceInOrder) {
    const TreeCase cases[] = {
        {"current directory before the program's",
         {"cwd/KALMOOR.EXE", "prog/KALMOOR.EXE"},
         {"PATH=@/path1"},
         "KALMOOR.EXE",
         "cwd/KALMOOR.EXE"},
        {"program's directory before PATH",
         {"prog/KALMOOR.EXE", "path1/KALMOOR.EXE"},
         {"PATH=@/path1"},
         "KALMOOR.EXE",
         "prog/KALMOOR.EXE"},
        {"PATH from left to right", {"path1/X.EXE", "path2/X.EXE"}, {"PATH=@/path2:@/path1"}, "X.EXE", "path2/X.EXE"},
        {"directory part in the current directory",
         {"cwd/TOOLS/ZOK.COM", "prog/TOOLS/ZOK.COM"},
         {},
         "TOOLS\\ZOK.COM",
         "cwd/TOOLS/ZOK.COM"},
        {"directory part below the program's directory",
         {"prog/TOOLS/ZOK.COM", "path1/TOOLS/ZOK.COM"},
         {"PATH=@/path1"},
         "TOOLS\\ZOK.COM",
         "prog/TOOLS/ZOK.COM"},
        {"directory part below a PATH directory",
         {"path1/TOOLS/ZOK.COM", "path2/ZOK.COM"},
         {"PATH=@/path2:@/path1"},
         "TOOLS\\ZOK.COM",
         "path1/TOOLS/ZOK.COM"},
        {"PATH unset", {"prog/KALMOOR.EXE"}, {}, "KALMOOR.EXE", "prog/KALMOOR.EXE"},
        {"PATH unset, found nowhere", {"path1/KALMOOR.EXE"}, {}, "KALMOOR.EXE", ""},
        {"empty and repeated separators", {"path2/X.EXE"}, {"PATH=:@/path1::@/path2:"}, "X.EXE", "path2/X.EXE"},
        {"windir with several directories", {"path2/X.EXE"}, {"WINDIR=@/path1;@/path2"}, "X.EXE", "path2/X.EXE"},
        {"windir before NWDOSCFG",
         {"path1/X.EXE", "path2/X.EXE"},
         {"NWDOSCFG=@/path1", "windir=@/path2"},
         "X.EXE",
         "path2/X.EXE"},
        {"quoted PATH entry holding ; and :",
         {"we;ird:dir/X.EXE", "path1/X.EXE"},
         {"PATH=\"@/we;ird:dir\":@/path1"},
         "X.EXE",
         "we;ird:dir/X.EXE"},
        {"quoted windir entry holding ;", {"we;ird/X.EXE"}, {"windir=\"@/we;ird\""}, "X.EXE", "we;ird/X.EXE"},
        {"drive entries are not found",
         {"path1/X.EXE"},
         {"windir=C:\\;D:", "NWDOSCFG=@/path1"},
         "X.EXE",
         "path1/X.EXE"},
        {"a directory carries the name",
         {"path1/X.EXE/", "path2/X.EXE"},
         {"PATH=@/path1:@/path2"},
         "X.EXE",
         "path1/X.EXE"},
        {"a dangling link does not",
         {"path1/X.EXE->@/gone", "path2/X.EXE"},
         {"PATH=@/path1:@/path2"},
         "X.EXE",
         "path2/X.EXE"},
        {"stored letter case of the file", {"path1/ZOK.COM"}, {"PATH=@/path1"}, "zok.com", "path1/ZOK.COM"},
        {"stored letter case of a directory part", {"prog/TOOLS/ZOK.COM"}, {}, "tools\\Zok.Com", "prog/TOOLS/ZOK.COM"},
        {"trailing blank", {"prog/FERNHOLD.DOC"}, {}, "FERNHOLD.DOC ", "prog/FERNHOLD.DOC"},
        {"trailing blank with a directory part",
         {"prog/DOKU/SELTAMOR.DOC"},
         {},
         "DOKU\\SELTAMOR.DOC ",
         "prog/DOKU/SELTAMOR.DOC"},
        {"trailing blank, found nowhere", {}, {}, "MISSING.DOC ", ""},
        {"program's directory holding ; and \"",
         {"pro;g\"x/X.EXE", "path1/X.EXE"},
         {"PATH=@/path1"},
         "X.EXE",
         "pro;g\"x/X.EXE",
         "pro;g\"x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The fixture's own SetUp has already run, so each case first takes that tree down and
        // builds a new one; files left from an earlier case could otherwise be found first. The
        // last tree is removed by the fixture's normal TearDown.
        TearDown();
        SetUp();
        // Has to follow SetUp, which sets the program directory back to "prog".
        UseProgramDir(c.progDir);
        for (const auto& f : c.files) Create(f);
        os.Env.clear();
        for (const auto& e : c.env) os.Env.push_back(At(e));

        std::string result;
        EXPECT_EQ(FindProgram(c.name, result), !c.found.empty());
        // A failed search gives the name back just as it came in, so "MISSING.DOC " keeps its
        // blank.
        EXPECT_EQ(result, c.found.empty() ? c.name : root + "/" + c.found);
    }
}

// Input and output are the same string here, so the search must not write the result while it
// still needs the name, and must leave it unchanged on failure.
TEST_F(SearchTree, TakesOneVariableForBothArguments) {
    Create("path1/ZOK.COM");
    os.Env = {At("PATH=@/path1")};
    std::string name = "zok.com";
    EXPECT_TRUE(FindProgram(name, name));
    EXPECT_EQ(name, root + "/path1/ZOK.COM");
    name = "MISSING.EXE";
    EXPECT_FALSE(FindProgram(name, name));
    EXPECT_EQ(name, "MISSING.EXE");
}

TEST_F(SearchTree, SearchesAVeryLongPathToItsEnd) {
    Create("path2/X.EXE");
    std::string path = "PATH=";
    // Ten thousand directories that do not exist stand before the one that holds the file.
    for (int i = 0; i < 10000; ++i) path += root + "/none/d" + std::to_string(i) + ":";
    path += root + "/path2";
    os.Env = {path};
    std::string result;
    EXPECT_TRUE(FindProgram("X.EXE", result));
    EXPECT_EQ(result, root + "/path2/X.EXE");
}

TEST_F(SearchTree, NeverSearchesADirectoryUnderAShortenedName) {
    // Program directory, ';', PATH: a list cut after 255 characters would end
    // in "@/trap", the start of the real entry's name.
    Create("trap/X.EXE");
    // Both directories hold an X.EXE, so a shortened name would give a wrong hit and not just a
    // miss.
    Create("trap_of_a_longer_name/X.EXE");
    const std::string listStart = DirOf(ProgPath) + ";";
    const std::string trap = root + "/trap";
    // Fills the list so that its 255th character is the last of "/trap"; the 1 is the ':' between
    // the entries. With a root of 20 characters and a listStart of 26 the fill is 255 - 26 - 25 -
    // 26 - 1 = 177.
    const std::size_t fill = 255 - listStart.size() - trap.size() - (root + "/none/").size() - 1;
    ASSERT_GT(fill, 0u);
    os.Env = {"PATH=" + root + "/none/" + std::string(fill, 'a') + ":" + root + "/trap_of_a_longer_name"};
    // Proves the layout before the search: the program directory and the PATH value, without its
    // five characters "PATH=", cut at 255 end exactly in the trap's path.
    ASSERT_EQ((listStart + os.Env[0].substr(5)).substr(0, 255).substr(255 - trap.size()), trap);

    std::string result;
    EXPECT_TRUE(FindProgram("X.EXE", result));
    EXPECT_EQ(result, root + "/trap_of_a_longer_name/X.EXE");
}

}  // namespace
