/*
 * Turns each finished run into a numbered record and holds the records in a deque, with bytes_ as
 * the running total of their text. Add settles the output, note or failure first, then evicts,
 * then appends, so the total matches the records held. The lookups return pointers into the deque,
 * which hold only until Add evicts that record.
 */
#include "shell/run_history.h"

#include "shell/shell_texts.h"

std::string_view TKeptRun::Text() const { return Output ? std::string_view(Output->Text) : std::string_view(); }

void TRunHistory::Add(const std::string& title, const TRunResult& run) {
    TKeptRun kept;
    kept.Number = next_++;
    kept.Title = title;
    if (run.Output && run.Output->Recorded) {
        kept.Recorded = true;
        kept.Output = run.Output;
        const std::string& text = run.Output->Text;
        if (run.Output->Loss == TRunOutput::TLoss::ConsoleBuffer) kept.Note = ConsoleBufferNote();
        else if (run.Output->Loss == TRunOutput::TLoss::Cap) kept.Note = NotKeptNote();
        if (text.size() > maxBytes_) {
            // The last whole lines that fit: from the first line start in
            // the last maxBytes_ bytes.
            std::size_t from = text.size() - maxBytes_;
            // A cut just after a newline stays put. With maxBytes_ 10 and "abcdef\nghij\nkl\n" (15
            // bytes), from is 5, moves to 7 and keeps the 8 bytes "ghij\nkl\n". With no later
            // newline nothing is kept.
            if (from > 0 && text[from - 1] != '\n') {
                const std::size_t lineEnd = text.find('\n', from);
                from = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
            }
            // Only the part kept stays in memory.
            auto tail = std::make_shared<TRunOutput>();
            tail->Recorded = true;
            tail->Text.assign(text, from);
            tail->Loss = TRunOutput::TLoss::Cap;
            kept.Output = std::move(tail);
            kept.Note = NotKeptNote();
        }
    } else if (run.Output) {
        kept.Failure = run.Output->Failure.empty() ? NotRecordedFailure() : run.Output->Failure;
    } else {
        kept.Failure = run.Error != 0 ? NotStartedFailure() : NotRecordedFailure();
    }

    const std::size_t size = kept.Text().size();
    // Ends at the latest with an empty deque, since size is at most maxBytes_ by now. Unrecorded
    // runs add no bytes but count towards MaxRuns.
    while (!runs_.empty() && (runs_.size() >= MaxRuns || bytes_ + size > maxBytes_)) {
        bytes_ -= runs_.front().Text().size();
        runs_.pop_front();
    }
    bytes_ += size;
    runs_.push_back(std::move(kept));
}

const TKeptRun* TRunHistory::Last() const { return runs_.empty() ? nullptr : &runs_.back(); }

// Numbers rise towards the back, so this works even when run number itself is gone.
const TKeptRun* TRunHistory::Before(int number) const {
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run)
        if (run->Number < number) return &*run;
    return nullptr;
}

const TKeptRun* TRunHistory::Find(int number) const {
    for (const TKeptRun& run : runs_)
        if (run.Number == number) return &run;
    return nullptr;
}
