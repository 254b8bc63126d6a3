/*
 * Runs a line splitter over a text from a given offset to its end, on a separate thread and in
 * pieces. Between pieces the thread looks at the stop flag and publishes its progress. Setting
 * done_ under the mutex is what hands the finished lines to whoever calls Done().
 */
#include "viewer/document/split_worker.h"

#include <algorithm>
#include <chrono>
#include <new>

#include "system/worker_thread.h"
#include "viewer/document/line_splitter.h"

namespace {

// How much is split between two looks at the stop flag.
constexpr std::size_t StopCheckBytes = std::size_t(1) << 20;

// The document's text, lent to the worker's lines: the reader's lines own it.
class TBorrowedText : public TFileImage {
public:
    TBorrowedText(char* data, std::size_t size) : data_(data), size_(size) {}
    char* Data() override { return data_; }
    std::size_t Size() const override { return size_; }

private:
    char* data_;
    std::size_t size_;
};

}  // namespace

TSplitWorker::TSplitWorker(char* text, std::size_t size, std::size_t from, TMemoryServices& os)
    : from_(from), size_(size) {
    lines_.SetText(std::make_unique<TBorrowedText>(text, size));
    // A line is at least its LF, but for the last one.
    if (!lines_.FillOffThread(os, taken_, size - from + 1)) throw std::bad_alloc();
    splitter_ = std::make_unique<TLineSplitter>(lines_, from);
    thread_ = StartWorkerThread([this] { Run(); });
}

TSplitWorker::~TSplitWorker() {
    // Relaxed is enough: the flag carries no other data, and the join below does the
    // synchronizing.
    stop_.store(true, std::memory_order_relaxed);
    thread_.join();
}

bool TSplitWorker::Done(int ms) {
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wakeups and work that finished before the wait began.
    if (ms > 0) doneChanged_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return done_; });
    return done_;
}

void TSplitWorker::Run() {
    bool whole = true;
    for (std::size_t at = from_; at < size_;) {
        if (stop_.load(std::memory_order_relaxed)) {
            whole = false;
            break;
        }
        const std::size_t until = std::min(size_, at + StopCheckBytes);
        // A false return leaves whole set, so OutOfMemory() then decides what Finish is told.
        if (!splitter_->Split(until, size_)) break;
        at = until;
        bytesDone_.store(at - from_, std::memory_order_relaxed);
    }
    outOfMemory_ = splitter_->OutOfMemory();
    splitter_->Finish(whole && !outOfMemory_);
    splitter_.reset();
    // Set to the full size even after an early stop.
    bytesDone_.store(size_ - from_, std::memory_order_relaxed);
    {
        // lines_ and outOfMemory_ are not atomic: this lock makes them visible to a caller that
        // sees done_.
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    doneChanged_.notify_all();
}
