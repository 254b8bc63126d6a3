// TBackgroundWork: work that a view hands to the program's idle pass, done a
// slice at a time between events so that the desktop stays live and the
// program stays single-threaded. A piece of work takes part from Start until
// Stop, its last slice, or its destruction, whichever comes first; the
// registry owns none of them.
#pragma once

class TBackgroundWork {
public:
    TBackgroundWork() = default;
    TBackgroundWork(const TBackgroundWork&) = delete;
    TBackgroundWork& operator=(const TBackgroundWork&) = delete;
    virtual ~TBackgroundWork();

    // Does one short slice of the work; false when nothing is left. A slice
    // may run a modal view; the work is not sliced again until it returns.
    virtual bool RunSlice() = 0;

    void Start();
    void Stop();
    bool Running() const { return running_; }

private:
    bool running_ = false;
    friend bool RunBackgroundWork(int budgetMs);
    friend bool BackgroundWorkPending();
};

// How long one idle pass keeps slicing, in milliseconds; 0 runs one slice of
// each piece of work a pass (for tests that must see every pass).
extern int BackgroundBudgetMs;

// True while some work has slices left: the program loop must then look for
// events without waiting.
bool BackgroundWorkPending();

// Runs slices of every piece of work in turn until budgetMs have passed (at
// least one round); true while work remains.
bool RunBackgroundWork(int budgetMs = BackgroundBudgetMs);
