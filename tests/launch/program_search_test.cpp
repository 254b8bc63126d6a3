// The program search against services with Windows habits: the order of the
// places, the forming of candidates and the use of the stored names, seen in
// the candidates that the search asks for.

#include "launch/program_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/recording_os.h"
#include "util/program_identity.h"

namespace {

// googletest builds a new fixture for each test, so Env, Existing and Asked start afresh. ProgPath
// is a global, which is why SetUp writes it again before each body.
class ProgramSearch : public ::testing::Test {
protected:
    // The directory of ProgPath is the second place searched: with this value the name N is asked
    // for as C:\SHELL\N.
    void SetUp() override { ProgPath = "C:\\SHELL\\TAVRIN.EXE"; }

    TRecordingOs os;
    // Declared after os because it is built from it; members are destroyed in reverse order, so it
    // also goes before os does.
    TInstalledOs installed{os};
};

// The candidates of a search that finds nothing, for the name N.
std::vector<std::string> FallbackCandidates(const std::vector<std::string>& variableDirs = {}) {
    // The bare name stands here a second time on purpose: a failing search asks for N at the very
    // start and again after the PATH entries. The windir and NWDOSCFG directories belong between
    // C:\NWDOS and C:\NWCLIENT, so callers pass them in, while the shell's and PATH's places go in
    // front through Concat.
    std::vector<std::string> c = {"N", "C:\\DOS\\N", "C:\\WINDOWS\\N", "C:\\NWDOS\\N"};
    c.insert(c.end(), variableDirs.begin(), variableDirs.end());
    c.push_back("C:\\NWCLIENT\\N");
    c.push_back("C:\\OPENDOS\\N");
    return c;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(ProgramSearch, TriesEveryPlaceInOrderAndHandsAMissingNameBack) {
    // Starting from other text proves that a miss overwrites the result with the name.
    std::string result = "untouched";
    EXPECT_FALSE(FindProgram("N", result));
    EXPECT_EQ(result, "N");
    // PATH, windir and NWDOSCFG unset: their empty entries are skipped.
    EXPECT_EQ(os.Asked, Concat({"N", "C:\\SHELL\\N"}, FallbackCandidates()));
}

TEST_F(ProgramSearch, FormsCandidatesFromEveryKindOfEntry) {
    os.Env = {
        "Path=C:\\BIN;;\"C:\\MY;DIR\";D:;E:\\;C:/UNIX/;",
        "WINDIR=C:\\WIN;C:\\WIN2",
        "NWDOSCFG=\"C:\\NW CFG\"",
        "PATHEXT=.COM;.EXE",
    };
    std::string result;
    EXPECT_FALSE(FindProgram("N", result));
    EXPECT_EQ(os.Asked, Concat({"N", "C:\\SHELL\\N", "C:\\BIN\\N", "C:\\MY;DIR\\N", "D:N", "E:\\N", "C:/UNIX/N"},
                               FallbackCandidates({"C:\\WIN\\N", "C:\\WIN2\\N", "C:\\NW CFG\\N"})));
}

TEST_F(ProgramSearch, SplitsPathAtThePlatformsSeparator) {
    // POSIX: PATH at ':' (a quoted entry may hold it), the DOS variables at ';'.
    os.Separator = ':';
    os.Env = {"PATH=/usr/bin::\"/opt/a:b\":/root/:/my;dir", "windir=/w1;/w2"};
    std::string result;
    EXPECT_FALSE(FindProgram("N", result));
    // Separator changes how PATH is split, not how candidates are joined: /usr/bin still gets a
    // backslash, and /root/ needs none.
    EXPECT_EQ(os.Asked, Concat({"N", "C:\\SHELL\\N", "/usr/bin\\N", "/opt/a:b\\N", "/root/N", "/my;dir\\N"},
                               FallbackCandidates({"/w1\\N", "/w2\\N"})));
}

TEST_F(ProgramSearch, StopsAtTheFirstHitAndTakesTheStoredName) {
    os.Env = {"PATH=C:\\BIN;C:\\TOOLS"};
    // Both PATH directories hold the file, so the hit shows which comes first, and the list asked
    // for ends before C:\TOOLS.
    os.Existing = {{"C:\\BIN\\kalmoor.exe", "KALMOOR.EXE"}, {"C:\\TOOLS\\kalmoor.exe", "KALMOOR.EXE"}};
    std::string result;
    EXPECT_TRUE(FindProgram("kalmoor.exe", result));
    EXPECT_EQ(result, "C:\\BIN\\KALMOOR.EXE");
    EXPECT_EQ(os.Asked, (std::vector<std::string>{"kalmoor.exe", "C:\\SHELL\\kalmoor.exe", "C:\\BIN\\kalmoor.exe"}));
}

// Everything in front of the last component stays as it was formed, slashes included. That
// component starts after the last separator or drive colon, so D:kalmoor.exe becomes
// D:KALMOOR.EXE. A hit on the bare name comes back with the current directory in front, and a
// blank typed at the end gives way to the stored name.
TEST_F(ProgramSearch, ReplacesOnlyTheLastComponentWithTheStoredName) {
    const struct {
        std::string env, name, existing, stored, result;
    } cases[] = {
        {"", "fernhold.doc ", "fernhold.doc ", "FERNHOLD.DOC", "C:\\CWD\\FERNHOLD.DOC"},
        {"", "doku\\seltamor.doc ", "C:\\SHELL\\doku\\seltamor.doc ", "SELTAMOR.DOC", "C:\\SHELL\\doku\\SELTAMOR.DOC"},
        {"NWDOSCFG=D:", "kalmoor.exe", "D:kalmoor.exe", "KALMOOR.EXE", "D:KALMOOR.EXE"},
        {"windir=C:/Win", "zok.com", "C:/Win\\zok.com", "ZOK.COM", "C:/Win\\ZOK.COM"},
    };
    for (const auto& c : cases) {
        os.Env = {c.env};
        os.Existing = {{c.existing, c.stored}};
        std::string result;
        EXPECT_TRUE(FindProgram(c.name, result)) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
}

// Name and result are the same string here, so the search must not write the result while it still
// needs the name to form candidates.
TEST_F(ProgramSearch, TakesOneVariableForBothArguments) {
    os.Existing = {{"C:\\SHELL\\zok.com", "ZOK.COM"}};
    std::string name = "zok.com";
    EXPECT_TRUE(FindProgram(name, name));
    EXPECT_EQ(name, "C:\\SHELL\\ZOK.COM");
    name = "MISSING.DOC ";
    EXPECT_FALSE(FindProgram(name, name));
    EXPECT_EQ(name, "MISSING.DOC ");
}

TEST(SplitDirList, SkipsEmptyEntriesAndHonoursQuotes) {
    const struct {
        std::string list;
        char separator;
        std::vector<std::string> dirs;
    } cases[] = {
        {"", ';', {}},
        {";;;", ';', {}},
        {";a;;b;", ';', {"a", "b"}},
        {"\"a;b\";c", ';', {"a;b", "c"}},
        {"\"open;end", ';', {"open;end"}},
        {"\"\";a", ';', {"a"}},
        {"\"a\"b;c", ';', {"a", "b", "c"}},  // the walk goes on right behind the closing quote
        {"C:\\DOS;C:\\;D:", ';', {"C:\\DOS", "C:\\", "D:"}},
        {"/bin:\"/a:b\"::/c", ':', {"/bin", "/a:b", "/c"}},
        {"/my;dir:/x", ':', {"/my;dir", "/x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitDirList(c.list, c.separator), c.dirs) << c.list;
}

// The whole name has to match, so neither PATHEXT nor PAT answers for PATH, and Path wins over the
// later PATH. The value starts after the first equals sign: EQ=a=b gives a=b. An empty variable
// and an unset one both give an empty string.
TEST_F(ProgramSearch, EnvValueTakesTheFirstEntryWhoseNameMatchesWithoutCase) {
    os.Env = {"PATHEXT=.EXE",       "PAT=x",  "Path=first", "PATH=second",
              "windir=C:\\WINDOWS", "EQ=a=b", "EMPTY=",     "\x84X=umlaut"};
    const struct {
        std::string name, value;
    } cases[] = {
        {"PATH", "first"},   {"path", "first"}, {"WINDIR", "C:\\WINDOWS"}, {"EQ", "a=b"}, {"EMPTY", ""},
        {"NWDOSCFG", ""},    {"\x8EX", ""},  // only a..z fold
        {"\x84X", "umlaut"},
    };
    for (const auto& c : cases) EXPECT_EQ(EnvValue(c.name), c.value) << c.name;
}

TEST_F(ProgramSearch, DirOfEndsInTheSeparatorOrIsTheCurrentDirectory) {
    const struct {
        std::string path, dir;
    } cases[] = {
        {"C:\\SHELL\\TAVRIN.EXE", "C:\\SHELL\\"},
        {"/opt/tavrin/tavrin", "/opt/tavrin/"},
        {"NAME", "C:\\CWD\\"},
        {"?", "C:\\CWD"},  // unresolvable and without a separator
    };
    for (const auto& c : cases) EXPECT_EQ(DirOf(c.path), c.dir) << c.path;
}

}  // namespace
