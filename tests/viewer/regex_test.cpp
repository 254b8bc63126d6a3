// The pattern engine: answers worked out by hand for each part of the
// grammar, the faults it names, and random patterns over random lines held
// against the plain model (tests/support/kit/regex_model.h).
#include "viewer/document/regex.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "core/codepage437.h"
#include "support/kit/regex_model.h"

namespace {

std::optional<TRegex> Compiled(const std::string& pattern, bool matchCase = false, bool wholeWords = false) {
    TRegexProgram program;
    if (CompileRegex(pattern, matchCase, wholeWords, program) != TRegexFault::None) return std::nullopt;
    return TRegex(std::move(program));
}

struct TCase {
    const char* pattern;  // UTF-8, turned into code page 437
    const char* line;
    int start;  // -1: no match
    int length;
    bool matchCase = false;
    bool wholeWords = false;
};

TEST(Regex, FindsTheLeftmostLongestMatch) {
    const TCase cases[] = {
        {"Kalmo", "W32/Kalmo.A", 4, 5},
        {"W[0-9]+M?/Kalmo\\.[A-Z]", "W97M/Kalmo.B", 0, 12},
        {"[0-9]{5}", "Nr. 1234 und 123456", 13, 5},
        {"[[:digit:]]{2,3}", "a 1 22 4444", 4, 2},
        {"a|ab|abc", "xabcd", 1, 3},      // the longest of the alternatives
        {"(a|ab)(c|bcd)", "abcd", 0, 4},  // longest overall, not first choice
        {"x*", "abc", 0, 0},              // empty match at the start
        {"b*", "abbb", 0, 0},
        {"^ab", "abab", 0, 2},
        {"ab$", "abab", 2, 2},
        {"^$", "", 0, 0},
        {"^b", "ab", -1, 0},
        {"a.c",
         "abc a\xc3\xa4"
         "c",
         0, 3},
        {"[^a-c]+", "abcdefa", 3, 3},
        {"[]a]+", "x]a]", 1, 3},
        {"[a-]+", "x-a-", 1, 3},
        {"\\.", "a.b", 1, 1},
        {"a\\|b", "a|b", 0, 3},
        {"(ab){2}", "abab ab", 0, 4},
        {"(ab){2,}", "abababx", 0, 6},
        {"a{,2}b", "aaab", 1, 3},
        {"a{0}b", "aab", 2, 1},
        {"(a*)*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaac", -1, 0},
        {"(a|aa)+$", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", -1, 0},
        // Case folds the German way; ß stays.
        {"über", "Grüße ÜBER alles", 6, 4},
        {"GRÖSSE", "größe", -1, 0},
        {"[ü-ä]", "xÄ", 1, 1},  // code page order: ü (81) to ä (84), â and à between
        {"[[:alpha:]]+", "1 Straße", 2, 6},
        {"[[:upper:]]+", "abÄÖÜc", 2, 3, true},
        {"[[:lower:]]+", "ABäößC", 2, 3, true},
        // Each class up to its last member and not past it.
        {"[[:alpha:]]+", "0_9Zä", 3, 2},
        {"[[:alnum:]]+", "_09a_", 1, 3},
        {"[[:space:]]+", "a\t\n\v\f\r b", 1, 6},
        {"\\S+", "\r\x0E!\t", 1, 2},
        {"[[:punct:]]+", "a !/:@[`{~0\x7F", 2, 8},
        {"[[:cntrl:]]+", " \x1F\x7F ", 1, 2},
        {"[[:xdigit:]]+", "g0fAFG", 1, 4},
        {"[[:print:]]+", "\x1F ~\x7F", 1, 2},
        {"[[:graph:]]+", " a~\x7F", 1, 2},
        {"kalmoor", "KALMOOR", -1, 0, true},
        {"[k]almoor", "KALMOOR", 0, 7},
        {"[^k]almoor", "KALMOOR", -1, 0},  // the complement is taken after folding
        // Word edges; umlauts and ß are letters.
        {"\\bkalmo\\b", "Kalmoor kalmo.", 8, 5},
        {"\\<über", "drüber über", 7, 4},
        {"ß\\>", "Straße groß", 10, 1},
        {"\\Bo\\B", "o do dot", 6, 1},
        {"\\w+", "--Grüße_1!", 2, 7},
        {"\\W+", "ab, cd", 2, 2},
        {"\\s+\\S", "a \t b", 1, 4},
        {"\\d+", "x42", 1, 2},
        // Whole words around the whole pattern, alternatives and all.
        {"kalmo|kalmoor", "Kalmoor", 0, 7, false, true},
        {"kalmo", "Kalmoor kalmo", 8, 5, false, true},
        {"a+", "baa aa", 4, 2, false, true},
        {"ü", "über ü", 5, 1, false, true},
    };
    for (const TCase& c : cases) {
        const std::string pattern = Cp437FromUtf8(c.pattern), line = Cp437FromUtf8(c.line);
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.line);
        const auto regex = Compiled(pattern, c.matchCase, c.wholeWords);
        ASSERT_TRUE(regex);
        const TRegexSpan span = regex->Find(line);
        EXPECT_EQ(span.Found() ? int(span.Start) : -1, c.start);
        if (span.Found()) {
            EXPECT_EQ(int(span.Length), c.length);
        }
        EXPECT_EQ(regex->Matches(line), c.start >= 0);
        // The model agrees on the cases worked out by hand.
        const regex_model::TModel model(pattern, c.matchCase, c.wholeWords);
        ASSERT_TRUE(model.Valid());
        EXPECT_EQ(model.Find(line, 0), std::make_pair(c.start, c.start >= 0 ? c.length : 0));
    }
}

TEST(Regex, TheMatchesOfALineOneAfterAnother) {
    const auto regex = Compiled("[0-9]+|x*");
    ASSERT_TRUE(regex);
    const auto all = regex->All("12a345");
    ASSERT_EQ(all.size(), 4u);  // 12, the empty match before a, 345, the empty one at the end
    EXPECT_EQ(all[0].Start, 0u);
    EXPECT_EQ(all[0].Length, 2u);
    EXPECT_EQ(all[1].Start, 2u);
    EXPECT_EQ(all[1].Length, 0u);
    EXPECT_EQ(all[2].Start, 3u);
    EXPECT_EQ(all[2].Length, 3u);
    EXPECT_EQ(all[3].Start, 6u);
    // A search from inside the line still sees the byte before it.
    const auto word = Compiled("\\<b");
    EXPECT_FALSE(word->Find("ab", 1).Found());
    EXPECT_TRUE(word->Find("a b", 1).Found());
    EXPECT_FALSE(Compiled("^b")->Find("ab", 1).Found());
    // NUL is a control character like any other.
    EXPECT_EQ(Compiled("[[:cntrl:]]")->Find(std::string("a\0", 2)).Start, 1u);
    // Past the line's end there is nothing, not even an empty match.
    const auto empty = Compiled("x*");
    EXPECT_TRUE(empty->Find("ab", 2).Found());
    EXPECT_FALSE(empty->Find("ab", 3).Found());
    EXPECT_FALSE(empty->Matches("ab", 3));
    EXPECT_EQ(empty->MatchesAt("ab", 3), TRegex::TAnswer::NoMatch);
}

TEST(Regex, NamesTheFaultOfAPatternThatIsNotOne) {
    const std::pair<const char*, TRegexFault> cases[] = {
        {"(ab", TRegexFault::OpenGroup},
        {"a(b|c", TRegexFault::OpenGroup},
        {"ab)", TRegexFault::CloseGroup},
        {"[ab", TRegexFault::OpenSet},
        {"[]", TRegexFault::OpenSet},
        {"[[:alpha:", TRegexFault::OpenSet},
        {"[[:]]", TRegexFault::OpenSet},  // "[:" closed by no ":]"
        {"[a-", TRegexFault::OpenSet},
        {"*a", TRegexFault::NothingToRepeat},
        {"a|+b", TRegexFault::NothingToRepeat},
        {"(?a)", TRegexFault::NothingToRepeat},
        {"a{", TRegexFault::BadCount},
        {"a{x}", TRegexFault::BadCount},
        {"a{3,2}", TRegexFault::BadCount},
        {"a{2,0}", TRegexFault::BadCount},
        {"a{,}", TRegexFault::BadCount},
        {"a{256}", TRegexFault::CountTooLarge},
        {"[z-a]", TRegexFault::BadRange},
        {"[ä-ü]", TRegexFault::BadRange},
        {"[[:umlaut:]]", TRegexFault::UnknownClass},
        {"ab\\", TRegexFault::TrailingEscape},
        {"((a{200}){200}){200}", TRegexFault::TooLarge},
        {"((a{255}){255})*", TRegexFault::TooLarge},
    };
    for (const auto& [pattern, fault] : cases) {
        SCOPED_TRACE(pattern);
        TRegexProgram program;
        EXPECT_EQ(CompileRegex(Cp437FromUtf8(pattern), false, false, program), fault);
        // The model knows no bound on the automaton's size.
        if (fault != TRegexFault::TooLarge) {
            EXPECT_FALSE(regex_model::TModel(Cp437FromUtf8(pattern), false, false).Valid());
        }
    }
}

// A random pattern of the grammar's parts over the letters a, b, ä, Ä and a
// few others, so that matches, folds and word edges abound.
std::string RandomPattern(std::mt19937& random, int depth = 0) {
    static const char* atoms[] = {"a",     "b",         "A",           "\x84",        "\x8E", "\xE1", " ", ".", "[ab]",
                                  "[^a ]", "[a-c\x84]", "[[:alpha:]]", "[[:digit:]]", "\\w",  "\\W",  "^", "$", "\\b",
                                  "\\B",   "\\<",       "\\>",         "1",           "_",    "\\.",  "x"};
    static const char* repeats[] = {"", "", "", "*", "+", "?", "{2}", "{1,3}", "{0,2}", "{2,}"};
    std::string pattern;
    const int parts = 1 + int(random() % 4);
    for (int i = 0; i < parts; ++i) {
        std::string atom;
        if (depth < 2 && random() % 6 == 0) atom = "(" + RandomPattern(random, depth + 1) + ")";
        else atom = atoms[random() % std::size(atoms)];
        pattern += atom + repeats[random() % std::size(repeats)];
        if (depth < 2 && random() % 8 == 0) pattern += "|";
    }
    if (pattern.back() == '|') pattern.pop_back();
    return pattern;
}

TEST(Regex, RandomPatternsAgreeWithTheModel) {
    std::mt19937 random(29);
    const char alphabet[] = {'a', 'b', 'A', 'B', '\x84', '\x8E', '\xE1', ' ', '1', '_', '.', 'x'};
    for (int round = 0; round < 3000; ++round) {
        const std::string pattern = RandomPattern(random);
        const bool matchCase = random() % 2 == 0, wholeWords = random() % 4 == 0;
        const regex_model::TModel model(pattern, matchCase, wholeWords);
        const auto regex = Compiled(pattern, matchCase, wholeWords);
        ASSERT_EQ(model.Valid(), regex.has_value()) << pattern;
        if (!regex) continue;
        // Where no line's start or end matters by itself, every match starts
        // at a byte that can wake the automaton: a search may skip to those.
        std::array<bool, 256> waking{};
        const bool skips = regex->WakingBytes(waking);
        for (int k = 0; k < 4; ++k) {
            std::string line;
            const int length = int(random() % 12);
            for (int i = 0; i < length; ++i) line += alphabet[random() % std::size(alphabet)];
            SCOPED_TRACE("pattern '" + pattern + "' line '" + line + "'" + (matchCase ? " case" : "") +
                         (wholeWords ? " words" : ""));
            for (std::size_t from = 0; from <= line.size(); ++from) {
                const TRegexSpan got = regex->Find(line, from);
                const auto want = model.Find(line, from);
                ASSERT_EQ(got.Found() ? int(got.Start) : -1, want.first) << "from " << from;
                if (got.Found()) {
                    ASSERT_EQ(int(got.Length), want.second) << "from " << from;
                }
                ASSERT_EQ(regex->Matches(line, from), want.first >= 0) << "from " << from;
                // A match right here, and a run that gives up after two bytes
                // only where a match here is longer than that.
                const bool here = want.first == int(from);
                ASSERT_EQ(regex->MatchesAt(line, from) == TRegex::TAnswer::Match, here) << "at " << from;
                const TRegex::TAnswer brief = regex->MatchesAt(line, from, 2);
                if (brief != TRegex::TAnswer::Unknown) {
                    ASSERT_EQ(brief == TRegex::TAnswer::Match, here) << "at " << from << " in two steps";
                }
                if (skips && want.first >= 0) {
                    ASSERT_LT(std::size_t(want.first), line.size()) << "an empty match where the lines are skipped";
                    ASSERT_TRUE(waking[static_cast<unsigned char>(line[std::size_t(want.first)])])
                        << "a match that starts at a byte skipped, from " << from;
                }
            }
            ASSERT_EQ(regex->Matches(line), model.Find(line, 0).first >= 0);
        }
    }
}

}  // namespace
