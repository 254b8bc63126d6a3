// TSplitWorker: splits the second part of a large mapped document into lines
// on a thread of its own, while the program's idle pass splits the first. It
// starts where a line starts and goes by the same reading rules
// (line_splitter.h) into offset tables of its own, into the same text; the
// reader appends its lines once the first part is done.
//
// The thread touches only the text from its start on (a line with inner CRs
// is rewritten in place, within its own lines) and its own tables: nothing
// of the screen, the views or the low-memory test. It stops after a whole
// line when a table cannot be had, and within about a MiB when told to.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "viewer/document/text_lines.h"

class TLineSplitter;

class TSplitWorker {
public:
    // Splits [from, size) of `text`; from is where a line starts. Tables come
    // from `os`. Throws when the thread or its bookkeeping cannot be had.
    TSplitWorker(char* text, std::size_t size, std::size_t from, TMemoryServices& os);
    // Stops the thread at once and waits for it.
    ~TSplitWorker();
    TSplitWorker(const TSplitWorker&) = delete;
    TSplitWorker& operator=(const TSplitWorker&) = delete;

    std::size_t From() const { return from_; }
    // Waits up to `ms` for the work to be done; true once it is. The lines
    // are the caller's to look at and take from then.
    bool Done(int ms = 0);
    // Bytes of the text split so far.
    std::size_t BytesDone() const { return bytesDone_.load(std::memory_order_relaxed); }
    // Memory taken for the tables so far.
    std::uint64_t MemoryTaken() const { return taken_.load(std::memory_order_relaxed); }

    // Once done: the lines, and whether they stop short for want of memory.
    TTextLines& Lines() { return lines_; }
    bool OutOfMemory() const { return outOfMemory_; }

private:
    void Run();

    const std::size_t from_;
    const std::size_t size_;
    TTextLines lines_;
    std::unique_ptr<TLineSplitter> splitter_;
    std::atomic<std::uint64_t> taken_{0};
    std::atomic<std::size_t> bytesDone_{0};
    std::atomic<bool> stop_{false};
    bool outOfMemory_ = false;
    std::mutex mutex_;
    std::condition_variable doneChanged_;
    bool done_ = false;
    std::thread thread_;  // last: it starts once the rest is there
};
