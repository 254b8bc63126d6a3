/*
 * Feeds bytes to TTranscript as a terminal program would print them and compares the text it gives
 * back. The table test runs each case through Record, with a transcript of its own; the tests of
 * the size limit and of resizing drive the object directly, since they need Cut and Resize. The
 * order of calls is the same throughout: construct, Feed in pieces, with Resize in between where
 * wanted, then Finish, and Cut after that. Input is in the charset given to the constructor, the
 * expected text in code page 437 with a plain line feed ending each line.
 */
#include "system/posix/transcript/transcript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs one program's whole output through a fresh transcript. The result joins rows that scrolled
// off with those still on the screen: on 3 rows, Numbered(7) comes back as all seven lines.
std::string Record(int rows, int cols, TTranscriptCharset charset, const std::vector<std::string>& chunks,
                   std::size_t maxBytes = 1 << 20) {
    // Rows come before columns here and in Record; both are int, so a swap would compile
    // unnoticed.
    TTranscript transcript(rows, cols, charset, maxBytes);
    // One Feed for each chunk, never joined: the cases that split a character or a control
    // sequence between two reads depend on that boundary.
    for (const auto& chunk : chunks) transcript.Feed(chunk);
    return transcript.Finish();
}

// The CR is needed beside the LF, which on a terminal only moves down and would leave the next
// line starting where the last one ended. A count of 0 gives an empty string.
std::string Numbered(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
    return text;
}

// Expected lines have no blanks at their end, and empty rows below the last text are left out:
// "Weiter? " comes back as "Weiter?". A repeat is held to one screenful: on 2 rows of 5 columns, y
// with a repeat of 999999 gets 2 * 5 = 10 more, so 11 are expected.
TEST(Transcript, KeepsTheLinesAsTheUserSawThem) {
    const auto utf8 = TTranscriptCharset::Utf8;
    const struct {
        const char* what;
        int rows, cols;
        TTranscriptCharset charset;
        // Some literals are split after a hex escape because the escape takes in every hex digit
        // that follows: \xbc directly before "fung" would swallow the f.
        std::vector<std::string> chunks;
        std::string lines;
    } cases[] = {
        {"nothing printed", 5, 20, utf8, {}, ""},
        {"lines that scrolled off",
         3,
         20,
         utf8,
         {Numbered(7)},
         "Zeile 1\nZeile 2\nZeile 3\nZeile 4\nZeile 5\nZeile 6\nZeile 7\n"},
        {"blank lines and a last line without its end", 5, 20, utf8, {"a\r\n\r\nb\r\nWeiter? "}, "a\n\nb\nWeiter?\n"},
        {"a progress counter rewritten after CR",
         3,
         20,
         utf8,
         {"Scan: 10%\rScan: 55%\r", "Scan: 100%\r\nfertig\r\n"},
         "Scan: 100%\nfertig\n"},
        {"a shorter text over a longer one", 3, 20, utf8, {"Fortschritt 100%\rOK\r\n"}, "OKrtschritt 100%\n"},
        {"cursor moves and erasing",
         4,
         20,
         utf8,
         {"Datei 1\r\nDatei 2\x1b[1A\x1b[7Gx\r\n\r\nabc\rX\x1b[K\r\n"},
         "Datei x\nDatei 2\nX\n"},
        {"a counter below scrolled lines",
         2,
         20,
         utf8,
         {Numbered(3) + "1/3\x1b[3D2/3\x1b[3D3/3\r\n"},
         "Zeile 1\nZeile 2\nZeile 3\n3/3\n"},
        {"colours and attributes dropped",
         3,
         30,
         utf8,
         {"\x1b[1;31mrot\x1b[0m \x1b[4mnormal\x1b[m\r\n"},
         "rot normal\n"},
        {"a full-screen program's last screen, then the normal screen back",
         4,
         20,
         utf8,
         {"vorher\r\n\x1b[?1049h\x1b[H\x1b[2JMen\xc3\xbc\x1b[3;5Hunten\x1b[?1049lnachher\r\n"},
         "vorher\nMen\x81\n\n    unten\nnachher\n"},
        {"a full-screen program still on its screen at the end",
         4,
         20,
         utf8,
         {Numbered(5) + "\x1b[?1049h\x1b[2J\x1b[3;1HEnde"},
         "Zeile 1\nZeile 2\nZeile 3\nZeile 4\nZeile 5\n\n\nEnde\n"},
        {"a line longer than the terminal is one line",
         3,
         10,
         utf8,
         {"abcdefghijklmnopqrstuvwxy\r\nz\r\n"},
         "abcdefghijklmnopqrstuvwxy\nz\n"},
        {"a wrapped line that scrolls off",
         2,
         10,
         utf8,
         {"abcdefghijklmnopqrstuvwxy\r\n1\r\n2\r\n3\r\n"},
         "abcdefghijklmnopqrstuvwxy\n1\n2\n3\n"},
        {"a line exactly as wide as the terminal", 3, 10, utf8, {"0123456789\r\nnext\r\n"}, "0123456789\nnext\n"},
        {"umlauts in UTF-8",
         3,
         40,
         utf8,
         {"Pr\xc3\xbc"
          "fung \xc3\xa4\xc3\xb6\xc3\xbc \xc3\x84\xc3\x96\xc3\x9c \xc3\x9f\r\n"},
         "Pr\x81"
         "fung \x84\x94\x81 \x8E\x99\x9A \xE1\n"},
        {"a character split between two reads",
         3,
         20,
         utf8,
         {"Pr\xc3",
          "\xbc"
          "fung\r\n"},
         "Pr\x81"
         "fung\n"},
        {"an umlaut written as letter and accent", 3, 20, utf8, {"Mu\xcc\x88ller\r\n"}, "M\x81ller\n"},
        {"the accent in the read after its letter", 3, 20, utf8, {"Mu", "\xcc\x88ller\r\n"}, "M\x81ller\n"},
        {"a zero-width character in the read after its letter", 3, 20, utf8, {"E", "\xd8\x81!\r\n"}, "E!\n"},
        {"a control sequence with more arguments than libvterm keeps",
         3,
         20,
         utf8,
         {"\x1b[" + std::string(200, ';') + "1mText\r\n"},
         "Text\n"},
        {"a repeat before any character was printed", 3, 20, utf8, {"\x1b[3bText\r\n"}, "Text\n"},
        // A program may write a run of one character as the character and a
        // repeat where the terminal has one.
        {"a run written as a repeat",
         3,
         40,
         utf8,
         {"[=\x1b[9b] \xe2\x94\x80\x1b[3b|\r\n"},
         "[==========] \xC4\xC4\xC4\xC4|\n"},
        {"a repeat in the read after its character",
         3,
         20,
         utf8,
         {"a\xc3\xbc", "\x1b[2", "bz\r\n"},
         "a\x81\x81\x81z\n"},
        {"a repeat once by default and at most a screenful",
         2,
         5,
         utf8,
         {"x\x1b[b.\r\ny\x1b[999999b"},
         "xx.\nyyyyyyyyyyy\n"},
        {"no repeat after a control byte, a sequence or with a private marker",
         3,
         20,
         utf8,
         {"a\r\x1b[3bb\x1b[m\x1b[3bc\x1b[?3bd\x1b(B\x1b[3b\r\n"},
         "bcd\n"},
        {"characters code page 437 lacks", 3, 20, utf8, {"\xe2\x82\xac \xe2\x9c\x93 \xe6\x97\xa5!\r\n"}, "? ? ?!\n"},
        {"umlauts in Latin-1",
         3,
         40,
         TTranscriptCharset::Latin1,
         {"Pr\xfc"
          "fung \xe4\xf6\xfc \xc4\xd6\xdc \xdf\r\n"},
         "Pr\x81"
         "fung \x84\x94\x81 \x8E\x99\x9A \xE1\n"},
        {"bytes outside ASCII in the C locale",
         3,
         20,
         TTranscriptCharset::Ascii,
         {"Pr\xc3\xbc"
          "fung\r\n"},
         "Pr??fung\n"},
    };
    // The case's name goes into the failure message, and EXPECT lets the remaining cases run.
    // Record's default limit of 1 MiB is far above what they print, so nothing is cut here.
    for (const auto& c : cases) EXPECT_EQ(Record(c.rows, c.cols, c.charset, c.chunks), c.lines) << c.what;
}

TEST(Transcript, KeepsTheEndOfARunLongerThanTheLimitInWholeLines) {
    TTranscript transcript(5, 20, TTranscriptCharset::Utf8, 30);
    transcript.Feed(Numbered(100));
    const std::string text = transcript.Finish();
    EXPECT_TRUE(transcript.Cut());
    EXPECT_LE(text.size(), 30u);
    // Counted from the end: 10 + 9 + 9 = 28 bytes. Zeile 97 would add 9 more and make 37, over the
    // limit of 30, so it goes whole instead of leaving a fragment.
    EXPECT_EQ(text, "Zeile 98\nZeile 99\nZeile 100\n");
    EXPECT_EQ(text.substr(text.size() - 10), "Zeile 100\n");

    TTranscript endless(5, 20, TTranscriptCharset::Utf8, 30);
    endless.Feed(std::string(1000, 'x'));  // one line, never ended
    // With no line end to cut at, the line itself is shortened. The limit includes the line feed
    // that Finish adds: 29 + 1 = 30.
    EXPECT_EQ(endless.Finish(), std::string(29, 'x') + "\n");
    EXPECT_TRUE(endless.Cut());

    TTranscript shortRun(5, 20, TTranscriptCharset::Utf8, 30);
    shortRun.Feed("kurz\r\n");
    EXPECT_EQ(shortRun.Finish(), "kurz\n");
    // 5 bytes of 30: the flag must stay false unless text was really lost.
    EXPECT_FALSE(shortRun.Cut());
}

TEST(Transcript, RowsThatNoLongerFitAfterAResizeAreKept) {
    TTranscript transcript(5, 20, TTranscriptCharset::Utf8, 1 << 20);
    transcript.Feed("eins\r\nzwei\r\ndrei\r\nvier\r\n");
    // The cursor stands on the fifth row with four rows of text above it, and only two rows
    // remain. Rows pushed out must be kept once and in order, just as if they had scrolled off.
    transcript.Resize(2, 10);
    transcript.Feed(
        "f\xc3\xbc"
        "nf\r\n");
    EXPECT_EQ(transcript.Finish(), "eins\nzwei\ndrei\nvier\nf\x81nf\n");

    // A counter on the cursor's row goes on being rewritten in place; a
    // full-screen program's screen after the resize is the one kept.
    TTranscript counter(5, 20, TTranscriptCharset::Utf8, 1 << 20);
    // Setting the scroll region, rows 2 to 4, moves the cursor home, so the next sequence puts it
    // back on row 2. The two blanks make this text as long as "Scan 100%", which later covers it
    // fully.
    counter.Feed("Start\r\n\x1b[2;4r\x1b[2;1HScan  10%");
    counter.Resize(2, 30);
    // The CR must still lead to the start of the counter's row, else both counts would appear. The
    // h ends the sequence that opens the second screen; "alt" is text, erased at once and so
    // absent from the result.
    counter.Feed("\rScan 100%\r\n\x1b[?1049halt\x1b[2J");
    counter.Resize(3, 12);
    counter.Feed("\x1b[2;1Hneu gezeichnet");
    // The empty line is row 1 of the full-screen program. Its text has 14 characters on 12 columns
    // and wraps onto row 3, yet comes back as one line.
    EXPECT_EQ(counter.Finish(), "Start\nScan 100%\n\nneu gezeichnet\n");
}

}  // namespace
