// What a terminal is sent, byte for byte, held against files in
// tests/data/terminal_bytes/: for each terminal type the take-over and the
// first frame of the tests' application, then what redraws the screen once a
// window is opened on it. The entries come from tests/data/terminfo (copies of
// the system's, compiled with tic -x), so the files do not change with the
// terminfo database of the machine the tests run on.
//
// A change to the output shows as a diff of those files:
//     TAVRIN_UPDATE_GOLDEN=1 ctest -R TerminalBytes
// writes them anew from what the program sends now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "dialogs/static_text.h"
#include "drivers/posix/output/output_encoder.h"
#include "drivers/posix/output/output_options.h"
#include "drivers/posix/session/terminal_sequences.h"
#include "drivers/posix/terminfo/builtin_terminal.h"
#include "drivers/posix/terminfo/terminal_description.h"
#include "drivers/posix/terminfo/terminfo_entry.h"
#include "support/pty_fixture.h"
#include "support/test_app.h"
#include "views/desktop.h"
#include "windows/window.h"

namespace {

// Ends the line of the view; a blank at its end is written \x20, so that an
// editor that strips trailing blanks leaves the file as it is.
void EndLine(std::string& out) {
    if (out.empty() || out.back() == '\n') return;
    if (out.back() == ' ') {
        out.pop_back();
        out += "\\x20";
    }
    out += '\n';
}

// Bytes as lines of text: a new line before each Esc and after each LF,
// Esc as \e, other control bytes and bytes that are no UTF-8 as \xNN, the
// backslash doubled; text (UTF-8 included) as it stands.
std::string Visible(const std::string& bytes) {
    std::string out;
    static const char* const kHex = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 0x1B) {
            EndLine(out);
            out += "\\e";
            continue;
        }
        if (c < 0x20 || c == 0x7F) {
            out += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
            if (c == '\n') out += '\n';
            continue;
        }
        if (c == '\\') {
            out += "\\\\";
            continue;
        }
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        // A UTF-8 sequence stays as it is; any other byte is shown by its value.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        bool valid = length > 0 && i + length <= bytes.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (valid) {
            out.append(bytes, i, length);
            i += length - 1;
        } else {
            out += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
        }
    }
    EndLine(out);
    return out;
}

std::string DataFolder() {
    const char* data = std::getenv("TAVRIN_TEST_DATA");
    return data ? data : "";
}

// The golden file's text, or with TAVRIN_UPDATE_GOLDEN=1 the file written
// from shown and shown returned.
std::string Golden(const std::string& name, const std::string& shown) {
    const std::string path = DataFolder() + "/terminal_bytes/" + name;
    if (const char* update = std::getenv("TAVRIN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << shown;
        return shown;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct TTerminalCase {
    const char* Name;  // of the golden files
    const char* Term;
    TCharset Charset;
};

// The built-in description stands in for an xterm type no database has.
const TTerminalCase kTerminals[] = {
    {"xterm-256color", "xterm-256color", TCharset::Utf8},
    {"linux", "linux", TCharset::Utf8},
    {"vt100", "vt100", TCharset::Ascii},
    {"builtin", "xterm-tavrin-nowhere", TCharset::Utf8},
};

void PrintTo(const TTerminalCase& c, std::ostream* os) { *os << c.Term; }

class TerminalBytes : public ::testing::TestWithParam<TTerminalCase> {};

// The tests' application as it starts, and with a window opened: a title,
// a frame of double lines and text with umlauts (code page 437).
struct TFrames {
    TScreenBuffer Startup, WithWindow;
};

TFrames ApplicationFrames() {
    THeadlessSession session(TestApp());
    TFrames frames;
    frames.Startup = session.Driver().Screen();
    RunOnApp(session, [] {
        auto* w = new TWindow(TRect(10, 3, 50, 10), "GR\x99SSE.TXT", 1);
        w->Insert(new TStaticText(TRect(2, 2, 38, 3),
                                  "Gr\x94\xE1"
                                  "e und \x84rger"));
        Desktop->Insert(w);
    });
    frames.WithWindow = session.Driver().Screen();
    return frames;
}

TEST_P(TerminalBytes, StartupFrameAndWindowRedrawAsRecorded) {
    const TTerminalCase& c = GetParam();
    ASSERT_FALSE(DataFolder().empty()) << "TAVRIN_TEST_DATA is not set";
    TTerminalDescription caps;
    {
        TEnvVariable terminfo("TERMINFO", (DataFolder() + "/terminfo").c_str());
        TEnvVariable dirs("TERMINFO_DIRS", nullptr);
        TEnvVariable home("HOME", nullptr);
        std::string error;
        ASSERT_TRUE(LoadTerminfo(c.Term, caps, error)) << error;
    }
    ASSERT_EQ(caps.MissingType.empty(), std::string(c.Name) != "builtin");

    const TFrames frames = ApplicationFrames();
    TOutputEncoder encoder(OutputOptionsFor(caps, c.Charset));
    const TPoint screen{80, 25};
    std::string startup = TakeOverSequence(caps);
    encoder.Encode(frames.Startup, screen, startup);
    std::string redraw;
    encoder.Encode(frames.WithWindow, screen, redraw);

    const std::string name = c.Name;
    EXPECT_EQ(Visible(startup), Golden(name + ".startup.txt", Visible(startup)))
        << "set TAVRIN_UPDATE_GOLDEN=1 to write tests/data/terminal_bytes/ anew";
    EXPECT_EQ(Visible(redraw), Golden(name + ".redraw.txt", Visible(redraw)))
        << "set TAVRIN_UPDATE_GOLDEN=1 to write tests/data/terminal_bytes/ anew";
}

INSTANTIATE_TEST_SUITE_P(Types, TerminalBytes, ::testing::ValuesIn(kTerminals), [](const auto& info) {
    std::string name = info.param.Name;
    for (char& ch : name)
        if (ch == '-') ch = '_';
    return name;
});

// Every key string the driver reads from an entry is in the built-in
// description as xterm's own entry in the system's database has it.
TEST(BuiltinTerminal, KeyStringsAreXtermsOwn) {
    TTerminfoEntry xterm;
    if (xterm.Load(std::string(kBuiltinTerminalName)) != TTerminfoEntry::TFound::Yes)
        GTEST_SKIP() << "no " << kBuiltinTerminalName << " in the terminfo database here";
    std::vector<std::string> names;
    KeyStringsFrom([&names](const char* name) {
        names.emplace_back(name);
        return BuiltinTerminalString(name);
    });
    ASSERT_GT(names.size(), 60u);
    for (const std::string& name : names)
        EXPECT_EQ(Visible(BuiltinTerminalString(name.c_str())), Visible(StripPadding(xterm.String(name.c_str()))))
            << name;
}

// The view of the bytes keeps every byte: control bytes, the backslash and
// bytes that are no UTF-8 each read back as one escape.
TEST(TerminalBytesText, ShowsEveryByte) {
    EXPECT_EQ(Visible("\x1b[1;1Hab\\c\x0e"
                      "q\x0f\x1b[m\r\nx"),
              "\\e[1;1Hab\\\\c\\x0Eq\\x0F\n\\e[m\\x0D\\x0A\nx\n");
    EXPECT_EQ(Visible("\x1b[7m  \x1b[m "), "\\e[7m \\x20\n\\e[m\\x20\n");
    EXPECT_EQ(Visible("\xE2\x95\x90\xC4z"), "\xE2\x95\x90\\xC4z\n");
}

}  // namespace
