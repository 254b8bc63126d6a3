// TDocumentReader: reads one document into a TTextLines a slice at a time, by
// the reading rules (line_splitter.h), so that its first lines can be shown
// while the rest is still on disk. It owns the open file and the splitter
// until the document is complete; the lines (and the text they lie in) are
// the TTextLines'. What is known at any moment: the lines in the TTextLines,
// whole and in order, and whether more will come (Complete).
//
// The text is read into memory of the document's own, so that the window
// shows it as it was read whatever happens to the file afterwards (rewritten,
// cut, replaced, deleted). A large document is read in parts side by side:
// the first slice reads its first piece (the window's first page), and each
// part after it, whole huge pages, is read and split on a thread of its own
// (split_worker.h), all of them started by that slice; their lines follow in
// order as the slices take them over. Where a file cannot be read at offsets
// (or memory for all of it cannot be had) it is read from start to end, a
// slice at a time.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewer/document/line_splitter.h"
#include "viewer/document/text_lines.h"

class TFileReader;
class TMemoryImage;
class TSplitWorker;

// How much text one slice takes in by default: a few milliseconds of work
// from a cold disk, well under one from the page cache.
inline constexpr std::size_t DocumentSliceBytes = std::size_t(1) << 20;

// What a window reads before it is shown: more than a page of any document.
inline constexpr std::size_t FirstSliceBytes = std::size_t(64) << 10;

// From this size on a document is read in parts side by side: below it one
// thread is done before others would have started.
inline constexpr std::size_t PartedFrom = std::size_t(4) << 20;

// How much is read at a time where a file is read from start to end, and
// how much the first part of a parted one reads between two low-memory
// questions.
inline constexpr std::size_t ReadBlockSize = std::size_t(4) << 20;

// How much is read of a file that tells no size (size 0 with content, as the
// files in /proc do).
inline constexpr std::uint64_t UnsizedFileLimit = std::uint64_t(16) << 20;

class TDocumentReader {
public:
    explicit TDocumentReader(TTextLines& lines);
    ~TDocumentReader();
    TDocumentReader(const TDocumentReader&) = delete;
    TDocumentReader& operator=(const TDocumentReader&) = delete;

    // Opens the file at path; its size now is the document's, however it
    // changes while it is read. False when it cannot be opened: nothing is
    // read then, and the reader is complete.
    bool Open(const std::string& path);
    // Reads and splits about `bytes` more of the document (at least one byte
    // while any is left) and hands the lines found to the TTextLines. The
    // low-memory test is asked about every 4 MiB; memory that runs low cuts
    // the document after a whole line. False once the document is complete;
    // the file is closed then.
    bool ReadSlice(std::size_t bytes = DocumentSliceBytes);

    bool Complete() const { return complete_; }
    // Reading was stopped for want of memory: the lines before the cut stay.
    bool CutShort() const { return cutShort_; }
    // How far reading has come, in whole percent of the document's bytes.
    int PercentDone() const;

    // For tests: the parts start at these offsets (after 0, ascending, any
    // byte), for a document of any size read in parts, instead of by its
    // size and the processors at hand.
    void SetParts(std::vector<std::size_t> starts) {
        partStarts_ = std::move(starts);
        partsBySize_ = false;
    }
    void SetSecondPart(std::size_t from) { SetParts({from}); }
    // How many parts were read side by side (1: the document was not parted).
    std::size_t PartsStarted() const { return partsStarted_; }
    // Where the lines of the second part started (after its first LF); 0
    // while it has none.
    std::size_t SecondPartStart() const { return partedAt_; }

    // Ends the reading where it has come, at once: for a document that is
    // closed before it is complete. The lines held stay as they are.
    void Stop();

private:
    bool SliceFirstPart(std::size_t bytes);
    // The text's first piece, taken (TakeFirstPiece) unless it is already.
    long long ReadFirstPiece(std::size_t size);
    // Reads the text's first `size` bytes aside, asks for huge pages where
    // they show a line end and copies them in; where the copy found the
    // first huge page slow to have, the rest of the text is asked for small
    // ones. The bytes read (1 where there is no room aside: nothing was
    // read), 0 at the end of the file, -1 on an error.
    long long TakeFirstPiece(std::size_t size);
    bool SliceRead(std::size_t bytes);
    // Starts the workers on the parts after the first, where a thread can
    // be had; without one the first part takes the rest.
    void StartWorkers();
    // Once the first part is split: each worker's lines taken over in turn,
    // with the line that runs from the part before into it.
    bool SliceAdopted();
    void NoteWorkerMemory();
    // Ends the reading; false, for ReadSlice to return.
    bool Finish(bool cut);

    TTextLines& lines_;
    std::unique_ptr<TFileReader> file_;
    // Made in place: nothing on this thread asks the heap for memory while
    // the workers fill theirs (see StartWorkers).
    std::optional<TLineSplitter> splitter_;
    TMemoryImage* buffer_ = nullptr;  // the memory read into, the lines' own
    std::unique_ptr<char[]> aside_;   // where pieces that may be left out are read
    std::size_t firstPiece_ = 0;      // the first piece's bytes, taken
    std::size_t total_ = 0;           // bytes the document can have
    std::size_t done_ = 0;            // bytes read and split on this thread
    std::size_t firstPartEnd_ = 0;    // where the first part ends
    std::size_t nextQuestion_ = 0;    // where the first part asks about memory next
    bool shorter_ = false;            // the buffer is smaller than the file
    bool parted_ = false;             // read at offsets, in parts
    std::vector<std::size_t> partStarts_;
    bool partsBySize_ = true;
    bool workersStarted_ = false;
    // The workers may begin: all have their threads. Before them, so that it
    // outlasts them.
    std::atomic<bool> workersGo_{false};
    std::vector<std::unique_ptr<TSplitWorker>> workers_;
    std::size_t nextWorker_ = 0;  // the next whose lines are taken over
    // What the worker before left out of the line open at its end.
    std::size_t passFrom_ = std::size_t(-1);
    std::size_t passTo_ = 0;
    std::uint64_t workerMemoryNoted_ = 0;
    std::size_t partedAt_ = 0;
    std::size_t partsStarted_ = 1;
    bool largePages_ = false;  // the first part's text asked for huge pages
    bool complete_ = true;
    bool cutShort_ = false;
};
