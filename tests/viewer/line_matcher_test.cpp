// The one matcher over lines: a fixed text with whole words, and patterns
// through a document's lines (CR LF and LF, umlauts, lines past 255 bytes),
// forward and backward from every line and a few columns, held against the
// pattern model line by line.
#include "viewer/document/line_matcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/codepage437.h"
#include "support/kit/regex_model.h"
#include "support/text_image.h"
#include "viewer/document/text_lines.h"

namespace {

TTextLines& LinesOf(TTextLines& lines, const std::string& text) {
    lines.SetText(ImageOf(text));
    EXPECT_TRUE(SplitLines(lines, false));
    return lines;
}

std::vector<std::pair<int, int>> Each(const TLineMatcher& matcher, std::string_view line) {
    std::vector<std::pair<int, int>> all;
    matcher.EachIn(line, [&](int at, int length) { all.emplace_back(at, length); });
    return all;
}

TSearchOptions Options(const std::string& utf8, bool pattern, bool wholeWords = false, bool matchCase = false) {
    TSearchOptions options;
    options.Text = Cp437FromUtf8(utf8);
    options.Pattern = pattern;
    options.WholeWords = wholeWords;
    options.MatchCase = matchCase;
    return options;
}

TEST(LineMatcher, WholeWordsKeepOnlyMatchesWithNoWordCharacterBeside) {
    struct TCase {
        const char* text;
        const char* line;
        std::vector<std::pair<int, int>> matches;
    };
    const TCase cases[] = {
        {"kalmo", "Kalmoor kalmo KALMO.", {{8, 5}, {14, 5}}},
        {"kalmo", "xkalmo kalmo_ kalmo1", {}},
        {"über", "drüber über übers", {{7, 4}}},  // ü is a letter before and after
        {"groß", "großes groß", {{7, 4}}},
        {"a b", "a b a bc", {{0, 3}}},
        {"-", "a-b - -", {{4, 1}, {6, 1}}},  // a text that is no word stands alone too
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.line);
        const std::string line = Cp437FromUtf8(c.line);
        for (const bool pattern : {false, true}) {
            const auto matcher = MakeLineMatcher(Options(c.text, pattern, true));
            ASSERT_TRUE(matcher);
            EXPECT_EQ(Each(*matcher, line), c.matches) << (pattern ? "pattern" : "text");
            const TTextMatch first = matcher->FirstIn(line);
            EXPECT_EQ(first.Found() ? first.Column : -1, c.matches.empty() ? -1 : c.matches.front().first);
        }
    }
    // Through the lines: the word alone on a later line, and back again; a
    // text alone one column after a start that is not.
    TTextLines lines;
    LinesOf(lines, "Kalmoor\r\nkalmoor kalmo\r\na--- \r\n");
    const auto matcher = MakeLineMatcher(Options("kalmo", false, true));
    EXPECT_EQ(matcher->FindForward(lines, 0, 0), (TTextMatch{1, 8, 5}));
    EXPECT_EQ(matcher->FindBackward(lines, 1, SIZE_MAX), (TTextMatch{1, 8, 5}));
    EXPECT_FALSE(matcher->FindBackward(lines, 1, 8).Found());
    EXPECT_EQ(MakeLineMatcher(Options("--", false, true))->FindForward(lines, 2, 0), (TTextMatch{2, 2, 2}));
}

TEST(LineMatcher, MarksOverlappingTextsButPatternMatchesOneAfterAnother) {
    const auto text = MakeLineMatcher(Options("ana", false));
    EXPECT_EQ(Each(*text, "banana"), (std::vector<std::pair<int, int>>{{1, 3}, {3, 3}}));
    const auto pattern = MakeLineMatcher(Options("ana", true));
    EXPECT_EQ(Each(*pattern, "banana"), (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(Each(*MakeLineMatcher(Options("[0-9]+", true)), "a12b345"),
              (std::vector<std::pair<int, int>>{{1, 2}, {4, 3}}));
    TRegexFault fault = TRegexFault::None;
    EXPECT_EQ(MakeLineMatcher(Options("a(b", true), &fault), nullptr);
    EXPECT_EQ(fault, TRegexFault::OpenGroup);
    EXPECT_EQ(MakeLineMatcher(Options("", false)), nullptr);
}

// The model's answer for a search through lines: forward from (line,
// column), backward before it.
TTextMatch ModelForward(const regex_model::TModel& model, const TTextLines& lines, int line, std::size_t column,
                        int toLine) {
    for (int i = line; i < std::min(toLine, lines.Count()); ++i) {
        const std::string_view text = lines.At(i);
        const std::size_t from = i == line ? column : 0;
        if (from > text.size()) continue;
        const auto m = model.Find(text, from);
        if (m.first >= 0) return {i, m.first, m.second};
    }
    return {};
}

TTextMatch ModelBackward(const regex_model::TModel& model, const TTextLines& lines, int line, std::size_t before) {
    for (int i = line; i >= 0; --i) {
        TTextMatch last;
        for (const auto& m : model.All(lines.At(i)))
            if (i != line || std::size_t(m.first) < before) last = {i, m.first, m.second};
        if (last.Found()) return last;
    }
    return {};
}

TEST(LineMatcher, PatternsThroughTheLinesAgreeWithTheModel) {
    // Patterns with a text every match holds (the lines are then picked by
    // the literal engine; a text that starts every match, whose next place
    // may start one where this one does not, or one behind ^) and without
    // one, with ^ and $ and not (a run from the first byte that can start a
    // match, or from each line); documents with CR LF and LF, a CR within a
    // line, umlauts, empty lines, long runs that a match may start in, and a
    // line past 255 bytes whose tail holds a match the line does not keep.
    const char* patterns[] = {"Kalmo[a-z]*",
                              "W[0-9]+M?/Kalmo\\.[A-Z]",
                              "[0-9]{3}",
                              "^ *$",
                              "\\<über\\>",
                              "(ab|a)(bc|c)?",
                              "groß$",
                              "ä+|ö+",
                              "o\\b",
                              "x*",
                              "[[:upper:]]{2}",
                              "Kalmo|Kalmoor",
                              "^[0-9]+",
                              "a[ab]*b",
                              "a.*X",
                              "[0-9]{5}",
                              "^W[0-9]+M?/Kalmo",
                              "ab?c"};
    std::mt19937 random(33);
    const char* pieces[] = {"Kalmoor",
                            "W32/Kalmo.A",
                            "W97M/Kalmo.B",
                            "über",
                            "drüber",
                            "groß",
                            "123",
                            "45678",
                            "ab",
                            "abc",
                            "ää",
                            "ÖÖ",
                            " ",
                            "o",
                            "KALMO",
                            "",
                            "x\r45678",
                            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab",
                            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaX",
                            "aac"};
    for (int round = 0; round < 20; ++round) {
        std::string doc;
        for (int line = 0; line < 12; ++line) {
            std::string text;
            const int n = int(random() % 5);
            for (int k = 0; k < n; ++k) text += Cp437FromUtf8(pieces[random() % std::size(pieces)]) + " ";
            if (line == 5 && round % 3 == 0) text = std::string(250, '.') + "W32/Kalmo.A 123";
            doc += text + (random() % 2 ? "\r\n" : "\n");
        }
        TTextLines lines;
        LinesOf(lines, doc);
        for (const char* utf8 : patterns)
            for (const bool matchCase : {false, true})
                for (const bool wholeWords : {false, true}) {
                    const std::string pattern = Cp437FromUtf8(utf8);
                    SCOPED_TRACE(std::string(utf8) + (matchCase ? " case" : "") + (wholeWords ? " words" : "") +
                                 " round " + std::to_string(round));
                    const auto matcher = MakeLineMatcher(Options(utf8, true, wholeWords, matchCase));
                    const regex_model::TModel model(pattern, matchCase, wholeWords);
                    ASSERT_TRUE(matcher);
                    // Back from past the last line: from the end of the last.
                    ASSERT_EQ(matcher->FindBackward(lines, lines.Count(), 0),
                              ModelBackward(model, lines, lines.Count() - 1, SIZE_MAX));
                    for (int i = 0; i < lines.Count(); ++i) {
                        const std::size_t size = lines.At(i).size();
                        for (const std::size_t column : {std::size_t(0), std::size_t(1), size / 2, size}) {
                            ASSERT_EQ(matcher->FindForward(lines, i, column),
                                      ModelForward(model, lines, i, column, INT_MAX))
                                << "forward from " << i << ":" << column;
                            ASSERT_EQ(matcher->FindBackward(lines, i, column), ModelBackward(model, lines, i, column))
                                << "backward from " << i << ":" << column;
                        }
                        ASSERT_EQ(matcher->FindForward(lines, i, 0, i + 2), ModelForward(model, lines, i, 0, i + 2));
                        ASSERT_FALSE(matcher->FindForward(lines, i, 1, i).Found()) << "up to the line it starts on";
                        ASSERT_EQ(matcher->FindLine(lines, i, i + 3), ModelForward(model, lines, i, 0, i + 3).Line);
                        ASSERT_EQ(matcher->FindBackward(lines, i, SIZE_MAX, i),
                                  [&] {
                                      const TTextMatch m = ModelBackward(model, lines, i, SIZE_MAX);
                                      return m.Line == i ? m : TTextMatch{};
                                  }())
                            << "backward within line " << i;
                    }
                }
    }
}

TEST(LineMatcher, PatternRunsFromAWakingByteKnowWhereTheLineStartsAndWhereItsHeldPartEnds) {
    // The runs over the text start at a byte that can wake the automaton,
    // not at the line's start: a line's first byte must still count as its
    // start (^ in one branch), and a line past 255 bytes ends where it is
    // cut, not where its LF stands (a word edge there that the rest of the
    // line does not have).
    const std::string longLine = std::string(252, ' ') + "123456x";
    const struct {
        const char* Pattern;
        std::string Doc;
    } cases[] = {
        {"b[0-9]|^bc", "zz\r\nabcq\r\nbcq\r\n"},
        {"b[0-9]|^bc", "zz\nabcq\nbcq"},
        {"[0-9]{3}\\b", "1\r\n" + longLine + "\r\n12\r\n"},
        {"[0-9]{3}\\b", longLine + "\n"},
        {"[0-9]{3}\\B", longLine + "\n"},
        {"[0-9]{3}$", "4\n" + longLine + "\n"},
        {"[0-9]{5}", std::string(250, ' ') + "12345\r\n" + std::string(251, ' ') + "12345\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pattern);
        TTextLines lines;
        LinesOf(lines, c.Doc);
        const auto matcher = MakeLineMatcher(Options(c.Pattern, true));
        const regex_model::TModel model(c.Pattern, false, false);
        ASSERT_TRUE(matcher);
        for (int i = 0; i < lines.Count(); ++i)
            EXPECT_EQ(matcher->FindLine(lines, i, lines.Count()), ModelForward(model, lines, i, 0, INT_MAX).Line)
                << "from line " << i;
    }
}

}  // namespace
