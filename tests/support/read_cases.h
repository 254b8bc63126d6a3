// The table of reading cases: inputs and the lines the reading rules make of
// them, for every way a document is read (whole, in pieces, in slices).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/text_image.h"

// Appending char by char makes a 0 a real byte of the string, where a literal without a length
// would end at it.
inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += char(v);
    return s;
}

inline std::string AllBytesExcept(std::initializer_list<int> left_out) {
    std::string s;
    for (int v = 0; v < 256; ++v)
        if (std::find(left_out.begin(), left_out.end(), v) == left_out.end()) s += char(v);
    return s;
}

// Expected holds the lines without their ends; an empty list means no line at all, not one empty
// line. DocumentReaderTest puts a line of its own before Input and Expected, so a case must also
// hold when it does not start the file.
struct TReadCase {
    const char* Name;
    std::string Input;
    Lines Expected;
};

inline std::vector<TReadCase> ReadCases() {
    // Read in order, these give a line of 0 to 9, a line end at 10, a line of 11 to 25 without the
    // 13, and the end of the document at 26, so nothing from 27 on is expected.
    std::string allBytes;
    for (int v = 0; v < 256; ++v) allBytes += char(v);
    // Without the three bytes that have a meaning of their own 253 remain, under the 255 a line
    // keeps, so the line must come back uncut.
    const std::string plain = AllBytesExcept({10, 13, 26});
    return {
        {"EmptyFile", "", {}},
        {"NoFinalLineFeed", "one\ntwo", {"one", "two"}},
        {"FinalLineFeedAddsNoLine", "one\ntwo\n", {"one", "two"}},
        {"CrLfLikeLf", "one\r\ntwo\r\n", {"one", "two"}},
        {"MixedLineEnds", "a\r\nb\nc", {"a", "b", "c"}},
        {"LoneCrIsDropped", "a\rb\n", {"ab"}},
        {"CrBeforeCrLf", "a\r\r\n", {"a"}},
        {"OnlyCr", "\r", {""}},
        {"CrAfterLastLineFeed", "a\n\r", {"a", ""}},
        {"LongLineKeeps255", std::string(300, 'x') + "\nnext", {std::string(255, 'x'), "next"}},
        {"CrInsideLongLineNotCounted",
         std::string(200, 'x') + "\r" + std::string(100, 'y') + "\n",
         {std::string(200, 'x') + std::string(55, 'y')}},
        {"CtrlZMidLine", "one\ntw\x1Ao\nthree\n", {"one", "tw"}},
        {"CtrlZAtLineStart", "one\n\x1Atwo\n", {"one"}},
        {"CtrlZFirst",
         "\x1A"
         "text",
         {}},
        {"TabKept", "a\tb\n", {"a\tb"}},
        {"EmptyLinesCount", "\n\n\nx\n", {"", "", "", "x"}},
        {"SingleLineFeed", "\n", {""}},
        {"NulBytesKept", std::string("a\0b\n\0", 5), {std::string("a\0b", 3), std::string(1, '\0')}},
        {"EveryOtherByteKept", plain + "\n", {plain}},
        {"AllByteValuesInOrder",
         allBytes,
         {Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), Bytes({11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})}},
        {"TerminalSequencesKept", "\x1b]0;title\x07\x1b[31mred\x1b[2J\n", {"\x1b]0;title\x07\x1b[31mred\x1b[2J"}},
    };
}
