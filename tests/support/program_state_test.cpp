// The tests' main puts the layers' program-wide state back around each
// test. The two tests below are one and the same: each changes all of it,
// and whichever runs second (in any order, shuffled too) finds it as the
// first one found it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/background_work.h"
#include "util/program_identity.h"
#include "viewer/document_search.h"
#include "viewer/text_window.h"

namespace {

std::string StateNow() {
    const TFindRequest& last = TDocumentSearch::LastRequest;
    return std::to_string(NextWindowNumber) + " " + std::to_string(TDocumentSearch::SliceBytes) + " [" + last.Text +
           "] " + std::to_string(last.MatchCase) + std::to_string(last.Backwards) + " " +
           std::to_string(BackgroundBudgetMs) + " [" + ProgName.Str() + "] [" + ProgPath + "]";
}

std::optional<std::string> stateAtStart;

void CheckAndChangeEverything() {
    if (!stateAtStart) stateAtStart = StateNow();
    else EXPECT_EQ(StateNow(), *stateAtStart);
    NextWindowNumber = 42;
    TDocumentSearch::SliceBytes = 17;
    TDocumentSearch::LastRequest = {"Virus", true, true, false};
    BackgroundBudgetMs = 0;
    ProgName = std::string_view("Anders");
    ProgPath = "/elsewhere/tavrin";
}

TEST(ProgramState, EachTestStartsAsTheProgramDoes) { CheckAndChangeEverything(); }
TEST(ProgramState, EachTestStartsAsTheProgramDoesAgain) { CheckAndChangeEverything(); }

}  // namespace
