// TSplitWorker: reads one part of a large document into its text and splits
// it into lines on a thread of its own, while the program's idle pass reads
// and splits the first part and other workers the parts between. It reads a
// piece at a time and splits each piece as it comes in, while its bytes are
// still in the processor's cache, into offset tables of its own, by the
// reading rules (line_splitter.h). The reader takes its lines over once the
// parts before it are done.
//
// A part begins at any byte: the worker's lines are those that start in it
// (after its first LF). The bytes before, and the line open at the part's end,
// are the line that the part before it ends; the reader splits that one once
// both workers are done with their bytes.
//
// The thread touches only the text of its own part (a line with inner CRs is
// rewritten in place, within its own lines) and its own tables: nothing of
// the screen, the views or the low-memory test. It stops after a whole line
// when a table cannot be had, and within a piece when told to. Once it is
// done, Done joins its thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "viewer/document/line_splitter.h"
#include "viewer/document/text_lines.h"

class TFileReader;

class TSplitWorker {
public:
    // The part [from, to) of `text`, the document's text of `size` bytes,
    // read from `file` at the same offsets (or there already when file is
    // nullptr); `last`: the document ends with it. Tables come from `os`.
    // `hinted`: the text's pages are asked for as a whole already (huge ones,
    // or small ones after a slow first huge page), and the part asks for
    // none of its own. With `go`, the thread begins once it is true
    // (or once the worker is stopped), and waits awake till then: asleep, it
    // would be woken wherever the system likes, often on a busy processor.
    // Throws when the thread or its bookkeeping cannot be had.
    TSplitWorker(char* text, std::size_t size, std::size_t from, std::size_t to, bool last, TFileReader* file,
                 TMemoryServices& os, bool hinted = false, const std::atomic<bool>* go = nullptr);
    // Stops the thread at once and waits for it.
    ~TSplitWorker();
    TSplitWorker(const TSplitWorker&) = delete;
    TSplitWorker& operator=(const TSplitWorker&) = delete;

    std::size_t From() const { return from_; }
    std::size_t To() const { return to_; }
    // Waits up to `ms` for the work to be done; true once it is. What
    // follows is the caller's to look at and take from then.
    bool Done(int ms = 0);
    // Bytes of the part read and split so far.
    std::size_t BytesDone() const { return bytesDone_.load(std::memory_order_relaxed); }
    // Memory taken so far: the bytes read and the tables.
    std::uint64_t MemoryTaken() const { return taken_.load(std::memory_order_relaxed); }

    // Once done: where its first line starts (npos when no LF stands in the
    // part), where the line open at its end starts, where its text ends (to,
    // or before where the file was found shorter), its lines.
    std::size_t FirstStart() const { return firstStart_; }
    // The bytes before the first line start that were left out unread
    // (piece_reader.h): [PassFrom, PassTo), PassFrom npos for none.
    std::size_t PassFrom() const { return passFrom_; }
    std::size_t PassTo() const { return passTo_; }
    // The same for the line open at the part's end.
    std::size_t OpenPassFrom() const { return openPassFrom_; }
    std::size_t OpenPassTo() const { return openPassTo_; }
    std::size_t OpenStart() const { return openStart_; }
    std::size_t End() const { return end_; }
    TTextLines& Lines() { return lines_; }
    // Nothing after this part counts: the document ends in it (its last
    // part, a Ctrl-Z, the file's end), or its lines stop short for want of
    // memory or because it was told to stop. Its own last line is then
    // ended as the document's.
    bool Final() const { return final_; }
    bool OutOfMemory() const { return outOfMemory_; }

private:
    void Run();

    char* const text_;
    const std::size_t from_;
    const std::size_t to_;
    const bool last_;
    const bool hinted_;
    const std::atomic<bool>* const go_;
    TFileReader* const file_;
    TMemoryServices& os_;
    TTextLines lines_;
    // Made in place once the first line shows: nothing on the thread asks
    // the heap for memory while the other parts are read.
    std::optional<TLineSplitter> splitter_;
    std::atomic<std::uint64_t> taken_{0};
    std::atomic<std::size_t> bytesDone_{0};
    std::atomic<bool> stop_{false};
    std::size_t firstStart_;
    std::size_t passFrom_ = std::size_t(-1);
    std::size_t passTo_ = 0;
    std::size_t openPassFrom_ = std::size_t(-1);
    std::size_t openPassTo_ = 0;
    std::size_t openPassLine_ = 0;  // the start of the line it was left out of
    std::size_t openStart_;
    std::size_t end_;
    bool final_ = false;
    bool outOfMemory_ = false;
    std::mutex mutex_;
    std::condition_variable doneChanged_;
    bool done_ = false;
    std::thread thread_;  // last: it starts once the rest is there
};
