// Answers of the terminal told from keys, byte by byte.
#include "drivers/posix/input/terminal_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests feed terminal input to a TAnswerFilter and check whether it finds a key among the
// terminal's own reports. Feed judges what is complete and holds back an unfinished sequence;
// TimeOut settles what is still held. The state lasts across calls, so each input gets a fresh
// filter.
TEST(TerminalAnswers, AnswersAreDroppedAndKeysAreKeys) {
    const struct {
        std::string bytes;
        bool key;
    } cases[] = {
        {"\x1b[?62;22c", false},
        {"\x1b[?1;2c", false},
        {"\x1b[>41;354;0c", false},
        {"\x1b[=00000000c", false},
        {"\x1b[24;80R", false},
        {"\x1b[?24;80;1R", false},
        {"\x1b[0n", false},
        {"\x1b[?10n", false},
        {"\x1b[8;25;80t", false},
        {"\x1b[3;0;0t", false},
        {"\x1b[1t", false},
        {"\x1b]11;rgb:ffff/ffff/ffff\x07", false},
        {"\x1b]10;rgb:0/0/0\x1b\\", false},
        {"\x1bP>|xterm(390)\x1b\\", false},
        {"\x1bP!|00000000\x1b\\", false},
        {"\x1b_Gi=1;OK\x1b\\", false},
        {"\x1b[?2004;2$y", false},
        {"\x1b[?1u", false},
        {"\x1b[I\x1b[O", false},
        {"\x1b[<0;10;5M\x1b[<0;10;5m", false},
        {"\x1b[M !!", false},
        {"\x1b[32;10;5M", false},
        {"\x1b[?62c\x1b[12;1R\x1b[0n", false},
        {"x", true},
        {"\r", true},
        {"\x1b[A", true},      // an arrow
        {"\x1bOP", true},      // F1
        {"\x1b[15~", true},    // F5
        {"\x1b[1;5D", true},   // Ctrl-Left
        {"\x1bx", true},       // Alt-X
        {"\x1b\x1b", true},    // Alt-Esc
        {"\x1b[97;5u", true},  // a key in the keyboard protocol
        {"\x1b[?62c"
         "a",
         true},
        {"a"
         "\x1b[?62c",
         true},
        {"\x1b[200~pasted", true},
    };
    for (const auto& c : cases) {
        TAnswerFilter whole;
        // With all bytes in one call the verdict must come from Feed itself, without waiting for
        // TimeOut.
        EXPECT_EQ(whole.Feed(c.bytes), c.key) << testing::PrintToString(c.bytes);
        // Byte by byte, as a slow line delivers it.
        TAnswerFilter bytes;
        // The results of the single calls are dropped: an Esc alone proves nothing yet. TimeOut
        // must therefore also report a key found by an earlier Feed, as for "x", which leaves
        // nothing pending.
        for (char b : c.bytes) bytes.Feed(std::string_view(&b, 1));
        EXPECT_EQ(bytes.TimeOut(), c.key) << testing::PrintToString(c.bytes);
    }
}

// Only the primary device attributes answer the question asked after a
// tool: a tool's own secondary or tertiary question, or a cursor report,
// must not end the wait for it. It may come in pieces and among keys.
TEST(TerminalAnswers, OnlyThePrimaryDeviceAttributesAreTheFencesAnswer) {
    const struct {
        std::vector<std::string> pieces;
        bool seen;
    } cases[] = {
        {{"\x1b[?62;22c"}, true},
        {{"\x1b[?6", "4;1;2", "c"}, true},
        {{"k\x1b[1;3R\x1b[?1;2c"}, true},
        {{"\x1b[>41;354;0c"}, false},
        {{"\x1b[=00000000c"}, false},
        {{"\x1b[1;1R", "\x1b[0n"}, false},
        {{"\x1b[c"}, false},  // the question itself, echoed: no answer
        {{"c?"}, false},
    };
    for (const auto& c : cases) {
        TAnswerFilter filter;
        for (const auto& piece : c.pieces) filter.Feed(piece);
        EXPECT_EQ(filter.AttributesSeen(), c.seen) << c.pieces.front();
    }
}

TEST(TerminalAnswers, ABegunSequenceWaitsAndCountsAsAKeyWhenItsRestNeverComes) {
    TAnswerFilter esc;
    EXPECT_FALSE(esc.Feed("\x1b"));
    EXPECT_TRUE(esc.HasPartial());
    EXPECT_FALSE(esc.PartialIsString());
    EXPECT_TRUE(esc.TimeOut());  // the Esc key

    TAnswerFilter osc;
    EXPECT_FALSE(osc.Feed("\x1b]11;rgb:ff"));
    EXPECT_TRUE(osc.PartialIsString());
    // The piece ends in the middle of the terminator: this Esc may be the first half of ESC \, so
    // it must not count as the Esc key.
    EXPECT_FALSE(osc.Feed("ff/0/0\x1b"));
    EXPECT_FALSE(osc.Feed("\\"));
    EXPECT_FALSE(osc.HasPartial());
    EXPECT_FALSE(osc.TimeOut());

    // An endless string is no answer.
    TAnswerFilter endless;
    EXPECT_FALSE(endless.Feed("\x1bP"));
    // Without a terminator the filter has to give up at some length and report a key, or a wait
    // for a key could hang on the unfinished string.
    EXPECT_TRUE(endless.Feed(std::string(20000, 'x')));
}

}  // namespace
