/*
 * Checks the history of finished runs, which keeps their output under two limits, ten runs and a
 * budget of text bytes, and lets the oldest go first. Results are made by hand: Printed wraps a
 * text as recorded output, and Lines supplies numbered lines whose bytes are easy to count. Add
 * numbers the runs from 1 upwards, and Last, Find and Before read them back by that number. The
 * tests go from the title through both limits to the notes and reasons stored when output is cut
 * or absent.
 */
#include "shell/run_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/codepage437.h"
#include "shell/shell_texts.h"

namespace {

// Recorded has to be set by hand; without it the history stores a reason for the missing output
// instead of the text.
TRunResult Printed(std::string text, TRunOutput::TLoss loss = TRunOutput::TLoss::None) {
    TRunResult run;
    auto output = std::make_shared<TRunOutput>();
    output->Recorded = true;
    output->Text = std::move(text);
    output->Loss = loss;
    run.Output = output;
    return run;
}

std::string Lines(int from, int count) {
    std::string text;
    for (int i = from; i < from + count; ++i) text += "Zeile " + std::to_string(i) + "\n";
    return text;
}

TEST(RunHistory, TitleTellsTheExitCodeOrTheSignal) {
    TRunResult ended;
    EXPECT_EQ(RunTitle("KALMOOR.EXE C:", ended), "Ausgabe: KALMOOR.EXE C:");
    ended.ExitCode = 2;
    EXPECT_EQ(RunTitle("KALMOOR.EXE C:", ended), "Ausgabe: KALMOOR.EXE C: (Code 2)");
    // The code is still 2 here; the false argument keeps it out of the title.
    EXPECT_EQ(RunTitle(ShellRunName(), ended, false), "Ausgabe: Befehlsshell");
    TRunResult killed;
    killed.Signal = 9;
    // Signal and code are both set, and the signal wins.
    killed.ExitCode = 137;
    EXPECT_EQ(RunTitle("ZOK.COM", killed), "Ausgabe: ZOK.COM (Signal 9)");
    // A program that never started ended with no code of its own.
    EXPECT_EQ(RunTitle("ZOK.COM", NotStarted(2, TStartError::NotFound)), "Ausgabe: ZOK.COM");
}

TEST(RunHistory, KeepsTheLastTenRunsOldestFirstToGo) {
    TRunHistory history;
    EXPECT_EQ(history.Last(), nullptr);
    for (int i = 1; i <= 11; ++i) history.Add("Lauf " + std::to_string(i), Printed(Lines(i, 1)));
    EXPECT_EQ(history.Count(), 10u);
    EXPECT_EQ(history.Last()->Title, "Lauf 11");
    // Run 1 made room for run 11, and the others keep their numbers.
    EXPECT_EQ(history.Find(1), nullptr);
    ASSERT_NE(history.Find(2), nullptr);
    EXPECT_EQ(history.Find(2)->Text(), "Zeile 2\n");
    EXPECT_EQ(history.Before(11)->Title, "Lauf 10");
    EXPECT_EQ(history.Before(2), nullptr);
    // Eight lines of 8 bytes and two of 9: 82.
    EXPECT_EQ(history.Bytes(), Lines(2, 10).size());
}

TEST(RunHistory, TheTextBudgetDropsTheOldestRuns) {
    TRunHistory history(100);
    history.Add("a", Printed(std::string(40, 'a') + "\n"));
    history.Add("b", Printed(std::string(40, 'b') + "\n"));
    EXPECT_EQ(history.Count(), 2u);
    // Each run has 41 bytes: two make 82, a third would make 123, so the first one goes.
    history.Add("c", Printed(std::string(40, 'c') + "\n"));
    EXPECT_EQ(history.Count(), 2u);
    EXPECT_EQ(history.Before(history.Last()->Number)->Title, "b");
    EXPECT_EQ(history.Bytes(), 82u);
    // One that needs the whole budget leaves itself alone.
    history.Add("d", Printed(std::string(99, 'd') + "\n"));
    // 99 characters and the line feed are exactly 100 bytes: the run fits uncut and gets no note,
    // but nothing fits beside it.
    EXPECT_EQ(history.Count(), 1u);
    EXPECT_EQ(history.Last()->Note, "");
}

TEST(RunHistory, ARunLongerThanTheBudgetKeepsItsLastWholeLines) {
    TRunHistory history(100);
    history.Add("old", Printed("alt\n"));
    const std::string text = Lines(1, 40);  // 8 or 9 bytes a line
    history.Add("long", Printed(text));
    ASSERT_EQ(history.Count(), 1u);
    const TKeptRun& run = *history.Last();
    EXPECT_LE(run.Text().size(), 100u);
    EXPECT_GT(run.Text().size(), 90u);
    EXPECT_EQ(text.substr(text.size() - run.Text().size()), run.Text());
    EXPECT_EQ(run.Text().substr(0, 6), "Zeile ") << "a whole line first";
    EXPECT_EQ(run.Note, "(Fr\x81here Zeilen sind nicht mehr gespeichert.)\n");
    // The note is kept apart from the text and doesn't count towards the budget.
    EXPECT_EQ(history.Bytes(), run.Text().size());
}

TEST(RunHistory, TheDefaultBudgetIsTheRecordingsCap) {
    TRunHistory history;
    history.Add("first", Printed(std::string(TRunOutput::MaxBytes / 2, 'x')));
    history.Add("second", Printed(std::string(TRunOutput::MaxBytes / 2, 'y')));
    EXPECT_EQ(history.Count(), 2u);
    // Two halves just fit; these two bytes go over the cap, even if halving an odd cap had dropped
    // one.
    history.Add("third", Printed("z\n"));
    EXPECT_EQ(history.Count(), 2u);
    EXPECT_EQ(history.Find(1), nullptr);
}

TEST(RunHistory, LinesLostBeforeTheRecordingGetTheirNote) {
    const struct {
        TRunOutput::TLoss loss;
        std::string note;
    } cases[] = {
        {TRunOutput::TLoss::None, ""},
        {TRunOutput::TLoss::ConsoleBuffer, "(Frühere Zeilen sind nicht mehr im Puffer der Konsole.)\n"_oem},
        {TRunOutput::TLoss::Cap, "(Frühere Zeilen sind nicht mehr gespeichert.)\n"_oem},
    };
    for (const auto& c : cases) {
        TRunHistory history;
        history.Add("x", Printed("Ende\n", c.loss));
        EXPECT_EQ(history.Last()->Note, c.note);
        EXPECT_EQ(history.Last()->Text(), "Ende\n");
    }
}

TEST(RunHistory, ARunNotRecordedKeepsWhy) {
    TRunHistory history;
    TRunResult failed;
    auto output = std::make_shared<TRunOutput>();
    output->Failure = "Kein Speicher.";
    failed.Output = output;
    history.Add("a", failed);
    EXPECT_FALSE(history.Last()->Recorded);
    EXPECT_EQ(history.Last()->Failure, "Kein Speicher.");
    // A result with no output object at all gets a general sentence as its reason.
    history.Add("b", TRunResult{});
    EXPECT_EQ(history.Last()->Failure, "Die Ausgabe wurde nicht aufgezeichnet.");
    history.Add("c", NotStarted(2, TStartError::NotFound));
    EXPECT_EQ(history.Last()->Failure, "Das Programm wurde nicht gestartet.");
    EXPECT_EQ(history.Bytes(), 0u);
}

}  // namespace
