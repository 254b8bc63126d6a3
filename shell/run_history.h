// TRunHistory: the last runs of tools and of the command shell, each with
// what it printed, for Alt-O to show as documents. It keeps at most MaxRuns
// runs and at most a byte budget of text in all (TRunOutput::MaxBytes): the
// oldest go first, and a single run longer than the budget keeps its last
// lines, its first line then saying that earlier ones are gone. A run whose
// output was not recorded is kept with the reason, for Alt-O's box.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "system/os_services.h"

struct TKeptRun {
    int Number = 0;  // counts up from 1 over the program's life
    std::string Title;
    bool Recorded = false;
    std::string Failure;  // why nothing was recorded (code page 437)
    // The line above the output that tells of lines lost, or empty.
    std::string Note;
    // What was recorded, or the part of it kept.
    std::shared_ptr<const TRunOutput> Output;

    std::string_view Text() const;
};

class TRunHistory {
public:
    static constexpr std::size_t MaxRuns = 10;

    explicit TRunHistory(std::size_t maxBytes = TRunOutput::MaxBytes) : maxBytes_(maxBytes) {}

    // Keeps the run that `title` names, the oldest runs making room for it.
    void Add(const std::string& title, const TRunResult& run);

    // The last run, or nullptr before any.
    const TKeptRun* Last() const;
    // The newest run kept from before run `number`, or nullptr.
    const TKeptRun* Before(int number) const;
    // The run numbered `number` while it is kept, or nullptr.
    const TKeptRun* Find(int number) const;

    std::size_t Count() const { return runs_.size(); }
    // The text kept in all.
    std::size_t Bytes() const { return bytes_; }

private:
    std::size_t maxBytes_;
    std::deque<TKeptRun> runs_;  // the oldest first
    std::size_t bytes_ = 0;
    int next_ = 1;
};
