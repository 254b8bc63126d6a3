#include "viewer/document/split_worker.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <string_view>

#include "system/worker_thread.h"
#include "viewer/document/line_splitter.h"
#include "viewer/document/piece_reader.h"

namespace {

constexpr std::size_t None = std::string_view::npos;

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

TSplitWorker::TSplitWorker(char* text, std::size_t size, std::size_t from, std::size_t to, bool last, TFileReader* file,
                           TMemoryServices& os, bool hinted, const std::atomic<bool>* go)
    : text_(text),
      from_(from),
      to_(to),
      last_(last),
      hinted_(hinted),
      go_(go),
      file_(file),
      os_(os),
      firstStart_(None),
      openStart_(None),
      end_(from) {
    lines_.SetText(std::make_unique<TBorrowedText>(text, size));
    lines_.EndPartAt(to);
    // A line is at least its LF, but for the last one.
    if (!lines_.FillOffThread(os, taken_, to - from + 1)) throw std::bad_alloc();
    thread_ = StartWorkerThread([this] { Run(); });
}

TSplitWorker::~TSplitWorker() {
    stop_.store(true, std::memory_order_relaxed);
    if (thread_.joinable()) thread_.join();
}

bool TSplitWorker::Done(int ms) {
    {
        std::unique_lock lock(mutex_);
        if (ms > 0) doneChanged_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return done_; });
        if (!done_) return false;
    }
    // The thread has nothing left to do: it is joined at once, so that none
    // that ended is left behind however the program ends.
    if (thread_.joinable()) thread_.join();
    return true;
}

void TSplitWorker::Run() {
    if (go_)
        while (!go_->load(std::memory_order_acquire) && !stop_.load(std::memory_order_relaxed))
            std::this_thread::yield();
    std::size_t at = from_;
    bool stopped = false, ended = false, shorter = false;
    // Before the first LF the bytes are the line of the part before; once
    // 255 of them are known to hold no CR, none after can be part of what
    // that line keeps.
    bool sawReturn = false;
    std::unique_ptr<char[]> aside;
    while (at < to_) {
        if (stop_.load(std::memory_order_relaxed)) {
            stopped = true;
            break;
        }
        // A small first piece: its lines tell whether the rest is text that
        // huge pages suit.
        const std::size_t piece = std::min(to_ - at, splitter_ ? PieceBytes : FirstPieceBytes);
        const std::size_t pieceStart = at;
        if (file_) {
            const bool droppable = splitter_ ? splitter_->PastKeptBytes(at)
                                             : !sawReturn && at - from_ >= TTextLines::MaxLineLength &&
                                                   (passFrom_ == None || passTo_ == at);
            if (droppable && !aside) aside.reset(new (std::nothrow) char[PieceBytes]);
            bool dropped = false;
            const long long got = ReadPiece(*file_, text_, at, piece, droppable, aside.get(), dropped);
            // The file is shorter now, or cannot be read on: the text ends.
            if (got <= 0) {
                shorter = true;
                break;
            }
            taken_.fetch_add(std::uint64_t(got), std::memory_order_relaxed);
            at += std::size_t(got);
            if (dropped) {
                // What is left out of one line is one stretch: a piece kept
                // in between holds a CR or a Ctrl-Z, and nothing is left out
                // of that line after it.
                if (splitter_) {
                    splitter_->PassOver(at);
                    if (openPassFrom_ == None || openPassLine_ != splitter_->OpenLineStart()) {
                        openPassFrom_ = pieceStart;
                        openPassLine_ = splitter_->OpenLineStart();
                    }
                    openPassTo_ = at;
                } else {
                    if (passFrom_ == None) passFrom_ = pieceStart;
                    passTo_ = at;
                }
                bytesDone_.store(at - from_, std::memory_order_relaxed);
                continue;
            }
        } else {
            at += piece;
        }
        if (!splitter_) {
            // The first line starts after the first LF.
            if (const void* lineFeed = std::memchr(text_ + pieceStart, '\n', at - pieceStart)) {
                firstStart_ = std::size_t(static_cast<const char*>(lineFeed) - text_) + 1;
                splitter_.emplace(lines_, firstStart_);
                // Lines show: the rest of the part in huge pages, as the
                // reader's first part (document_reader.cpp).
                if (file_ && !hinted_) os_.PreferLargePages(text_ + at, to_ - at);
            } else if (!sawReturn) {
                sawReturn = std::memchr(text_ + pieceStart, '\r', at - pieceStart) != nullptr;
            }
        }
        if (splitter_ && !splitter_->Split(at, at)) {
            ended = true;
            break;
        }
        bytesDone_.store(at - from_, std::memory_order_relaxed);
    }
    end_ = at;
    if (splitter_) {
        outOfMemory_ = splitter_->OutOfMemory();
        final_ = last_ || stopped || ended || shorter;
        if (final_) {
            splitter_->Finish(!stopped && !outOfMemory_);
        } else {
            splitter_->Publish();
            openStart_ = splitter_->OpenLineStart();
            if (openPassFrom_ != None && openPassLine_ != openStart_) openPassFrom_ = None;
        }
        splitter_.reset();
    } else {
        final_ = last_ || stopped || shorter;
    }
    bytesDone_.store(to_ - from_, std::memory_order_relaxed);
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    doneChanged_.notify_all();
}
