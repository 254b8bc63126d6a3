// File windows and the view-file command driven through the headless driver:
// documents in a scratch directory, the platform's own file services (with a
// few faults injected), keys in and screen rows out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/background_work.h"
#include "app/headless_session.h"
#include "memory/low_memory.h"
#include "support/golden_screen.h"
#include "support/kit/temp_folder.h"
#include "support/kit/test_os.h"
#include "support/test_app.h"
#include "viewer/document/document_reader.h"
#include "viewer/text_viewer.h"
#include "viewer/text_window.h"
#include "viewer/view_file.h"
#include "views/desktop.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint8_t TextColor = 0x1A;
// The last line of the low-memory box.
constexpr const char* LowMemoryLine = "Freier Speicher in Bytes";

// The platform's services, with a file that will not open, sizes that the
// directory reports differently and a memory figure set by the test.
class TFaultyOs : public TTestOs {
public:
    TFaultyOs() : TTestOs(PlatformOs()) {}

    std::string Unopenable;
    std::map<std::string, std::uint64_t> Sizes;
    std::function<std::uint64_t()> Memory;
    long long BytesRead = 0;
    // Called on the program's thread after every read, with the reads so far.
    std::function<void(int)> AfterRead;
    int Reads = 0;

    bool FindEntry(const std::string& path, TDirEntry& entry) override {
        if (!real_.FindEntry(path, entry)) return false;
        if (auto found = Sizes.find(path); found != Sizes.end()) entry.Size = found->second;
        return true;
    }
    std::unique_ptr<TFileReader> OpenForReading(const std::string& path) override {
        if (path == Unopenable) return nullptr;
        auto file = real_.OpenForReading(path);
        return file ? std::make_unique<TCountingReader>(std::move(file), *this) : nullptr;
    }
    std::uint64_t AvailableMemory() override { return Memory ? Memory() : real_.AvailableMemory(); }

private:
    class TCountingReader : public TFileReader {
    public:
        TCountingReader(std::unique_ptr<TFileReader> file, TFaultyOs& os) : file_(std::move(file)), os_(os) {}
        long long Read(char* buffer, std::size_t size) override {
            const long long n = file_->Read(buffer, size);
            if (n > 0) os_.BytesRead += n;
            ++os_.Reads;
            if (os_.AfterRead) os_.AfterRead(os_.Reads);
            return n;
        }

    private:
        std::unique_ptr<TFileReader> file_;
        TFaultyOs& os_;
    };

    TOsServices& real_ = PlatformOs();
};

int WindowCount() {
    int count = 0;
    for (TView* v = Desktop->First(); v; v = v->NextView())
        if (dynamic_cast<TTextWindow*>(v)) ++count;
    return count;
}

TTextWindow* FrontWindow() {
    for (TView* v = Desktop->First(); v; v = v->NextView())
        if (auto* w = dynamic_cast<TTextWindow*>(v)) return w;
    return nullptr;
}

// True when word stands centred between the box's side borders in a row of
// the screen.
bool CentredInBox(const std::string& screen, const std::string& word) {
    std::size_t rowStart = 0;
    while (rowStart < screen.size()) {
        const std::size_t rowEnd = std::min(screen.find('\n', rowStart), screen.size());
        const std::string row = screen.substr(rowStart, rowEnd - rowStart);
        rowStart = rowEnd + 1;
        const std::size_t at = row.find(" " + word + " ");
        const std::size_t left = row.find('\xBA'), right = row.rfind('\xBA');
        if (at == std::string::npos || left == std::string::npos || right <= at) continue;
        const long before = long(at + 1 - left - 1), after = long(right - (at + 1 + word.size()));
        if (row.substr(left + 1, std::size_t(before)) != std::string(std::size_t(before), ' ')) continue;
        return std::labs(before - after) <= 2;
    }
    return false;
}

TTextViewer* ViewerOf(TTextWindow* window) {
    for (TView* v = window->First(); v; v = v->NextView())
        if (auto* viewer = dynamic_cast<TTextViewer*>(v)) return viewer;
    return nullptr;
}

class TextWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One slice a pass, so that a test sees what each pass does.
        BackgroundBudgetMs = 0;
    }
    void TearDown() override { session.reset(); }

    std::string Write(const std::string& name, const std::string& content) {
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    }
    void Start() { session = std::make_unique<THeadlessSession>(TestApp()); }
    // Runs ViewFile on the program's thread; returns once it waits for input
    // (in a box, or back in the event loop).
    void View(const std::string& name) {
        RunOnApp(*session, [name] { ViewFile(name); });
    }
    std::string Screen() const { return session->Text(); }

    // A document of `count` numbered lines: several slices from 150,000 on.
    std::string WriteNumbered(const std::string& name, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
        return Write(name, text);
    }
    // Queues an event for the program from its own thread, mid-read.
    void Queue(const TEvent& event) { session->Driver().Push(event); }

    TTempFolder dir{"tavrin-viewer-"};
    TFaultyOs os;
    TInstalledOs installed{os};
    std::unique_ptr<THeadlessSession> session;
};

TEST_F(TextWindowTest, WindowCoversTheDesktopAndShowsTheLines) {
    const std::string path = Write("doc.txt", "first\r\nsecond\n\tx\x1b[2J\n");
    Start();
    View(path);
    TTextWindow* window = FrontWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetBounds(), Desktop->GetExtent());
    EXPECT_EQ(window->Title, path);
    EXPECT_TRUE(window->Options & ofTileable);
    TTextViewer* viewer = ViewerOf(window);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Limit, (TPoint{6, 3}));
    EXPECT_EQ(viewer->GrowMode, gfGrowHiX | gfGrowHiY);

    // Desktop row 1 is the frame with the title; the pane starts at screen
    // row 2, column 1. The tab and the escape byte are shown as the bytes
    // they are (glyphs ○ and ←).
    const TGoldenRows rows = {
        "║first                                                                         ▲",
        "║second                                                                        ■",
        "║○x←[2J                                                                        ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▒",
        "║                                                                              ▼",
        "╚═◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►═╝",
    };
    // The whole pane in the text colour.
    const TGoldenRows pane(21, " " + std::string(78, 't'));
    EXPECT_TRUE(ScreenShows(*session, {0, 2}, rows, pane, {{'t', TextColor}}));
    EXPECT_EQ(Screen().find('\r'), std::string::npos);
}

TEST_F(TextWindowTest, EmptyFileGivesAnEmptyWindowAndNoBox) {
    const std::string path = Write("empty.txt", "");
    Start();
    View(path);
    ASSERT_EQ(WindowCount(), 1);
    EXPECT_EQ(ViewerOf(FrontWindow())->Limit, (TPoint{0, 0}));
    EXPECT_TRUE(ScreenShows(*session, {1, 2}, TGoldenRows(21, std::string(78, ' '))));
}

TEST_F(TextWindowTest, NumbersCountUpAndOnlyOneToNineAreShown) {
    const std::string path = Write("same.txt", "text\n");
    Start();
    for (int n = 1; n <= 10; ++n) {
        View(path);
        ASSERT_EQ(WindowCount(), n);
        EXPECT_EQ(FrontWindow()->Number, n);
        const std::string frame = session->Row(1);
        if (n <= 9) {
            EXPECT_NE(frame.find(char('0' + n)), std::string::npos) << n;
        } else {
            EXPECT_EQ(frame.find_first_of("0123456789"), std::string::npos) << frame;
        }
    }
    EXPECT_EQ(NextWindowNumber, 11);
}

// Tiled windows are narrow: a path that does not fit keeps its end, so that
// each frame still tells which document it shows.
TEST_F(TextWindowTest, ANarrowFrameShowsTheEndOfThePath) {
    fs::create_directories(dir / "DOKU");
    const std::string path = Write("DOKU/SELTAMOR.DOC", "text\n");
    Start();
    View(path);
    TTextWindow* window = FrontWindow();
    ASSERT_NE(window, nullptr);
    // The path as found, with the platform's separators.
    const std::string shown = window->Title;
    // A frame w wide leaves w - 16 for the title.
    const int whole = int(shown.size()) + 16;
    ASSERT_LE(whole, 80);
    const std::string name = "SELTAMOR.DOC";
    const std::string inDoku = shown.substr(shown.size() - name.size() - 6);  // "/DOKU/SELTAMOR.DOC"
    const std::string inName = inDoku.substr(5);                              // "/SELTAMOR.DOC"
    // Window width, then the title between its blanks: the whole path, the
    // last directories that fit, the name alone, and its start, each but the
    // last with exactly the room it takes.
    const struct {
        int width;
        std::string title;
    } cases[] = {
        {whole, shown}, {37, "..." + inDoku}, {32, "..." + inName}, {28, name}, {25, name.substr(0, 9)},
    };
    for (const auto& c : cases) {
        RunOnApp(*session, [&] {
            TRect bounds(0, 0, c.width, 10);
            window->Locate(bounds);
            window->DrawView();
        });
        const std::string frame = session->Row(1).substr(0, std::size_t(c.width));
        EXPECT_NE(frame.find(" " + c.title + " "), std::string::npos) << c.width << ": " << frame;
    }
}

TEST_F(TextWindowTest, ScrollingPastALineEndLeavesItsRowBlank) {
    const std::string path =
        Write("wide.txt", "short\n" + std::string(10, '-') + "0123456789" + std::string(80, '+') + "\n");
    Start();
    View(path);
    for (int i = 0; i < 10; ++i) session->Press(kbRight);
    EXPECT_EQ(ViewerOf(FrontWindow())->Delta.X, 10);
    EXPECT_EQ(session->Row(2).substr(1, 78), std::string(78, ' '));
    EXPECT_EQ(session->Row(3).substr(1, 12), "0123456789++");
    EXPECT_EQ(session->Driver().AttrAt(1, 2), TextColor);
}

TEST_F(TextWindowTest, PageDownShowsTheNextLines) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + "\n";
    const std::string path = Write("long.txt", text);
    Start();
    View(path);
    session->Press(kbPgDn);
    const int top = ViewerOf(FrontWindow())->Delta.Y;
    EXPECT_GT(top, 0);
    EXPECT_EQ(session->Row(2).substr(1, 10), ("line " + std::to_string(top) + "     ").substr(0, 10));
    session->Press(kbCtrlPgDn);
    EXPECT_EQ(session->Row(22).substr(1, 9), "line 999 ");
}

TEST_F(TextWindowTest, MissingNameGivesTheNotFoundBox) {
    Start();
    View("fehlt.txt ");
    EXPECT_TRUE(CentredInBox(Screen(), "Achtung:"));
    EXPECT_NE(Screen().find("Datei FEHLT.TXT  existiert nicht!"), std::string::npos) << Screen();
    EXPECT_NE(Screen().find("Bitte Pfadeinstellung kontrollieren!"), std::string::npos);
    session->Press(kbEnter);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(Screen().find("Achtung"), std::string::npos);
    EXPECT_EQ(NextWindowNumber, 1);
}

TEST_F(TextWindowTest, DirectoryWithTheNameIsNotFound) {
    fs::create_directories(dir / "doku");
    Start();
    View((dir / "doku").string());
    // The box wraps the long line; the path is upper-cased.
    EXPECT_NE(Screen().find("DOK"), std::string::npos) << Screen();  // upper-cased; it may wrap inside
    EXPECT_NE(Screen().find("existiert nicht!"), std::string::npos);
    session->Press(kbEnter);
    EXPECT_EQ(WindowCount(), 0);
}

#ifndef _WIN32
TEST_F(TextWindowTest, FifoWithTheNameIsNotFoundAndNeverBlocks) {
    const std::string fifo = (dir / "pipe.txt").string();
    ASSERT_EQ(std::system(("mkfifo '" + fifo + "'").c_str()), 0);
    Start();
    View(fifo);
    EXPECT_NE(Screen().find("/PIPE.TXT"), std::string::npos) << Screen();
    EXPECT_NE(Screen().find("existiert nicht!"), std::string::npos);
    session->Press(kbEnter);
    EXPECT_EQ(WindowCount(), 0);
}
#endif

// The window of a file that cannot be opened is not kept after its box: it
// would refuse to close and keep the program from ending.
TEST_F(TextWindowTest, UnopenableFileGivesItsBoxAndNoWindow) {
    const std::string path = Write("locked.txt", "secret\n");
    os.Unopenable = path;
    Start();
    View(path);
    const std::string screen = Screen();
    EXPECT_TRUE(CentredInBox(screen, "Achtung")) << screen;
    EXPECT_EQ(screen.find("Achtung:"), std::string::npos);
    // The long line wraps: "Kann Datei", the name as given, "nicht öffnen.".
    EXPECT_NE(screen.find("Kann Datei"), std::string::npos) << screen;
    EXPECT_NE(screen.find("ked.txt"), std::string::npos) << screen;  // the name may wrap inside
    EXPECT_NE(screen.find("\x94"
                          "ffnen."),
              std::string::npos)
        << screen;
    session->Press(kbEnter);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(NextWindowNumber, 2);  // the number is used up all the same
    session->Send(TEvent::Command(cmQuit));
    EXPECT_TRUE(session->Finished());
}

TEST_F(TextWindowTest, SizeThresholdOnSparseFiles) {
    const std::string tooLarge = Write("large.txt", "");
    fs::resize_file(tooLarge, 1747618475);
    const std::string huge = Write("huge.txt", "");
    fs::resize_file(huge, (std::uintmax_t(1) << 32) + 5);
    Start();
    for (const std::string& path : {tooLarge, huge}) {
        View(path);
        EXPECT_NE(Screen().find(LowMemoryLine), std::string::npos) << path;
        session->Press(kbEnter);
        EXPECT_EQ(WindowCount(), 0) << path;
    }
    EXPECT_EQ(NextWindowNumber, 1);  // refused before any window was built
}

TEST_F(TextWindowTest, LargestAllowedSizePasses) {
    const std::string path = Write("edge.txt", "just under the limit\n");
    os.Sizes[path] = 1747618474;
    Start();
    View(path);
    ASSERT_EQ(WindowCount(), 1) << Screen();
    EXPECT_EQ(session->Row(2).substr(1, 20), "just under the limit");
}

// Memory that runs low while a document is read cuts it at a line: the lines
// so far are shown and the low-memory box comes once, after reading.
TEST_F(TextWindowTest, LowMemoryWhileReadingKeepsTheLinesSoFar) {
    std::string text;
    for (int i = 0; i < 500000; ++i) text += "line " + std::to_string(i) + "\n";
    ASSERT_GT(text.size(), ReadBlockSize);
    const std::string path = Write("big.txt", text);
    // Plenty until the reading has begun, then short.
    os.Memory = [this] { return os.BytesRead == 0 ? std::uint64_t(1) << 40 : LowMemoryReserve / 2; };
    Start();
    View(path);
    const std::string box = LowMemoryLine;
    EXPECT_NE(Screen().find(box), std::string::npos) << Screen();
    session->Press(kbEnter);
    EXPECT_EQ(Screen().find(box), std::string::npos);
    ASSERT_EQ(WindowCount(), 1);
    const TTextViewer* viewer = ViewerOf(FrontWindow());
    EXPECT_GT(viewer->Limit.Y, 0);
    EXPECT_LT(viewer->Limit.Y, 500000);
    EXPECT_TRUE(viewer->Usable);
    EXPECT_EQ(session->Row(2).substr(1, 7), "line 0 ");
}

// Ctrl-Home and Ctrl-End go to the first and the last line; Home and End
// keep scrolling sideways, Ctrl-PgUp and Ctrl-PgDn keep going to the ends.
TEST_F(TextWindowTest, CtrlHomeAndCtrlEndGoToTheFirstAndLastLine) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + (i == 500 ? std::string(200, '-') : "") + "\n";
    const std::string path = Write("long.txt", text);
    Start();
    View(path);
    TTextViewer* viewer = ViewerOf(FrontWindow());
    session->Press(kbEnd);
    EXPECT_GT(viewer->Delta.X, 0);
    EXPECT_EQ(viewer->Delta.Y, 0);
    session->Press(kbHome);
    EXPECT_EQ(viewer->Delta, (TPoint{0, 0}));
    struct TStep {
        TKeyCode Key;
        int Top;
        int Row;  // the screen row that shows the line below
        const char* Line;
    };
    for (const TStep& step : {TStep{kbCtrlEnd, 1000 - 21, 22, "line 999 "}, TStep{kbCtrlHome, 0, 2, "line 0 "},
                              TStep{kbCtrlPgDn, 1000 - 21, 22, "line 999 "}, TStep{kbCtrlPgUp, 0, 2, "line 0 "}}) {
        session->Press(step.Key);
        EXPECT_EQ(viewer->Delta.Y, step.Top) << step.Line;
        EXPECT_EQ(session->Row(step.Row).substr(1, std::strlen(step.Line)), step.Line);
    }
}

// The window comes with its first slice; the rest is read in the idle pass,
// a key is answered between two slices, Limit and the bars follow the lines
// known, and the frame's bottom line tells how far until the end.
TEST_F(TextWindowTest, KeysAreAnsweredWhileTheRestIsRead) {
    const int count = 1000000;
    const std::string path = WriteNumbered("big.txt", count);
    struct TSeen {
        int Top = -1;
        bool Reading = false;
        int Known = 0;
        std::string Bottom;
    } seen;
    int firstKnown = 0;
    os.AfterRead = [&](int reads) {
        TTextViewer* viewer = FrontWindow() ? ViewerOf(FrontWindow()) : nullptr;
        if (!viewer) return;  // still in the window's first slice
        if (reads == 2) {
            firstKnown = viewer->Limit.Y;
            Queue(TEvent::Key(kbDown));
        }
        if (reads == 4) seen = {viewer->Delta.Y, viewer->Reading(), viewer->Limit.Y, session->Row(23)};
    };
    Start();
    View(path);
    EXPECT_GT(firstKnown, 21);
    EXPECT_LT(firstKnown, count);
    EXPECT_EQ(seen.Top, 1);
    EXPECT_TRUE(seen.Reading);
    EXPECT_GT(seen.Known, firstKnown);
    EXPECT_NE(seen.Bottom.find("% "), std::string::npos) << seen.Bottom;

    TTextViewer* viewer = ViewerOf(FrontWindow());
    EXPECT_FALSE(viewer->Reading());
    EXPECT_EQ(viewer->Limit.Y, count);
    EXPECT_EQ(viewer->Delta.Y, 1);
    EXPECT_EQ(session->Row(23).find('%'), std::string::npos) << session->Row(23);
    EXPECT_FALSE(BackgroundWorkPending());
}

// Closing the window, or quitting, mid-read stops the reading there.
TEST_F(TextWindowTest, ClosingOrQuittingMidReadStopsTheReading) {
    const std::string path = WriteNumbered("big.txt", 1000000);
    for (const TCommand command : {cmClose, cmQuit}) {
        os.BytesRead = 0;
        os.Reads = 0;
        os.AfterRead = [&](int reads) {
            if (reads == 2) Queue(TEvent::Command(command));
        };
        Start();
        View(path);
        EXPECT_EQ(os.Reads, 2) << command;
        EXPECT_LT(os.BytesRead, (long long)fs::file_size(path) / 2);
        EXPECT_EQ(session->Finished(), command == cmQuit);
        if (command == cmClose) {
            EXPECT_EQ(WindowCount(), 0);
        }
        EXPECT_FALSE(BackgroundWorkPending());
        session.reset();
    }
}

// Ctrl-End while reading goes to the last line known and follows the end as
// it grows, unless the user scrolls elsewhere meanwhile.
TEST_F(TextWindowTest, CtrlEndMidReadFollowsTheEnd) {
    const int count = 1000000;
    const std::string path = WriteNumbered("big.txt", count);
    for (const bool scrollBack : {false, true}) {
        os.Reads = 0;
        os.AfterRead = [&](int reads) {
            if (reads == 2) Queue(TEvent::Key(kbCtrlEnd));
            if (reads == 4 && scrollBack) Queue(TEvent::Key(kbUp));
        };
        Start();
        View(path);
        TTextViewer* viewer = ViewerOf(FrontWindow());
        EXPECT_EQ(viewer->Limit.Y, count);
        if (scrollBack) {
            EXPECT_LT(viewer->Delta.Y, count / 2);
            EXPECT_GT(viewer->Delta.Y, 0);
        } else {
            EXPECT_EQ(viewer->Delta.Y, count - 21);
            EXPECT_EQ(session->Row(22).substr(1, 12), "line 999999 ");
        }
        session.reset();
    }
}

// Ctrl-G while reading waits for the line asked for, the reading going on,
// and then brings it to the top; the dialog tells the lines known so far.
// Esc, or a move, while it waits leaves the view where it was.
TEST_F(TextWindowTest, GoToLineMidReadWaitsForTheLine) {
    const int count = 1000000;
    const std::string path = WriteNumbered("big.txt", count);
    for (const TKeyCode stop : {TKeyCode(0), TKeyCode(kbEsc), TKeyCode(kbDown)}) {
        SCOPED_TRACE(stop);
        os.Reads = 0;
        std::string dialogLine, bottomWhileWaiting;
        os.AfterRead = [&](int reads) {
            if (reads == 2) Queue(TEvent::Key(kbCtrlG));
            if (reads == 4) {
                dialogLine = session->Row(12);
                for (char c : std::string("900000")) Queue(TEvent::Key(TKeyCode(std::uint8_t(c))));
                Queue(TEvent::Key(kbEnter));
            }
            if (reads == 6) {
                bottomWhileWaiting = session->Row(23);
                if (stop) Queue(TEvent::Key(stop));
            }
        };
        Start();
        View(path);
        EXPECT_NE(dialogLine.find("Das Dokument hat "), std::string::npos) << dialogLine;
        EXPECT_NE(dialogLine.find(" Zeilen. (wird noch gelesen)"), std::string::npos) << dialogLine;
        EXPECT_NE(bottomWhileWaiting.find("% "), std::string::npos) << bottomWhileWaiting;
        TTextViewer* viewer = ViewerOf(FrontWindow());
        EXPECT_FALSE(viewer->Reading());
        if (!stop) {
            EXPECT_EQ(viewer->Delta.Y, 899999);
            EXPECT_EQ(session->Row(2).substr(1, 12), "line 899999 ");
        } else {
            EXPECT_EQ(viewer->Delta.Y, stop == kbDown ? 1 : 0);
        }
        session.reset();
    }
}

// The go-to box opened while the document is read tells the lines known as
// they grow, not those known when it opened, and once the reading is done
// the whole count without "(wird noch gelesen)".
TEST_F(TextWindowTest, TheGoToBoxCountFollowsTheReading) {
    const std::string path = WriteNumbered("big.txt", 1000000);
    std::vector<std::string> seen;
    os.AfterRead = [&](int reads) {
        if (reads == 2) Queue(TEvent::Key(kbCtrlG));
        if (reads == 4 || reads == 8) seen.push_back(session->Row(12));
    };
    Start();
    View(path);
    auto countIn = [](const std::string& row) {
        const std::size_t from = row.find("hat "), to = row.find(" Zeilen");
        if (from == std::string::npos || to == std::string::npos) return -1L;
        std::string digits;
        for (char c : row.substr(from + 4, to - from - 4))
            if (c >= '0' && c <= '9') digits += c;
        return digits.empty() ? -1L : std::stol(digits);
    };
    ASSERT_EQ(seen.size(), 2u);
    for (const std::string& row : seen) EXPECT_NE(row.find("(wird noch gelesen)"), std::string::npos) << row;
    EXPECT_GT(countIn(seen[0]), 0) << seen[0];
    EXPECT_GT(countIn(seen[1]), countIn(seen[0])) << seen[0] << " then " << seen[1];
    const std::string last = session->Row(12);
    EXPECT_NE(last.find("Das Dokument hat 1.000.000 Zeilen."), std::string::npos) << last;
    EXPECT_EQ(last.find("gelesen"), std::string::npos) << last;
    session->Press(kbEsc);
    EXPECT_EQ(session->Text().find("Gehe zu Zeile"), std::string::npos) << "the box closed";
}

// A search started while the document is read goes on into the lines read
// meanwhile, to the one it is after near the end.
TEST_F(TextWindowTest, SearchMidReadGoesOnIntoTheLinesReadMeanwhile) {
    const int count = 1000000;
    const std::string path = WriteNumbered("big.txt", count);
    int knownAtStart = 0;
    os.AfterRead = [&](int reads) {
        TTextViewer* viewer = FrontWindow() ? ViewerOf(FrontWindow()) : nullptr;
        if (!viewer || reads != 2) return;
        knownAtStart = viewer->Lines->Count();
        Queue(TEvent::Key(kbCtrlF));
        for (char c : std::string("line 999990")) Queue(TEvent::Key(TKeyCode(std::uint8_t(c))));
        Queue(TEvent::Key(kbEnter));
    };
    Start();
    View(path);
    TTextViewer* viewer = ViewerOf(FrontWindow());
    EXPECT_LT(knownAtStart, count / 2);
    EXPECT_FALSE(viewer->Reading());
    EXPECT_FALSE(viewer->Search.Busy());
    EXPECT_EQ(viewer->Delta.Y, count - 21);
    EXPECT_EQ(session->Row(2 + 999990 - (count - 21)).substr(1, 12), "line 999990 ");
    EXPECT_EQ(Screen().find("nicht gefunden"), std::string::npos);
}

// Memory that runs low after a few slices cuts the document after a whole
// line; the box comes once, over the window, and the mark goes.
TEST_F(TextWindowTest, LowMemoryMidReadCutsAfterAWholeLine) {
    const int count = 1000000;
    const std::string path = WriteNumbered("big.txt", count);
    os.Memory = [this] { return os.BytesRead < (4 << 20) ? std::uint64_t(1) << 40 : LowMemoryReserve / 2; };
    Start();
    View(path);
    EXPECT_NE(Screen().find(LowMemoryLine), std::string::npos) << Screen();
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_GT(os.Reads, 3);
    session->Press(kbEnter);
    EXPECT_EQ(Screen().find(LowMemoryLine), std::string::npos) << Screen();
    TTextViewer* viewer = ViewerOf(FrontWindow());
    EXPECT_FALSE(viewer->Reading());
    EXPECT_GT(viewer->Limit.Y, 21);
    EXPECT_LT(viewer->Limit.Y, count);
    for (int i = 0; i < viewer->Lines->Count(); ++i) ASSERT_EQ(viewer->Lines->At(i), "line " + std::to_string(i));
    EXPECT_EQ(session->Row(23).find('%'), std::string::npos) << session->Row(23);
}

}  // namespace
