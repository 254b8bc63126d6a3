// Finding a search text: the German folding without case, exact bytes with
// it, every start offset of the sixteen-at-a-time scan against a plain
// model, and the search through a document's lines as the viewer holds them.
#include "viewer/document/text_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/codepage437.h"
#include "support/kit/search_model.h"
#include "support/text_image.h"
#include "util/text_routines.h"

namespace {

constexpr auto npos = std::string_view::npos;

struct TFindCase {
    const char* line;  // UTF-8, turned into code page 437
    const char* text;
    bool matchCase;
    std::size_t at;
};

TEST(TextMatcher, FoldsAsUpCaseGermanDoesOrComparesBytes) {
    const TFindCase cases[] = {
        {"Der Virus KALMOOR", "kalmoor", false, 10},
        {"der virus kalmoor", "KALMOOR", false, 10},
        {"Größe über Ärger", "GRÖSSE", false, npos},  // ß is not SS
        {"Größe über Ärger", "größe", false, 0},
        {"GRÖßE", "größe", false, 0},  // ß matches ß only
        {"ÜBER ärger", "über ÄRGER", false, 0},
        {"Straße", "STRASSE", false, npos},
        {"é and É", "É", false, 6},  // no folding outside a-z, äöü
        {"Der Virus KALMOOR", "kalmoor", true, npos},
        {"Der Virus KALMOOR", "KALMOOR", true, 10},
        {"größe GRÖßE", "GRÖßE", true, 6},
        {"[a]", "[A]", false, 0},
        {"@`{", "`", false, 1},  // ` and @ are not a pair
        {"abc", "", false, npos},
        {"ab", "abc", false, npos},
        {"aaab", "aab", false, 1},
    };
    for (const TFindCase& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " / " + c.text + (c.matchCase ? " (case)" : ""));
        const TTextMatcher matcher(Cp437FromUtf8(c.text), c.matchCase);
        EXPECT_EQ(matcher.Find(Cp437FromUtf8(c.line)), c.at);
    }
}

// The first match at or after from, by the definition.
std::size_t ModelFind(std::string_view line, std::string_view text, bool matchCase, std::size_t from) {
    if (text.empty()) return npos;
    for (std::size_t i = from; i + text.size() <= line.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < text.size() && same; ++k)
            same = matchCase ? line[i + k] == text[k] : UpCaseGerman(line[i + k]) == UpCaseGerman(text[k]);
        if (same) return i;
    }
    return npos;
}

// The last match that starts before `before`, by the definition.
std::size_t ModelFindLast(std::string_view line, std::string_view text, bool matchCase, std::size_t before) {
    std::size_t found = npos;
    for (std::size_t from = 0; (from = ModelFind(line, text, matchCase, from)) != npos && from < before; ++from)
        found = from;
    return found;
}

TEST(TextMatcher, EveryOffsetAndLengthAgreesWithTheModel) {
    // Lines of letters that fold onto each other, so that candidates abound,
    // with the text planted at every offset and cut at every length.
    std::mt19937 random(7);
    const std::string alphabet =
        "aAbB\x84\x8E\xE1"
        "c";
    for (std::size_t length = 1; length <= 64; ++length) {
        for (int round = 0; round < 40; ++round) {
            // Up to three blocks of 64 starts, so that both directions go
            // over whole blocks, partial ones and single starts.
            std::string line(std::size_t(random() % 200), ' ');
            for (char& c : line) c = alphabet[random() % alphabet.size()];
            std::string text(length, ' ');
            for (char& c : text) c = alphabet[random() % alphabet.size()];
            if (line.size() >= length && round % 2 == 0)
                line.replace(random() % (line.size() - length + 1), length, text);
            for (bool matchCase : {false, true}) {
                const TTextMatcher matcher(text, matchCase);
                for (std::size_t from = 0; from <= line.size(); from += 5) {
                    ASSERT_EQ(matcher.Find(line, from), ModelFind(line, text, matchCase, from))
                        << "line " << line << " text " << text << " from " << from;
                    ASSERT_EQ(matcher.FindLast(line, from), ModelFindLast(line, text, matchCase, from))
                        << "line " << line << " text " << text << " before " << from;
                }
            }
        }
    }
}

TEST(TextMatcher, NeverReadsPastTheLine) {
    // The line is a view into a longer text: a match that would need the
    // bytes after its end is none.
    const std::string text = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxKALMOOR";
    const TTextMatcher matcher("kalmoor", false);
    for (std::size_t cut = 0; cut < text.size(); ++cut)
        EXPECT_EQ(matcher.Find(std::string_view(text).substr(0, cut)), npos) << cut;
    EXPECT_EQ(matcher.Find(text), 32u);
    // Backwards neither before the start nor at the end.
    for (std::size_t begin = 0; begin < text.size(); ++begin)
        EXPECT_EQ(matcher.FindLastIn(text.data(), begin, text.size()), begin <= 32 ? 32u : npos) << begin;
    for (std::size_t cut = 0; cut < text.size(); ++cut) EXPECT_EQ(matcher.FindLastIn(text.data(), 0, cut), npos) << cut;
}

TTextLines& LinesOf(TTextLines& lines, const std::string& text) {
    lines.SetText(ImageOf(text));
    EXPECT_TRUE(SplitLines(lines, false));
    return lines;
}

TEST(FindInLines, GoesForwardLineByLineWithinTheHeldBytes) {
    TTextLines lines;
    const std::string longLine = std::string(251, '.') + "VIRUS";  // "VIRUS" from byte 251 on
    LinesOf(lines, "eins\r\nzwei Virus\nVI\nRUS\n" + longLine + "\ndrei virus virus\n");
    const TTextMatcher matcher("virus", false);
    TTextMatch m = FindInLines(lines, matcher, 0, 0);
    EXPECT_EQ(m.Line, 1);
    EXPECT_EQ(m.Column, 5);
    EXPECT_EQ(m.Length, 5);
    // From after that match: not across the break of lines 2 and 3, not in
    // the part of line 4 past its 255 bytes.
    m = FindInLines(lines, matcher, 1, 10);
    EXPECT_EQ(m.Line, 5);
    EXPECT_EQ(m.Column, 5);
    m = FindInLines(lines, matcher, 5, 6);
    EXPECT_EQ(m.Column, 11);
    EXPECT_FALSE(FindInLines(lines, matcher, 5, 12).Found());
    EXPECT_FALSE(FindInLines(lines, matcher, 6, 0).Found());
    // A CR inside a line is not held: the text around it is one.
    LinesOf(lines, "ab\rvi\rrus\n");
    m = FindInLines(lines, matcher, 0, 0);
    EXPECT_EQ(m.Line, 0);
    EXPECT_EQ(m.Column, 2);
}

// The search over the text against the line-by-line model, on generated
// documents: every kind of line end, lines at and past the kept length,
// the text planted at every offset of a 64-byte block, at line starts and
// ends, German letters in both cases.
TEST(FindInLines, AgreesWithTheLineByLineModel) {
    const std::string needles[] = {"größe", "GRÖßE", "ä", "über", "aÄa", "Kalmoor-Signatur-Länge", "x"};
    const char* const ends[] = {"\r\n", "\n", "\r", "\r\r\n"};
    const std::string alphabet = Cp437FromUtf8("aAäÄöÖüÜßgrösse .-");
    std::mt19937 random(20261219);
    int planted = 0;
    for (const std::string& utf8 : needles) {
        const std::string needle = Cp437FromUtf8(utf8);
        for (int mix = 0; mix < 5; ++mix) {  // one kind of line end each, then all mixed
            std::string doc;
            for (int line = 0; line < 120; ++line) {
                static const std::size_t lengths[] = {0, 1, 5, 42, 63, 64, 65, 200, 254, 255, 256, 300};
                std::string text(lengths[random() % std::size(lengths)], ' ');
                for (char& c : text) c = alphabet[random() % alphabet.size()];
                if (text.size() >= needle.size() && random() % 2) {
                    // At the start, the end, or the offset whose turn it is.
                    const std::size_t room = text.size() - needle.size();
                    const std::size_t at = line % 3 == 0   ? 0
                                           : line % 3 == 1 ? room
                                                           : std::size_t(planted++ % 70) % (room + 1);
                    text.replace(at, needle.size(), random() % 2 ? needle : UpStrGerman(needle));
                }
                doc += text;
                doc += ends[mix < 4 ? mix : random() % std::size(ends)];
            }
            if (mix == 2) doc.back() = 'q';  // a last line without an end
            for (const bool matchCase : {false, true}) {
                SCOPED_TRACE(utf8 + " ends " + std::to_string(mix) + (matchCase ? " with case" : ""));
                TTextLines lines;
                LinesOf(lines, doc);
                EXPECT_EQ(search_model::Check(lines, needle, matchCase), "");
            }
        }
    }
}

// Texts that match almost everywhere and fail late: runs of one letter
// against a longer run, a period broken only at the end, in lines of any
// length. The search then rules out starts at line ends and hands over to
// its prefix table; the results stay the model's.
TEST(FindInLines, TextsThatAlmostMatchEverywhereAgreeWithTheModel) {
    const std::string run = std::string(300, 'a');
    std::string period;
    for (int i = 0; i < 150; ++i) period += "ab";
    const std::string needles[] = {
        std::string(2, 'a'),
        std::string(50, 'A'),
        std::string(200, 'a'),
        std::string(201, 'a'),
        std::string(255, 'a'),
        period.substr(0, 80) + "b",
        "aab",
        "abaabab",
        period.substr(0, 41) + "a",
    };
    std::mt19937 random(1219);
    for (const std::string& needle : needles) {
        std::string doc;
        for (int line = 0; line < 60; ++line) {
            static const std::size_t lengths[] = {0, 2, 199, 200, 201, 254, 255, 256, 300};
            const std::size_t length = lengths[random() % std::size(lengths)];
            std::string text = (line % 2 ? period : run).substr(0, length);
            if (length > 3 && random() % 3 == 0) text[random() % length] = char(random() % 2 ? 'b' : 'A');
            doc += text + (line % 3 ? "\r\n" : "\n");
        }
        for (const bool matchCase : {false, true}) {
            SCOPED_TRACE(std::to_string(needle.size()) + " bytes " + needle.substr(0, 8) +
                         (matchCase ? " with case" : ""));
            TTextLines lines;
            LinesOf(lines, doc);
            EXPECT_EQ(search_model::Check(lines, needle, matchCase), "");
        }
    }
    // A long partial match that runs into a plain LF: the needle's rest
    // stands on the next line, which no match may reach.
    for (const std::size_t run : {std::size_t(40), std::size_t(63), std::size_t(200)}) {
        TTextLines lines;
        LinesOf(lines, "x" + std::string(run, 'a') + "\nab\n" + std::string(run, 'a') + "b\n");
        for (const bool matchCase : {false, true}) {
            EXPECT_EQ(search_model::Check(lines, std::string(run, 'a') + "b", matchCase), "") << run;
            EXPECT_EQ(search_model::Check(lines, std::string(run / 2, 'a') + "\nab", matchCase), "") << run;
        }
    }
    // Within one long string too, with the match far past where the
    // comparisons grew costly in either direction, and none at all: a needle
    // whose period breaks late, and one whose period is too short to choose
    // its candidates by, so that the prefix tables take over.
    std::string text;
    for (int i = 0; i < 4000; ++i) text += "ab";
    for (const std::string& needle : {period.substr(0, 80) + "b", std::string("abababababababe")}) {
        for (const std::string& tail : {std::string("abb"), std::string("ab"), std::string("abe")}) {
            SCOPED_TRACE(needle + " / " + tail);
            const std::string hay = tail + text + tail + "ab";
            for (const bool matchCase : {false, true}) {
                const TTextMatcher matcher(needle, matchCase);
                EXPECT_EQ(matcher.Find(hay), ModelFind(hay, needle, matchCase, 0));
                EXPECT_EQ(matcher.Find(hay, 7001), ModelFind(hay, needle, matchCase, 7001));
                for (const std::size_t before : {npos, hay.size() - 40, std::size_t(7001), std::size_t(100)})
                    EXPECT_EQ(matcher.FindLast(hay, before), ModelFindLast(hay, needle, matchCase, before)) << before;
            }
        }
    }
}

// Once the prefix table has taken over, a mismatch must fall back to the
// longest border of what agreed, the short ones too: after "aa" a third
// "a" still leaves "aa" agreeing. A needle of period three with a short
// border before its break, in a text of its period that then has one "a"
// too many right before the match, in both directions (the text and the
// needle reversed for the backward search).
TEST(TextMatcher, ThePrefixTableKeepsShortBordersAfterTheCostlyComparisons) {
    std::string period;
    for (int i = 0; i < 40; ++i) period += "aab";
    const std::string needle = "aabaabaabaabaac";
    const std::string hay = period + "a" + needle + "x";
    const std::string reversedNeedle(needle.rbegin(), needle.rend());
    const std::string reversedHay(hay.rbegin(), hay.rend());
    for (const bool matchCase : {false, true}) {
        SCOPED_TRACE(matchCase);
        const TTextMatcher forward(needle, matchCase);
        EXPECT_EQ(forward.Find(hay), ModelFind(hay, needle, matchCase, 0));
        EXPECT_EQ(forward.Find(hay), period.size() + 1);
        const TTextMatcher backward(reversedNeedle, matchCase);
        EXPECT_EQ(backward.FindLast(reversedHay, npos), 1u);
        EXPECT_EQ(backward.FindLast(reversedHay, 2), 1u);
    }
}

}  // namespace
