// Output encoding: the bytes for a frame, measured against golden strings,
// and the promises that no control byte of text reaches the terminal and
// that nothing is sent twice.
#include "drivers/posix/output/output_encoder.h"
#include "drivers/posix/output/output_options.h"

#include <gtest/gtest.h>

#include <string>

#include "core/codepage437.h"
#include "support/kit/terminal_types.h"

namespace {

// The tests paint small screens with Frame and Put, pass them through Encode and compare the bytes
// that come back; only the colour table calls SgrFor directly. A TOutputEncoder remembers the last
// frame, the cursor, the colours and the character set, so the order of calls within a test
// matters: the first paints everything, later ones send differences. TextOf and Count take apart
// output that is too long for a golden string. The later tests describe terminals by hand and turn
// them into options with OutputOptionsFor, to check that each gets only what it understands.
TScreenBuffer Frame(int w, int h, std::uint8_t attr = 0x07, char fill = ' ') {
    TScreenBuffer f;
    f.Resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) f.At(x, y) = {std::uint8_t(fill), attr};
    return f;
}

// An attr of -1 lies outside the byte range and leaves the cells' attributes as they are. Nothing
// here clips x, so the text must fit into the row.
void Put(TScreenBuffer& f, int x, int y, std::string_view text, int attr = -1) {
    for (char c : text) {
        f.At(x, y).Char = std::uint8_t(c);
        if (attr >= 0) f.At(x, y).Attr = std::uint8_t(attr);
        ++x;
    }
}

std::string Encode(TOutputEncoder& e, const TScreenBuffer& f, TPoint screen) {
    std::string out;
    e.Encode(f, screen, out);
    return out;
}

// The text of the output with every escape sequence taken out, CR and LF
// kept as they are.
std::string TextOf(const std::string& out) {
    // Fit for CSI sequences only: a character set switch such as ESC ( 0 has no final byte in
    // 0x40-0x7E where the scan expects one, and text after it would be swallowed.
    std::string text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '\x1b') {
            text += out[i];
            continue;
        }
        // The bracket is itself in the final byte range, so it has to be passed before the search.
        // For ESC [ 2 G A the scan stops before G, the next step lands on G, and the loop goes on
        // with A.
        ++i;  // '['
        while (i + 1 < out.size() && !(out[i + 1] >= 0x40 && out[i + 1] <= 0x7E)) ++i;
        ++i;
    }
    return text;
}

int Count(const std::string& s, const std::string& what) {
    int n = 0;
    for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
}

TEST(OutputEncoderTest, FullFrameGolden) {
    TOutputEncoder e;
    auto f = Frame(3, 2);
    Put(f, 0, 0, "ABC");
    Put(f, 0, 1, "DEF", 0x1F);
    EXPECT_EQ(Encode(e, f, {3, 2}), "\x1b[H\x1b[0;37;40mABC\x1b[2H\x1b[97;44mDEF");
}

TEST(OutputEncoderTest, UnchangedFrameSendsNothing) {
    TOutputEncoder e;
    auto f = Frame(80, 25, 0x1E, '\xb1');
    EXPECT_FALSE(Encode(e, f, {80, 25}).empty());
    EXPECT_EQ(Encode(e, f, {80, 25}), "");
    EXPECT_EQ(Encode(e, f, {80, 25}), "");
}

TEST(OutputEncoderTest, ScreenLargerThanFrameIsClearedFirst) {
    TOutputEncoder e;
    auto f = Frame(3, 1);
    Put(f, 0, 0, "ABC");
    // The attributes are reset before the clear because many terminals erase with the current
    // background colour.
    EXPECT_EQ(Encode(e, f, {5, 2}), "\x1b[0m\x1b[2J\x1b[H\x1b[0;37;40mABC");
}

TEST(OutputEncoderTest, ChangedCellsOnlyWithShortestMoves) {
    TOutputEncoder e;
    auto f = Frame(80, 25, 0x70);
    Encode(e, f, {80, 25});

    struct Step {
        const char* what;
        std::vector<std::pair<TPoint, char>> cells;
        const char* bytes;
    };
    // Each step is a frame of its own: the first move of a frame is an
    // absolute position, the moves after it are the shortest.
    const Step steps[] = {
        {"clock second", {{{78, 0}, '1'}}, "\x1b[;79H1"},
        {"clock ten seconds", {{{77, 0}, '2'}, {{78, 0}, '0'}}, "\x1b[;78H20"},
        // One unchanged cell in between is rewritten rather than jumped.
        {"clock minute", {{{75, 0}, '5'}, {{77, 0}, '0'}, {{78, 0}, '1'}}, "\x1b[;76H5 01"},
        {"next row", {{{0, 1}, 'y'}}, "\x1b[2Hy"},
        {"a column further", {{{2, 2}, 'x'}, {{20, 2}, 'z'}}, "\x1b[3;3Hx\x1b[21Gz"},
        {"a few forward", {{{20, 3}, 'x'}, {{25, 3}, 't'}}, "\x1b[4;21Hx\x1b[4Ct"},
        {"far away", {{{40, 20}, 'w'}}, "\x1b[21;41Hw"},
        {"row start", {{{0, 22}, 'v'}}, "\x1b[23Hv"},
        {"home", {{{0, 0}, 'u'}}, "\x1b[Hu"},
        // Down by cursor down, never by a line feed (which would scroll on
        // the last row of a terminal smaller than it seems).
        {"next row from row ten", {{{5, 10}, 's'}, {{0, 11}, 'r'}}, "\x1b[11;6Hs\r\x1b[Br"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        for (const auto& [p, c] : s.cells) f.At(p.X, p.Y).Char = std::uint8_t(c);
        EXPECT_EQ(Encode(e, f, {80, 25}), s.bytes);
    }
}

TEST(OutputEncoderTest, ClockTickAfterAFullFrameIsUnderTwelveBytes) {
    TOutputEncoder e;
    auto f = Frame(80, 25, 0x1E, '\xb1');
    Put(f, 0, 0, std::string(80, ' '), 0x70);
    Put(f, 71, 0, "12:34:56", 0x70);
    // The bottom row has the colours of the clock, so the encoder ends the full frame in 0x70 and
    // the tick needs no colour sequence.
    Put(f, 0, 24, std::string(80, ' '), 0x70);
    Encode(e, f, {80, 25});
    Put(f, 71, 0, "12:34:57");
    const std::string tick = Encode(e, f, {80, 25});
    EXPECT_EQ(tick, "\x1b[;79H7");
    EXPECT_LT(tick.size(), 12u);
}

TEST(OutputEncoderTest, EveryCodePage437ByteGoesOutAsItsGlyph) {
    TOutputEncoder e;
    TScreenBuffer f;
    f.Resize(16, 16);
    for (int i = 0; i < 256; ++i) f.At(i % 16, i / 16) = {std::uint8_t(i), std::uint8_t(i)};
    const std::string out = Encode(e, f, {16, 16});

    std::string expected;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) AppendUtf8(expected, std::uint8_t(y * 16 + x));
    }
    const std::string text = TextOf(out);
    EXPECT_EQ(text, expected);
    // No byte of the text is a control code: the rows are placed by position.
    for (unsigned char c : text) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "control byte " << int(c);
}

// What the encoder sends between a cell of attribute from (-1: the first
// cell of a fresh terminal) and the next one, of attribute to: the colour
// change, and nothing else.
std::string ColourChange(int from, std::uint8_t to, bool colors16) {
    TOutputOptions options;
    options.Colors16 = colors16;
    TOutputEncoder e(options);
    TScreenBuffer f = Frame(2, 1, from < 0 ? 0x07 : std::uint8_t(from), 'a');
    f.At(1, 0) = {std::uint8_t('b'), to};
    const std::string out = Encode(e, f, {2, 1});
    const std::size_t a = out.find('a'), b = out.find('b');
    if (from >= 0) return out.substr(a + 1, b - a - 1);
    // A fresh encoder sets the first cell's colours after homing the cursor.
    TOutputEncoder fresh(options);
    TScreenBuffer one = Frame(1, 1, to, 'b');
    const std::string first = Encode(fresh, one, {1, 1});
    const std::size_t start = first.find('H') + 1;
    return first.substr(start, first.find('b') - start);
}

TEST(OutputEncoderTest, ColourMapping) {
    struct Case {
        int from;
        std::uint8_t to;
        bool colors16;
        const char* sgr;
    };
    const Case cases[] = {
        // PC order blue 1, green 2, cyan 3, red 4, magenta 5, brown 6.
        {-1, 0x07, true, "\x1b[0;37;40m"},
        {-1, 0x1F, true, "\x1b[0;97;44m"},
        {0x1F, 0x1E, true, "\x1b[93m"},
        {0x1E, 0x2E, true, "\x1b[42m"},
        {0x07, 0x30, true, "\x1b[30;46m"},
        {0x07, 0x4F, true, "\x1b[97;41m"},
        {0x07, 0x05, true, "\x1b[35m"},
        {0x07, 0x06, true, "\x1b[33m"},
        {0x07, 0x08, true, "\x1b[90m"},
        {0x07, 0x8F, true, "\x1b[97;100m"},
        {0x07, 0xE1, true, "\x1b[34;103m"},
        {0x07, 0x07, true, ""},
        // Eight colours: bright foreground by bold, bright background dropped.
        {-1, 0x1F, false, "\x1b[0;1;37;44m"},
        {-1, 0x17, false, "\x1b[0;37;44m"},
        {0x1F, 0x17, false, "\x1b[22m"},
        {0x17, 0x1E, false, "\x1b[1;33m"},
        {0x07, 0x87, false, ""},
        {0x07, 0x8F, false, "\x1b[1m"},
        {0x07, 0xF0, false, "\x1b[30;47m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.from << " -> " << int(c.to) << (c.colors16 ? " 16" : " 8"));
        EXPECT_EQ(ColourChange(c.from, c.to, c.colors16), c.sgr);
    }
}

TEST(OutputEncoderTest, ColoursOnlyWhereTheAttributeChanges) {
    TOutputEncoder e;
    auto f = Frame(10, 1, 0x07);
    Put(f, 2, 0, "BB", 0x1F);
    Put(f, 6, 0, "C", 0x70);
    const std::string out = Encode(e, f, {10, 1});
    // The text holds no letter m, so each one found ends a colour sequence.
    EXPECT_EQ(Count(out, "m"), 5);  // 07, 1F, 07, 70, 07
    EXPECT_EQ(out, "\x1b[H\x1b[0;37;40m  \x1b[97;44mBB\x1b[37;40m  \x1b[30;47mC\x1b[37;40m   ");
}

TEST(OutputEncoderTest, EightColourFramesNeverUseBrightCodes) {
    TOutputEncoder e({.Colors16 = false});
    TScreenBuffer f;
    f.Resize(16, 16);
    for (int i = 0; i < 256; ++i) f.At(i % 16, i / 16) = {'x', std::uint8_t(i)};
    const std::string out = Encode(e, f, {16, 16});
    // Only the colour sequences: the rows' positions hold numbers like these.
    std::string colours;
    for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
        const std::size_t end = out.find_first_not_of("0123456789;", at + 2);
        if (end != std::string::npos && out[end] == 'm') colours += out.substr(at, end - at + 1);
    }
    for (const char* bright : {"[9", ";9", "[10", ";10"}) EXPECT_EQ(colours.find(bright), std::string::npos) << bright;
}

TEST(OutputEncoderTest, RepeatShortensRunsButNotPastTheLastChange) {
    TOutputEncoder rep({.Repeat = true});
    auto f = Frame(80, 2, 0x17, '\xb1');
    const std::string full = Encode(rep, f, {80, 2});
    EXPECT_EQ(full, "\x1b[H\x1b[0;37;44m\xe2\x96\x92\x1b[79b\x1b[2H\xe2\x96\x92\x1b[79b");

    // Ten cells change inside a row of unchanged ones.
    for (int x = 10; x < 20; ++x) f.At(x, 1).Char = 0xB0;
    EXPECT_EQ(Encode(rep, f, {80, 2}), "\x1b[2;11H\xe2\x96\x91\x1b[9b");

    // Without the capability the run is spelled out.
    TOutputEncoder plain;
    auto g = Frame(80, 1, 0x17, '\xb1');
    const std::string out = Encode(plain, g, {80, 1});
    EXPECT_EQ(out.find('b'), std::string::npos);
    EXPECT_EQ(TextOf(out).size(), 80u * 3);
}

TEST(OutputEncoderTest, NewSizeOrInvalidateRepaintsEverything) {
    TOutputEncoder e;
    auto f = Frame(4, 2);
    Encode(e, f, {4, 2});
    e.Invalidate();
    EXPECT_EQ(Encode(e, f, {4, 2}), "\x1b[H\x1b[0;37;40m    \x1b[2H    ");
    auto g = Frame(5, 2);
    EXPECT_EQ(TextOf(Encode(e, g, {5, 2})), "          ");
}

// A whole frame (after a resize, a continue, a tool's run, the repaint key)
// must repair a screen that a stray writer scrolled or wrote over: every row
// starts at its absolute position, whatever the encoder believes of the cursor.
TEST(OutputEncoderTest, AWholeFramePlacesEveryRowByItsPosition) {
    TOutputEncoder e;
    auto f = Frame(3, 12, 0x07, 'x');
    Encode(e, f, {3, 12});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "new size" : "invalidated");
        if (round) f = Frame(4, 12, 0x07, 'x');
        else e.Invalidate();
        const std::string out = Encode(e, f, {f.Width(), 12});
        for (int y = 1; y < 12; ++y)
            EXPECT_NE(out.find("\x1b[" + std::to_string(y + 1) + "H"), std::string::npos) << "row " << y;
        EXPECT_EQ(out.find('\n'), std::string::npos);
        EXPECT_EQ(Count(out, "\x1b[B"), 0);
    }
}

TEST(OutputEncoderTest, CellsOutsideTheScreenAreNotSent) {
    TOutputEncoder e;
    auto f = Frame(10, 5, 0x07, 'x');
    const std::string out = Encode(e, f, {4, 2});
    EXPECT_EQ(TextOf(out), "xxxxxxxx");
}

}  // namespace

namespace {

bool HasCsi(const std::string& out) { return out.find("\x1b[") != std::string::npos; }

// Whether any SGR sequence of the output sets a colour (30-49, 90-107).
bool SetsColours(const std::string& out) {
    for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
        std::size_t end = out.find_first_not_of("0123456789;", i + 2);
        if (end == std::string::npos || out[end] != 'm') continue;
        // The added semicolon ends the last parameter like the others, so the loop below needs no
        // special case.
        std::string params = out.substr(i + 2, end - i - 2) + ";";
        for (std::size_t p = 0, q; (q = params.find(';', p)) != std::string::npos; p = q + 1) {
            // An empty parameter counts as 0, as in ESC [ m; std::stoi would throw on an empty
            // string.
            const int n = q > p ? std::stoi(params.substr(p, q - p)) : 0;
            if ((n >= 30 && n <= 49) || (n >= 90 && n <= 107)) return true;
        }
    }
    return false;
}

bool AllBelow0x80(const std::string& out) {
    for (char c : out)
        if (std::uint8_t(c) >= 0x80) return false;
    return true;
}

}  // namespace

TEST(OutputEncoderTest, LinesGoThroughTheAlternateSetOutsideUtf8) {
    TOutputEncoder e(OutputOptionsFor(XtermCaps(), TCharset::Ascii));
    auto f = Frame(6, 1);
    Put(f, 0, 0, "\xDA\xC4\xBFM\x81n");  // ┌─┐Mün
    EXPECT_EQ(Encode(e, f, {6, 1}), "\x1b[H\x1b[0;37;40m\x1b(0lqk\x1b(BMun");
    // A later change knows the set the terminal is in.
    Put(f, 1, 0, "\xC2");
    EXPECT_EQ(Encode(e, f, {6, 1}), "\x1b[;2H\x1b(0w");
}

TEST(OutputEncoderTest, EveryTerminalTypeAndLocaleGetsOnlyWhatItKnows) {
    struct Case {
        const char* name;
        TTerminalDescription caps;
        TCharset charset;
        bool csi, colours, high;
    };
    const Case cases[] = {
        {"xterm, UTF-8", XtermCaps(), TCharset::Utf8, true, true, true},
        {"xterm, C", XtermCaps(), TCharset::Ascii, true, true, false},
        {"xterm, Latin-1", XtermCaps(), TCharset::Latin1, true, true, true},
        {"xterm-mono, UTF-8", XtermCaps(0), TCharset::Utf8, true, false, true},
        {"vt100, C", Vt100Caps(), TCharset::Ascii, true, false, false},
        {"vt52, C", Vt52Caps(), TCharset::Ascii, false, false, false},
    };
    // A desktop-like frame: every byte and attribute, twice, then changes.
    TScreenBuffer f;
    f.Resize(32, 16);
    for (int i = 0; i < 512; ++i) f.At(i % 32, i / 32) = {std::uint8_t(i), std::uint8_t(i * 7)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOutputEncoder e(OutputOptionsFor(c.caps, c.charset));
        std::string out = Encode(e, f, {40, 20});
        TScreenBuffer g = f;
        for (int i = 0; i < 512; i += 5) g.At(i % 32, i / 32).Char ^= 0x55;
        out += Encode(e, g, {40, 20});
        EXPECT_EQ(HasCsi(out), c.csi);
        EXPECT_EQ(SetsColours(out), c.colours);
        EXPECT_EQ(!AllBelow0x80(out), c.high);
        if (c.charset != TCharset::Utf8) {
            // No C1 control bytes, ever.
            for (char ch : out) EXPECT_FALSE(std::uint8_t(ch) >= 0x80 && std::uint8_t(ch) < 0xA0);
        }
    }
}

TEST(OutputEncoderTest, Vt52IsAddressedInItsOwnTerms) {
    TOutputEncoder e(OutputOptionsFor(Vt52Caps(), TCharset::Ascii));
    auto f = Frame(4, 3);
    Put(f, 0, 0, "ab");
    Put(f, 2, 2, "\xC4");
    std::string out = Encode(e, f, {5, 3});
    EXPECT_EQ(out.substr(0, 4), "\x1bH\x1bJ");  // its clear, then every cell
    EXPECT_NE(out.find("\x1bY  \x1bGab"), std::string::npos) << out;
    EXPECT_NE(out.find("\x1b"
                       "Fp\x1bG"),
              std::string::npos)
        << out;  // ─ in its graphics set
    Put(f, 3, 1, "z");
    EXPECT_EQ(Encode(e, f, {5, 3}), "\x1bY!#z");
}

TEST(OutputEncoderTest, MonochromeShowsBrightReverseAndUnderline) {
    TOutputEncoder e(OutputOptionsFor(Vt100Caps(), TCharset::Ascii));
    auto f = Frame(5, 1);
    f.At(1, 0).Attr = 0x70;  // reverse: the menu bar's selection
    f.At(2, 0).Attr = 0x0F;  // bright: a hot letter
    f.At(3, 0).Attr = 0x01;  // underline
    f.At(4, 0).Attr = 0x07;
    EXPECT_EQ(Encode(e, f, {5, 1}),
              "\x1b[H\x1b[m\x0f \x1b[m\x0f\x1b[7m \x1b[m\x0f\x1b[1m \x1b[m\x0f\x1b[4m \x1b[m\x0f ");
    // An attribute that looks the same on such a screen sends no attributes.
    f.At(4, 0).Attr = 0x02;
    EXPECT_EQ(Encode(e, f, {5, 1}), "\x1b[;5H ");
}
