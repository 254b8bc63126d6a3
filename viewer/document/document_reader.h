// TDocumentReader: reads one document into a TTextLines a slice at a time, by
// the reading rules (line_splitter.h), so that its first lines can be shown
// while the rest is still on disk. It owns the open file and the splitter
// until the document is complete; the lines (and the text they lie in) are
// the TTextLines'. What is known at any moment: the lines in the TTextLines,
// whole and in order, and whether more will come (Complete).
//
// A large mapped document is parted: its second part is split on a thread of
// its own (split_worker.h) while the slices split the first, and its lines
// follow once the slices reach it. A document read into memory (where a file
// is not mapped, and always on Windows) comes a slice at a time and is not
// parted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "viewer/document/text_lines.h"

class TFileReader;
class TLineSplitter;
class TMemoryImage;
class TSplitWorker;

// How much text one slice takes in by default: a few milliseconds of work
// from a cold disk, well under one from the page cache.
inline constexpr std::size_t DocumentSliceBytes = std::size_t(1) << 20;

// What a window reads before it is shown: more than a page of any document.
inline constexpr std::size_t FirstSliceBytes = std::size_t(64) << 10;

// From this size on a mapped document's second part is split on a thread of
// its own (split_worker.h) while the idle pass splits the first: below about
// 16 MB the thread costs as much as it saves.
inline constexpr std::size_t SecondPartFrom = std::size_t(24) << 20;

// How much is read at a time where a file is read rather than mapped.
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
    // changes while it is read. The file is mapped where the platform can,
    // and read into memory of its own where it cannot. False when it cannot
    // be opened: nothing is read then, and the reader is complete.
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

    // Where the second part starts: at the first line that starts after
    // `from` (SIZE_MAX: never), for a mapped document of any size, with the
    // next slice. For tests; by default a document from SecondPartFrom on is
    // parted by its size once its first page is in.
    void SetSecondPart(std::size_t from) {
        secondPart_ = from;
        partBySize_ = false;
    }

    // Where the second part started, 0 while it has none.
    std::size_t SecondPartStart() const { return partedAt_; }

    // Ends the reading where it has come, at once: for a document that is
    // closed before it is complete. The lines held stay as they are.
    void Stop();

private:
    bool SliceMapped(std::size_t bytes);
    bool SliceRead(std::size_t bytes);
    // Starts the worker on the second part where it pays and a thread can
    // be had.
    void StartWorker(std::size_t bytes);
    // Once the first part is split: the worker's lines taken over once it is
    // done.
    bool SliceAdopted();
    void NoteWorkerMemory();
    // Ends the reading; false, for ReadSlice to return.
    bool Finish(bool cut);

    TTextLines& lines_;
    std::unique_ptr<TFileReader> file_;  // while the file is read, not mapped
    std::unique_ptr<TLineSplitter> splitter_;
    TMemoryImage* buffer_ = nullptr;  // the memory read into, the lines' own
    std::size_t total_ = 0;           // bytes the document can have
    std::size_t done_ = 0;            // bytes read and split
    bool shorter_ = false;            // the buffer is smaller than the file
    std::size_t nextQuestion_ = 0;    // where the mapped text asks about memory next
    // The second part: where it may start, or by the size, its worker, and
    // how much of its memory the low-memory test was told of.
    std::size_t secondPart_ = SIZE_MAX;
    bool partBySize_ = true;
    std::unique_ptr<TSplitWorker> worker_;
    std::uint64_t workerMemoryNoted_ = 0;
    std::size_t partedAt_ = 0;
    bool complete_ = true;
    bool cutShort_ = false;
};
