// The Windows services against the real system calls (run under wine in the
// cross builds): name rules of the directory search, path resolution without
// a length cut, reading only disk files, and the exact command line a child
// program receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/kit/temp_folder.h"
#include "system/win32/wide_text.h"
#include "system/win32/win32_api.h"
#include "system/win32/win32_os.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Win32OsTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir_ + "\\" + name; }
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }

    TWin32Os os_;
    TTempFolder folder_{"tavrin-os-"};
    std::string dir_ = os_.FullPath(folder_.Path().string());
};

}  // namespace

TEST_F(Win32OsTest, FindEntryFollowsTheFileSystemsNameRules) {
    Write("Doc.TXT", "hello");
    fs::create_directory(Path("TOOLS"));

    TDirEntry entry;
    // Letter case does not matter, and the entry carries the stored name.
    ASSERT_TRUE(os_.FindEntry(Path("doc.txt"), entry));
    EXPECT_EQ(entry.Name, "Doc.TXT");
    EXPECT_TRUE(entry.IsRegular);
    EXPECT_FALSE(entry.IsDirectory);
    EXPECT_EQ(entry.Size, 5u);
    // A blank at the end of the name is ignored, as menu names rely on.
    ASSERT_TRUE(os_.FindEntry(Path("DOC.TXT "), entry));
    EXPECT_EQ(entry.Name, "Doc.TXT");

    ASSERT_TRUE(os_.FindEntry(Path("tools"), entry));
    EXPECT_EQ(entry.Name, "TOOLS");
    EXPECT_TRUE(entry.IsDirectory);
    EXPECT_FALSE(entry.IsRegular);

    EXPECT_FALSE(os_.FindEntry(Path("missing.txt"), entry));
    EXPECT_FALSE(os_.FindEntry(Path("nodir\\doc.txt"), entry));
}

TEST_F(Win32OsTest, FullPathResolvesAgainstTheCurrentDirectoryAndNeverCuts) {
    std::string cwd = os_.CurrentDirectory();
    ASSERT_FALSE(cwd.empty());
    EXPECT_EQ(Lower(cwd), Lower(os_.FullPath(".")));

    std::string base = cwd.back() == '\\' ? cwd : cwd + "\\";
    EXPECT_EQ(os_.FullPath("a\\..\\b.txt"), base + "b.txt");
    EXPECT_EQ(os_.FullPath("KALMOOR.EXE"), base + "KALMOOR.EXE");
    // Trailing blanks and dots of the last component go, by the platform's rules.
    EXPECT_EQ(os_.FullPath("FERNHOLD.DOC "), base + "FERNHOLD.DOC");

    // A short name whose full path is longer than MAX_PATH: the answer is the
    // whole path where the system gives it (the size it asks for is granted),
    // else a failure; never a path cut at some length.
    std::string longName = std::string(250, 'f') + ".txt";
    std::string full = os_.FullPath(longName);
    if (!full.empty()) {
        EXPECT_EQ(full, base + longName);
    }
}

TEST_F(Win32OsTest, ModulePathNamesThisProgramsFile) {
    std::string module = os_.ModulePath();
    ASSERT_GT(module.size(), 4u);
    EXPECT_EQ(Lower(module.substr(module.size() - 4)), ".exe");
    EXPECT_EQ(module, os_.FullPath(module));
    TDirEntry entry;
    ASSERT_TRUE(os_.FindEntry(module, entry));
    EXPECT_TRUE(entry.IsRegular);
    EXPECT_EQ(Lower(entry.Name), "win32_os_test.exe");
}

TEST_F(Win32OsTest, OpenForReadingReadsDiskFilesOnly) {
    std::string text(100000, 'x');
    text += "end";
    auto reader = os_.OpenForReading(Write("big.txt", text));
    ASSERT_NE(reader, nullptr);
    std::string read;
    char buffer[4096];
    for (long long n; (n = reader->Read(buffer, sizeof buffer)) > 0;) read.append(buffer, std::size_t(n));
    EXPECT_EQ(read, text);

    EXPECT_EQ(os_.OpenForReading(Path("missing.txt")), nullptr);
    fs::create_directory(Path("DOKU"));
    EXPECT_EQ(os_.OpenForReading(Path("DOKU")), nullptr);
    EXPECT_EQ(os_.OpenForReading("NUL"), nullptr);  // a device, not a document
}

// Documents are read, never mapped: a mapping would keep other programs from
// cutting the file short or deleting it while it is shown.
TEST_F(Win32OsTest, FilesAreReadNotMapped) {
    const std::string path = Write("doc.txt", "first line\r\nsecond\r\n");
    auto reader = os_.OpenForReading(path);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->Map(20), nullptr);
}

// A document being read may be rewritten or deleted by another program (a
// tool that makes the list anew): the open file allows it, and reads at any
// offset, from several threads, go on in the text that was opened.
TEST_F(Win32OsTest, AFileBeingReadCanBeRewrittenOrDeleted) {
    const std::string text = "first line\r\nsecond line\r\n";
    for (const bool remove : {false, true}) {
        const std::string path = Write("doc.txt", text);
        auto reader = os_.OpenForReading(path);
        ASSERT_NE(reader, nullptr);
        ASSERT_TRUE(reader->ReadsAnywhere());
        char head[6] = {};
        ASSERT_EQ(reader->ReadAt(0, head, 5), 5);
        if (remove) {
            EXPECT_TRUE(DeleteFileW(WideFromUtf8(path).c_str())) << GetLastError();
        } else {
            std::ofstream rewrite(path, std::ios::binary | std::ios::trunc);
            EXPECT_TRUE(rewrite.is_open());
        }
        char tail[64] = {};
        if (remove) {
            EXPECT_EQ(reader->ReadAt(12, tail, sizeof tail), 13);
            EXPECT_EQ(std::string(tail, 13), "second line\r\n");
        }
        EXPECT_EQ(reader->ReadAt(1000, tail, sizeof tail), 0);
        reader.reset();
        fs::remove(path);
    }
}

TEST_F(Win32OsTest, EnvironmentStringsHoldTheProcessEnvironment) {
    auto entries = os_.EnvironmentStrings();
    ASSERT_FALSE(entries.empty());
    bool havePath = std::any_of(entries.begin(), entries.end(),
                                [](const std::string& e) { return Lower(e.substr(0, 5)) == "path="; });
    EXPECT_TRUE(havePath);
    for (const auto& e : entries) EXPECT_NE(e.find('=', 1), std::string::npos) << e;
}

TEST_F(Win32OsTest, ExecutePassesTheQuotedPathABlankAndTheParametersAsTheyAre) {
    // A copy of the fixture in a directory with a blank in its name.
    fs::create_directory(Path("Kal Tools"));
    std::string program = Path("Kal Tools\\KALMOOR.EXE");
    fs::copy_file(os_.FullPath(TAVRIN_PRINT_CMDLINE), program);

    const std::string params[] = {"C:", "", " /p", "A:  /auto ", "\"quoted\" \\ back"};
    for (const auto& p : params) {
        fs::remove(program + ".cmdline");
        // The fixture ends with exit code 3.
        const TRunResult run = os_.RunAndWait(program, p);
        EXPECT_EQ(run.Error, 0u) << p;
        EXPECT_EQ(run.ExitCode, 3u) << p;
        EXPECT_EQ(ReadAll(program + ".cmdline"), "\"" + program + "\" " + p) << p;
    }
    EXPECT_EQ(TWin32Os::CommandLine("C:\\A B\\X.EXE", ""), "\"C:\\A B\\X.EXE\" ");
}

// Names are UTF-8 and reach the system whole: folders whose names no code
// page of the console holds (ã, Ł, ź, €) are found, resolved, and a tool in
// one starts; the screen shows each character by its code page 437 glyph
// where there is one, else '?'.
TEST_F(Win32OsTest, NamesOutsideTheConsolesCodePageAreFoundAndAToolInSuchAFolderStarts) {
    struct Case {
        const wchar_t* wide;
        const char* utf8;
        const char* shown;
    };
    const Case cases[] = {
        {L"S\u00E3o", "S\xC3\xA3o", "S?o"},
        {L"\u0141\u00F3d\u017A",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "?\xA2"
         "d?"},
        {L"Kosten \u20AC", "Kosten \xE2\x82\xAC", "Kosten ?"},
        {L"Pr\u00FCfung",
         "Pr\xC3\xBC"
         "fung",
         "Pr\x81"
         "fung"},
    };
    for (const auto& c : cases) {
        const fs::path folder = fs::path(dir_) / fs::path(c.wide);
        fs::create_directory(folder);
        fs::copy_file(os_.FullPath(TAVRIN_PRINT_CMDLINE), folder / L"KALMOOR.EXE");
        const std::string path = Path(c.utf8);

        TDirEntry entry;
        ASSERT_TRUE(os_.FindEntry(path, entry)) << c.utf8;
        EXPECT_EQ(entry.Name, c.utf8);
        EXPECT_TRUE(entry.IsDirectory);
        EXPECT_EQ(os_.FullPath(path + "\\.\\kalmoor.exe"), path + "\\kalmoor.exe");
        ASSERT_TRUE(os_.FindEntry(path + "\\KALMOOR.EXE", entry)) << c.utf8;
        EXPECT_NE(os_.OpenForReading(path + "\\KALMOOR.EXE"), nullptr) << c.utf8;
        EXPECT_EQ(os_.DisplayName(c.utf8), c.shown);

        EXPECT_EQ(os_.RunAndWait(path + "\\KALMOOR.EXE", "/auto").Error, 0u) << c.utf8;
        EXPECT_TRUE(fs::exists(folder / L"KALMOOR.EXE.cmdline")) << c.utf8;
    }
}

// A name may hold a lone surrogate (no character, yet a valid name): it comes
// back from the directory search as it went in, and opens.
TEST_F(Win32OsTest, ANameWithALoneSurrogateRoundTrips) {
    const std::wstring file = WideFromUtf8(dir_) + L"\\x\xD800y.txt";
    HANDLE created = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    WIN32_FIND_DATAW data;
    HANDLE find = INVALID_HANDLE_VALUE;
    if (created != INVALID_HANDLE_VALUE) {
        CloseHandle(created);
        find = FindFirstFileW(file.c_str(), &data);
    }
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
    if (find == INVALID_HANDLE_VALUE || std::wstring(data.cFileName) != L"x\xD800y.txt")
        GTEST_SKIP() << "this file system keeps no lone surrogate in a name (wine on a UTF-8 file system)";
    TDirEntry entry;
    ASSERT_TRUE(os_.FindEntry(Path("x\xED\xA0\x80y.txt"), entry));
    EXPECT_EQ(entry.Name, "x\xED\xA0\x80y.txt");
    EXPECT_NE(os_.OpenForReading(Path(entry.Name)), nullptr);
    EXPECT_EQ(os_.DisplayName(entry.Name), "x?y.txt");
}

// The environment's values (PATH, COMSPEC) come whole, in UTF-8.
TEST_F(Win32OsTest, TheEnvironmentKeepsCharactersOutsideTheCodePage) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"TAVRIN_TEST_NAME", L"S\u00E3o \u0141\u00F3d\u017A"));
    auto entries = os_.EnvironmentStrings();
    EXPECT_NE(std::find(entries.begin(), entries.end(),
                        "TAVRIN_TEST_NAME=S\xC3\xA3o \xC5\x81\xC3\xB3"
                        "d\xC5\xBA"),
              entries.end());
    SetEnvironmentVariableW(L"TAVRIN_TEST_NAME", nullptr);
}

TEST_F(Win32OsTest, ExecuteReportsAProgramThatCannotStart) {
    const struct {
        std::string path;
        TStartError failure;
    } cases[] = {
        {Path("missing.exe"), TStartError::NotFound},
        {Path("no such folder\\KALMOOR.EXE"), TStartError::NotFound},
        {Write("notes.txt", "just text"), TStartError::BadFormat},  // not a program at all
    };
    for (const auto& c : cases) {
        const TRunResult run = os_.RunAndWait(c.path, "x");
        EXPECT_NE(run.Error, 0u) << c.path;
        EXPECT_EQ(run.Failure, c.failure) << c.path << " " << run.Error;
    }
    // A batch file's interpreter when COMSPEC is not set.
    EXPECT_NE(os_.RunAndWait("", "/c " + Path("RUN.BAT") + " ").Error, 0u);
}

TEST_F(Win32OsTest, MemoryAndClocks) {
    std::uint64_t memory = os_.AvailableMemory();
    EXPECT_GT(memory, 0u);
    if (sizeof(void*) == 4) {
        EXPECT_LE(memory, 0x100000000ull);  // bounded by the address space
    }

    TTimeOfDay t = os_.LocalTime();
    EXPECT_TRUE(t.Hour >= 0 && t.Hour < 24 && t.Minute >= 0 && t.Minute < 60 && t.Second >= 0 && t.Second < 61 &&
                t.Hundredths >= 0 && t.Hundredths < 100);

    std::int64_t a = os_.MonotonicMs(), b = os_.MonotonicMs();
    EXPECT_GT(a, 0);
    EXPECT_LE(a, b);
}
