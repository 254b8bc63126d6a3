// The count of all matches for "Treffer n von m": in slices, over lines with
// several matches and past many of its marks, the place of every match and
// the total as a plain walk over the lines finds them.
#include "viewer/match_count.h"

#include <gtest/gtest.h>

#include <string>

#include "app/background_work.h"
#include "support/text_image.h"
#include "viewer/document/text_lines.h"

namespace {

TEST(MatchCount, EveryMatchsPlaceAndTheTotal) {
    std::string doc;
    for (int n = 0; n < 5000; ++n) {
        if (n % 7 == 0) doc += "wurm";
        if (n % 11 == 0) doc += " wurm wurm";
        doc += " zeile " + std::to_string(n) + "\r\n";
    }
    TTextLines lines;
    lines.SetText(ImageOf(doc));
    ASSERT_TRUE(SplitLines(lines, false));
    const std::size_t savedSlice = TMatchCount::SliceBytes;
    const int savedBudget = BackgroundBudgetMs;
    TMatchCount::SliceBytes = 2048;
    BackgroundBudgetMs = 0;
    for (const bool pattern : {false, true}) {
        SCOPED_TRACE(pattern);
        TSearchOptions options;
        options.Text = pattern ? "w[u]rm" : "wurm";
        options.Pattern = pattern;
        std::shared_ptr<const TLineMatcher> matcher = MakeLineMatcher(options);
        TMatchCount count(lines, matcher, [] { return false; });
        EXPECT_FALSE(count.Complete()) << "more than one slice";
        EXPECT_EQ(count.PlaceOf(4990, 0), std::nullopt) << "not counted yet";
        int slices = 0;
        while (RunBackgroundWork(0)) ++slices;
        EXPECT_GT(slices, 10);
        ASSERT_TRUE(count.Complete());
        int place = 0;
        for (int line = 0; line < lines.Count(); ++line)
            matcher->EachIn(lines.At(line), [&](int column, int) {
                ++place;
                ASSERT_EQ(count.PlaceOf(line, column), place) << line << ":" << column;
            });
        EXPECT_EQ(count.Total(), place);
        EXPECT_EQ(count.PlaceOf(0, 1), std::nullopt) << "no match starts there";
        // Line 4998 holds the last match (4998 = 7 * 714).
        EXPECT_EQ(MatchPlaceText(count.PlaceOf(4998, 0), count.Total(), true), "Treffer 1.625 von 1.625");
    }
    EXPECT_EQ(MatchPlaceText(1234, 27671, true), "Treffer 1.234 von 27.671");
    EXPECT_EQ(MatchPlaceText(1234, 0, false), "Treffer 1.234");
    EXPECT_EQ(MatchPlaceText(std::nullopt, 5, true), "");
    TMatchCount::SliceBytes = savedSlice;
    BackgroundBudgetMs = savedBudget;
}

}  // namespace
