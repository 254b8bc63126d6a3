// Hostile files and names through the whole view-file command, on the
// headless driver and the platform's own file services: names with blanks,
// quotes, invalid UTF-8, control bytes and shell characters; things that
// carry a document's name but are no document (devices, FIFOs, sockets,
// dangling and looping symlinks); files in /proc; a 100 MB line; files that
// grow or shrink while they are read. Each shows its text or the right box,
// and nothing is left behind (the suite runs under LeakSanitizer too).
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "core/codepage437.h"
#include "memory/low_memory.h"
#include "support/kit/forwarding_os.h"
#include "support/kit/temp_folder.h"
#include "support/test_app.h"
#include "viewer/document/document_reader.h"
#include "viewer/text_viewer.h"
#include "viewer/text_window.h"
#include "viewer/view_file.h"
#include "views/desktop.h"

namespace fs = std::filesystem;

namespace {

// The platform's services; a test may hook every read of a file to play the
// other process that changes it meanwhile, and count the bytes read. Files are
// read in order, one read after another, unless a test lets them be read as
// the platform reads them.
class THookedOs : public TForwardingOs {
public:
    std::function<void(const std::string& path, int readCount)> BeforeRead;
    long long BytesRead = 0;
    // Every way of reading the platform has, as a window would use it (a
    // mapping where the platform gives one, reads at offsets on several
    // threads, unhooked), instead of one read after another.
    bool Mapping = false;
    bool AsThePlatformReads = false;

    std::unique_ptr<TFileReader> OpenForReading(const std::string& path) override {
        auto file = TForwardingOs::OpenForReading(path);
        if (!file) return nullptr;
        return std::make_unique<THookedReader>(std::move(file), *this, path);
    }

private:
    class THookedReader : public TFileReader {
    public:
        THookedReader(std::unique_ptr<TFileReader> file, THookedOs& os, std::string path)
            : file_(std::move(file)), os_(os), path_(std::move(path)) {}
        long long Read(char* buffer, std::size_t size) override {
            if (os_.BeforeRead) os_.BeforeRead(path_, reads_++);
            const long long n = file_->Read(buffer, size);
            if (n > 0) os_.BytesRead += n;
            return n;
        }
        std::unique_ptr<TFileImage> Map(std::uint64_t size) override {
            return os_.Mapping ? file_->Map(size) : nullptr;
        }
        bool ReadsAnywhere() const override { return os_.AsThePlatformReads && file_->ReadsAnywhere(); }
        long long ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
            return file_->ReadAt(offset, buffer, size);
        }

    private:
        std::unique_ptr<TFileReader> file_;
        THookedOs& os_;
        std::string path_;
        int reads_ = 0;
    };
};

TTextWindow* FrontWindow() {
    for (TView* v = Desktop->First(); v; v = v->NextView())
        if (auto* w = dynamic_cast<TTextWindow*>(v)) return w;
    return nullptr;
}

const TTextLines* LinesOf(TTextWindow* window) {
    for (TView* v = window->First(); v; v = v->NextView())
        if (auto* viewer = dynamic_cast<TTextViewer*>(v)) return viewer->Lines.get();
    return nullptr;
}

class HostileDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(dir_);
        RefreshMemoryFigure();
        session_ = std::make_unique<THeadlessSession>(TestApp());
    }
    void TearDown() override {
        session_.reset();
        fs::current_path(old_);
    }

    void Write(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }
    // Runs the view-file command for name on the program's thread.
    void View(const std::string& name) {
        RunOnApp(*session_, [name] { ViewFile(name); });
    }
    std::string Screen() const { return session_->Text(); }
    bool NotFoundBoxShown() const { return Screen().find("existiert nicht!") != std::string::npos; }
    // Closes the front window or box.
    void CloseWindow() { session_->Send(TEvent::Command(cmClose)); }
    void CloseBox() { session_->Press(kbEnter); }

    TTempFolder folder_{"tavrin-hostile-"};
    fs::path dir_ = folder_.Path(), old_;
    THookedOs os_;
    std::unique_ptr<THeadlessSession> session_;
};

// Whatever bytes a name holds, the document opens, its resolved path (in
// code page 437, as the screen shows names) is the window's title, and the
// name reaches no shell.
TEST_F(HostileDocumentsTest, NamesWithOddBytesOpenTheirDocuments) {
    struct TCase {
        std::string Stored;  // the file's name on disk
        std::string Asked;   // the name given to the command
    };
    const std::vector<TCase> cases = {
        {"two words.doc", "two words.doc"},
        {"ends in a blank.doc", "ends in a blank.doc "},
        {"it's \"quoted\".doc", "it's \"quoted\".doc"},
        {"bad\xff\xfe\x80utf8.doc", "bad\xff\xfe\x80utf8.doc"},
        {"esc\x1b]0;T\x07\x1b[2J.doc", "esc\x1b]0;T\x07\x1b[2J.doc"},
        {"-rf", "-rf"},
        {"$(touch pwned);`touch pwned2`|&.doc", "$(touch pwned);`touch pwned2`|&.doc"},
        {std::string(250, 'n') + ".doc", std::string(250, 'n') + ".doc"},
    };
    for (const TCase& c : cases) {
        Write(dir_ / c.Stored, "content of the document\n");
        View(c.Asked);
        TTextWindow* window = FrontWindow();
        ASSERT_NE(window, nullptr) << c.Stored << "\n" << Screen();
        EXPECT_FALSE(NotFoundBoxShown()) << c.Stored;
        EXPECT_EQ(window->Title, Cp437FromUtf8((dir_ / c.Stored).string()).substr(0, kMaxWindowTitle)) << c.Stored;
        EXPECT_EQ(session_->Row(2).substr(1, 23), "content of the document") << c.Stored;
        CloseWindow();
        EXPECT_EQ(FrontWindow(), nullptr) << c.Stored;
    }
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
    EXPECT_FALSE(fs::exists(dir_ / "pwned2"));
}

// A path far beyond 255 characters (deep directories) is opened whole.
TEST_F(HostileDocumentsTest, DeepPathIsOpenedWhole) {
    fs::path deep = dir_;
    for (int i = 0; i < 40; ++i) deep /= "directory" + std::to_string(i);
    fs::create_directories(deep);
    Write(deep / "deep.doc", "deep down\n");
    ASSERT_GT((deep / "deep.doc").string().size(), 400u);
    View((deep / "deep.doc").string());
    TTextWindow* window = FrontWindow();
    ASSERT_NE(window, nullptr) << Screen();
    EXPECT_EQ(window->Title, (deep / "deep.doc").string().substr(0, kMaxWindowTitle));
    EXPECT_EQ(session_->Row(2).substr(1, 9), "deep down");
}

// Things that carry a document's name but are no document give the
// not-found box at once: nothing is opened that could block or deliver bytes
// without end.
TEST_F(HostileDocumentsTest, NonDocumentsWithTheNameAreNotFound) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_directories(dir_ / "directory");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", (dir_ / "socket.doc").c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    struct TCase {
        std::string Name;
        std::function<void()> Make;
    };
    const std::vector<TCase> cases = {
        {"zero.doc", [&] { fs::create_symlink("/dev/zero", dir_ / "zero.doc"); }},
        {"random.doc", [&] { fs::create_symlink("/dev/urandom", dir_ / "random.doc"); }},
        {"tty.doc", [&] { fs::create_symlink("/dev/tty", dir_ / "tty.doc"); }},
        {"fifo.doc", [&] { fs::create_symlink("fifo", dir_ / "fifo.doc"); }},
        {"fifo", [] {}},
        {"socket.doc", [] {}},
        {"dangling.doc", [&] { fs::create_symlink("nowhere", dir_ / "dangling.doc"); }},
        {"loop.doc",
         [&] {
             fs::create_symlink("loop2.doc", dir_ / "loop.doc");
             fs::create_symlink("loop.doc", dir_ / "loop2.doc");
         }},
        {"dir.doc", [&] { fs::create_directory_symlink("directory", dir_ / "dir.doc"); }},
        {"/dev/null", [] {}},
    };
    for (const TCase& c : cases) {
        c.Make();
        View(c.Name);
        EXPECT_TRUE(NotFoundBoxShown()) << c.Name << "\n" << Screen();
        CloseBox();
        EXPECT_EQ(FrontWindow(), nullptr) << c.Name;
        EXPECT_FALSE(NotFoundBoxShown()) << c.Name;
    }
    ::close(sock);
}

// Files in /proc report size 0 but have content. They are regular files, and
// the reader goes by what it reads, not by the reported size: the window
// shows the content.
TEST_F(HostileDocumentsTest, ProcFilesOfSizeZeroShowTheirContent) {
    ASSERT_EQ(fs::file_size("/proc/self/status"), 0u);
    fs::create_symlink("/proc/self/status", dir_ / "status.doc");
    for (const std::string name : {"/proc/self/status", "status.doc"}) {
        View(name);
        TTextWindow* window = FrontWindow();
        ASSERT_NE(window, nullptr) << name << "\n" << Screen();
        const TTextLines* lines = LinesOf(window);
        ASSERT_NE(lines, nullptr);
        ASSERT_GT(lines->Count(), 5) << name;
        EXPECT_EQ(lines->At(0).substr(0, 5), "Name:") << name;
        CloseWindow();
    }
}

// A file that opens but fails on the first read (the process's own memory at
// address 0) gives an empty window: a read error ends the document.
TEST_F(HostileDocumentsTest, ReadErrorAtOnceGivesAnEmptyWindow) {
    View("/proc/self/mem");
    if (NotFoundBoxShown()) GTEST_SKIP() << "/proc/self/mem is not a regular file here";
    TTextWindow* window = FrontWindow();
    ASSERT_NE(window, nullptr) << Screen();
    EXPECT_EQ(LinesOf(window)->Count(), 0);
}

// One line of 100 MB (a sparse file: 300 letters, then zeros), then a short
// one: the first keeps its first 255 bytes, read in order or in parts, and the
// document costs no more than the file and its two line offsets.
TEST_F(HostileDocumentsTest, HundredMegabyteLineKeepsItsFirst255Bytes) {
    const fs::path path = dir_ / "long.doc";
    Write(path, std::string(250, 'a') + "12345" + std::string(45, 'z'));
    fs::resize_file(path, 100'000'000);
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "\nnext line\n";
    }
    for (bool inParts : {false, true}) {
        os_.AsThePlatformReads = inParts;
        os_.BytesRead = 0;
        View("long.doc");
        TTextWindow* window = FrontWindow();
        ASSERT_NE(window, nullptr) << Screen();
        const TTextLines* lines = LinesOf(window);
        ASSERT_EQ(lines->Count(), 2);
        EXPECT_EQ(lines->At(0), std::string(250, 'a') + "12345");
        EXPECT_EQ(lines->At(1), "next line");
        EXPECT_LE(lines->MemoryUsed(), 100'000'011u + TTextLines::ChunkSize * 4);
        EXPECT_EQ(os_.BytesRead, inParts ? 0 : 100'000'011) << inParts;
        CloseWindow();
    }
}

// Another process keeps extending the document while it is read (sparse
// growth, a MiB before each read, 256 times): reading stops at the size that
// the directory look-up saw and tested, instead of following the file.
TEST_F(HostileDocumentsTest, GrowingDocumentIsReadToItsSizeAtTheLookUp) {
    const fs::path path = dir_ / "growing.doc";
    Write(path, "first line\n");
    fs::resize_file(path, 4 << 20);
    const std::uintmax_t sizeAtLookUp = fs::file_size(path);
    os_.BeforeRead = [&](const std::string&, int readCount) {
        if (readCount < 256) fs::resize_file(path, fs::file_size(path) + (1 << 20));
    };
    View("growing.doc");
    os_.BeforeRead = nullptr;
    TTextWindow* window = FrontWindow();
    ASSERT_NE(window, nullptr) << Screen();
    EXPECT_EQ(LinesOf(window)->At(0), "first line");
    EXPECT_LE(std::uintmax_t(os_.BytesRead), sizeAtLookUp)
        << "the document was read on as it grew, to " << os_.BytesRead << " bytes";
}

// Another process cuts the document short after the first block was read:
// the window shows what was read, and nothing breaks.
TEST_F(HostileDocumentsTest, ShrinkingDocumentShowsWhatWasRead) {
    const fs::path path = dir_ / "shrinking.doc";
    std::string text;
    for (int i = 0; i < 500000; ++i) text += "line " + std::to_string(i) + "\n";
    ASSERT_GT(text.size(), ReadBlockSize);
    Write(path, text);
    os_.BeforeRead = [&](const std::string&, int readCount) {
        if (readCount == 1) fs::resize_file(path, 10);
    };
    View("shrinking.doc");
    os_.BeforeRead = nullptr;
    TTextWindow* window = FrontWindow();
    ASSERT_NE(window, nullptr) << Screen();
    const TTextLines* lines = LinesOf(window);
    EXPECT_GT(lines->Count(), 1000);
    EXPECT_LT(lines->Count(), 500000);
    EXPECT_EQ(lines->At(0), "line 0");
    EXPECT_EQ(session_->Row(2).substr(1, 7), "line 0 ");
    session_->Press(kbCtrlPgDn);
    EXPECT_FALSE(session_->Finished());
}

// Another program changes a document after a window has read it: the window
// shows the text as it was read, whatever was done to the file, at the top,
// the end and in between, and its lines are those read.
TEST_F(HostileDocumentsTest, DocumentShowsTheTextAsReadWhateverHappensToTheFile) {
    const fs::path path = dir_ / "list.txt";
    std::string text;
    for (int i = 0; i < 400000; ++i) text += "entry " + std::to_string(i) + "\r\n";
    // Other bytes at other line starts: what a rewrite shows if it shows.
    std::string other;
    while (other.size() < text.size()) other += "zz\n";
    other.resize(text.size());
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"rewritten in place",
         [&] {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.write(other.data(), std::streamsize(other.size()));
         }},
        {"truncated", [&] { fs::resize_file(path, 0); }},
        {"cut in the middle", [&] { fs::resize_file(path, text.size() / 2); }},
        {"grown", [&] { std::ofstream(path, std::ios::binary | std::ios::app) << other; }},
        {"replaced",
         [&] {
             Write(dir_ / "new.txt", other);
             fs::rename(dir_ / "new.txt", path);
         }},
        {"deleted", [&] { fs::remove(path); }},
    };
    os_.Mapping = true;
    os_.AsThePlatformReads = true;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Write(path, text);
        View("list.txt");
        TTextWindow* window = FrontWindow();
        ASSERT_NE(window, nullptr) << Screen();
        const TTextLines* lines = LinesOf(window);
        ASSERT_EQ(lines->Count(), 400000);
        change();
        EXPECT_EQ(session_->Row(2).substr(1, 8), "entry 0 ") << Screen();
        session_->Press(kbCtrlPgDn);
        EXPECT_NE(Screen().find("entry 399999"), std::string::npos) << Screen();
        session_->Press(kbCtrlPgUp);
        EXPECT_EQ(session_->Row(2).substr(1, 8), "entry 0 ") << Screen();
        for (int i = 0; i < lines->Count(); i += 9973) ASSERT_EQ(lines->At(i), "entry " + std::to_string(i));
        CloseWindow();
    }
}

}  // namespace
