#include "viewer/document/document_reader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <string_view>
#include <thread>
#include <utility>

#include "memory/low_memory.h"
#include "system/os_services.h"
#include "viewer/document/line_splitter.h"
#include "viewer/document/memory_image.h"
#include "viewer/document/piece_reader.h"
#include "viewer/document/split_worker.h"

namespace {

// From this size on a document's offset tables are made ready ahead: about
// the size at which a second table is needed.
constexpr std::size_t TablesAheadFrom = std::size_t(16) << 20;

// How many parts a document is read in at most, one thread each.
constexpr std::size_t MostParts = 8;

// How long a slice waits for a worker to be done before it gives the
// program its turn: the wait takes no processor, and the slice goes on at
// once when the worker is done.
constexpr int WorkerWaitMs = 1;

constexpr std::size_t None = std::string_view::npos;

// The size of a huge page where the system has them: a large text starts
// at a multiple of it, so that the whole of it can be had in huge pages.
constexpr std::size_t HugePageBytes = std::size_t(2) << 20;

// A first huge page that took this long to have says the others would too:
// a warm one takes well under a millisecond, one that the system compacts
// memory for or fetches back from a virtual machine's host several.
constexpr std::int64_t SlowHugePageMs = 2;

// Below this size a text's last, partial huge page is had whole.
constexpr std::size_t TailRoundedBelow = std::size_t(32) << 20;

// Where a slice of `bytes` from `done` ends, in a text of `total` bytes.
std::size_t SliceEnd(std::size_t done, std::size_t bytes, std::size_t total) {
    return total - done <= bytes ? total : done + std::max<std::size_t>(bytes, 1);
}

}  // namespace

TDocumentReader::TDocumentReader(TTextLines& lines) : lines_(lines) {}

TDocumentReader::~TDocumentReader() = default;

bool TDocumentReader::Open(const std::string& path) {
    std::unique_ptr<TFileReader> file = Os().OpenForReading(path);
    if (!file) return false;
    complete_ = false;

    // The document is what the file holds when it is opened: a file that
    // another program keeps extending would otherwise be read for as long as
    // it grows. Files that tell no size (those in /proc) are read up to a
    // bound that fits any such file.
    TDirEntry entry;
    const std::uint64_t size = Os().FindEntry(path, entry) ? entry.Size : 0;
    parted_ = size > 0 && file->ReadsAnywhere();

    // Read into memory of its own; where memory for the whole file cannot be
    // had, as much as can is read and the document is cut where it is full.
    constexpr std::size_t SmallestBuffer = std::size_t(64) << 10;
    const std::uint64_t limit = size > 0 ? size : UnsizedFileLimit;
    std::size_t capacity = std::size_t(std::min<std::uint64_t>(limit, SIZE_MAX / 2));
    std::unique_ptr<TMemoryImage> image;
    while (!(image = TMemoryImage::TryAllocate(capacity, capacity >= PartedFrom ? HugePageBytes : 1))) {
        if (capacity <= SmallestBuffer) {
            Finish(true);
            return true;
        }
        capacity /= 2;
    }
    shorter_ = capacity < limit;
    // A document cut for want of memory is read from its start to the cut.
    if (shorter_) parted_ = false;
    total_ = capacity;
    firstPartEnd_ = total_;
    buffer_ = image.get();
    if (parted_) buffer_->SetSize(total_);
    lines_.SetText(std::move(image));
    splitter_.emplace(lines_);
    file_ = std::move(file);
    return true;
}

bool TDocumentReader::ReadSlice(std::size_t bytes) {
    if (complete_) return false;
    // A document of more lines than the first offset table holds gets the
    // others made ready ahead, once its first page is in.
    if (total_ >= TablesAheadFrom && (done_ > 0 || bytes > FirstSliceBytes)) lines_.PrepareTablesAhead();
    if (!parted_) return SliceRead(bytes);
    // Parts by the size start at the first slice, as soon as the first piece
    // is read aside: its lines tell whether the whole text, all parts, suits
    // huge pages before any part has touched its memory. The window's first
    // page is split from it while they run.
    if (!workersStarted_ && partsBySize_ && total_ >= PartedFrom) {
        const long long got = TakeFirstPiece(FirstPieceBytes);
        // The end of the file, or a read error: the text ends there.
        if (got <= 0) return Finish(false);
    }
    if (!workersStarted_) StartWorkers();
    // A worker that is done is joined at once, whenever its lines are taken.
    for (const std::unique_ptr<TSplitWorker>& worker : workers_) worker->Done();
    return SliceFirstPart(bytes);
}

void TDocumentReader::StartWorkers() {
    workersStarted_ = true;
    std::vector<std::size_t> starts = partStarts_;
    if (partsBySize_) {
        if (total_ < PartedFrom) return;
        // Whole huge pages each, so that no two threads fill one: a thread
        // that touches a page while another has the system clearing it waits.
        // The workers read them all, from the end of the first piece on, and
        // this thread only waits for them: on a machine that keeps a new
        // thread on the processor of the one that started it (many virtual
        // machines do, to spare idle processors), the first would otherwise
        // not run before this one had read a part of its own.
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t pages = (total_ + HugePageBytes - 1) / HugePageBytes;
        const std::size_t parts = std::min({cores, MostParts, pages});
        if (parts < 2) return;
        starts.clear();
        for (std::size_t k = 0; k < parts; ++k) starts.push_back(k * pages / parts * HugePageBytes);
    }
    // The parts start after what this thread has read already.
    std::vector<std::size_t> kept;
    for (const std::size_t start : starts) {
        const std::size_t at = std::max({start, done_, firstPiece_});
        if (at < total_ && (kept.empty() || at > kept.back())) kept.push_back(at);
    }
    // What this thread needs of the heap and the memory map until the
    // workers are done is taken now, and the workers begin once the last
    // has its thread (and its stack): here every change of the memory map
    // waits for the page faults that other threads are in, and holds up
    // the faults that come after it, so one made while the workers fill
    // the text would hold them all up, by far more than the fault itself
    // where the system has to fetch a huge page from its host first.
    lines_.ReserveForParts(kept.size());
    workersGo_.store(false, std::memory_order_relaxed);
    try {
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const bool last = i + 1 == kept.size();
            workers_.push_back(std::make_unique<TSplitWorker>(lines_.Text(), total_, kept[i],
                                                              last ? total_ : kept[i + 1], last, file_.get(), Os(),
                                                              largePages_, &workersGo_));
        }
    } catch (const std::exception&) {
        // Without the threads this one reads it all.
        workers_.clear();
        return;
    }
    workersGo_.store(true, std::memory_order_release);
    if (workers_.empty()) return;
    partsStarted_ = 1 + workers_.size();
    firstPartEnd_ = workers_.front()->From();
    lines_.EndPartAt(firstPartEnd_);
}

bool TDocumentReader::SliceFirstPart(std::size_t bytes) {
    if (done_ >= firstPartEnd_) return SliceAdopted();
    const std::size_t end = SliceEnd(done_, bytes, firstPartEnd_);
    while (done_ < end) {
        if (done_ >= nextQuestion_) {
            NoteWorkerMemory();
            if (LowMemory()) return Finish(true);
            nextQuestion_ = done_ + ReadBlockSize;
        }
        const std::size_t piece =
            std::min({end - done_, done_ >= FirstPieceBytes ? PieceBytes : FirstPieceBytes, nextQuestion_ - done_});
        // The first piece of a large text is read aside: whether it shows a
        // line end decides whether the text, its first huge page too, is
        // asked for huge pages before any of its memory is touched.
        const bool first = done_ == 0 && total_ >= PartedFrom;
        const bool droppable = splitter_->PastKeptBytes(done_);
        if ((droppable || first) && !aside_) aside_.reset(new (std::nothrow) char[PieceBytes]);
        bool dropped = false;
        const long long got = first && aside_
                                  ? ReadFirstPiece(piece)
                                  : ReadPiece(*file_, buffer_->Data(), done_, piece, droppable, aside_.get(), dropped);
        // The end of the file, or a read error: the text ends there.
        if (got <= 0) return Finish(false);
        done_ += std::size_t(got);
        if (dropped) {
            splitter_->PassOver(done_);
            continue;
        }
        NoteMemoryTaken(std::uint64_t(got));
        if (!splitter_->Split(done_, done_)) return Finish(splitter_->OutOfMemory());
        const std::size_t pieceStart = done_ - std::size_t(got);
        // Filled by several threads at once, a large text costs far fewer
        // page faults in huge pages: the 100 MB list is known in about half
        // the time. Only once lines show, so that a line of a hundred
        // megabytes, most of it left out, is not given whole pages for
        // the bytes it keeps. Before the other parts start, the hint covers
        // theirs too. (The lines of a slice are counted once it ends: the
        // piece itself tells.)
        if (!largePages_ && total_ >= PartedFrom &&
            (lines_.Count() > 0 || std::memchr(buffer_->Data() + pieceStart, '\n', std::size_t(got)))) {
            largePages_ = true;
            Os().PreferLargePages(buffer_->Data() + done_, firstPartEnd_ - done_);
        }
    }
    if (done_ == total_) return Finish(false);
    // A first slice of no more than the first piece ends with it, however
    // far the workers are: the window shows its first page at once.
    if (done_ < firstPartEnd_ || (firstPiece_ > 0 && done_ == firstPiece_ && bytes <= firstPiece_)) {
        splitter_->Publish();
        return true;
    }
    return SliceAdopted();
}

long long TDocumentReader::ReadFirstPiece(std::size_t size) {
    if (firstPiece_ == 0) {
        const long long got = TakeFirstPiece(size);
        if (got <= 0) return got;
    }
    return (long long)firstPiece_;
}

long long TDocumentReader::TakeFirstPiece(std::size_t size) {
    if (!aside_) aside_.reset(new (std::nothrow) char[PieceBytes]);
    // Without room aside the first piece is read in place, and the text asks
    // for huge pages once its lines show.
    if (!aside_) return 1;
    const long long got = file_->ReadAt(0, aside_.get(), size);
    if (got <= 0) return got;
    firstPiece_ = std::size_t(got);
    if (std::memchr(aside_.get(), '\n', std::size_t(got))) {
        largePages_ = true;
        // A text below TailRoundedBelow is asked for them to the end of its
        // last huge page: the tail would otherwise be filled a 4 KiB page at
        // a time, hundreds of faults on the last part's thread, a sixth of
        // the time of a 10 MB list. Larger ones leave the tail in small
        // pages: their faults are a small share there, and the rest of the
        // page would be up to 2 MiB of memory the text does not use.
        const bool wholeTail = firstPartEnd_ == total_ && total_ < TailRoundedBelow;
        const std::size_t hinted = wholeTail ? buffer_->Room() : firstPartEnd_;
        Os().PreferLargePages(buffer_->Data(), hinted);
        // The copy has the first huge page cleared: where that took long,
        // the rest is filled in small pages, before any part touches it.
        const std::int64_t start = Os().MonotonicMs();
        std::memcpy(buffer_->Data(), aside_.get(), firstPiece_);
        if (Os().MonotonicMs() - start >= SlowHugePageMs && hinted > HugePageBytes)
            Os().PreferSmallPages(buffer_->Data() + HugePageBytes, hinted - HugePageBytes);
    } else {
        std::memcpy(buffer_->Data(), aside_.get(), firstPiece_);
    }
    return got;
}

bool TDocumentReader::SliceAdopted() {
    NoteWorkerMemory();
    if (LowMemory()) return Finish(true);
    while (nextWorker_ < workers_.size()) {
        TSplitWorker& worker = *workers_[nextWorker_];
        if (!worker.Done(WorkerWaitMs)) {
            splitter_->Publish();
            return true;
        }
        // Asked again at each part: the workers may have read the whole
        // document by now, and its memory counts before its lines do.
        NoteWorkerMemory();
        if (LowMemory()) return Finish(true);
        // The line open before the part runs on to the part's first line.
        const std::size_t first = worker.FirstStart();
        const std::size_t until = first != None ? first : worker.End();
        if (nextWorker_ == 0 && first < total_) partedAt_ = first;
        // Around what the workers left out of the line, which only lengthens
        // it: the part before at the end of its own, this one before its first.
        const std::pair<std::size_t, std::size_t> passes[] = {{passFrom_, passTo_},
                                                              {worker.PassFrom(), worker.PassTo()}};
        for (const auto& [from, to] : passes) {
            if (from == None) continue;
            if (!splitter_->Split(from, from)) return Finish(splitter_->OutOfMemory());
            splitter_->PassOver(to);
        }
        if (!splitter_->Split(until, until)) return Finish(splitter_->OutOfMemory());
        passFrom_ = None;
        ++nextWorker_;
        if (first == None) {
            // No line starts in the part: the open line goes on through it.
            if (worker.Final()) return Finish(false);
            continue;
        }
        splitter_->Publish();
        splitter_.reset();
        if (!lines_.Adopt(worker.Lines())) return Finish(true);
        // The worker ended its last line itself, or stopped short after a
        // whole one.
        if (worker.Final()) return Finish(worker.OutOfMemory());
        splitter_.emplace(lines_, worker.OpenStart());
        passFrom_ = worker.OpenPassFrom();
        passTo_ = worker.OpenPassTo();
    }
    return Finish(false);
}

void TDocumentReader::NoteWorkerMemory() {
    std::uint64_t taken = 0;
    for (const std::unique_ptr<TSplitWorker>& worker : workers_) taken += worker->MemoryTaken();
    if (taken <= workerMemoryNoted_) return;
    NoteMemoryTaken(taken - workerMemoryNoted_);
    workerMemoryNoted_ = taken;
}

bool TDocumentReader::SliceRead(std::size_t bytes) {
    const std::size_t end = SliceEnd(done_, bytes, total_);
    while (done_ < end) {
        if (LowMemory()) return Finish(true);
        const long long got = file_->Read(buffer_->Data() + done_, std::min(end - done_, ReadBlockSize));
        // The end of the file, or a read error: the text ends there.
        if (got <= 0) return Finish(false);
        done_ += std::size_t(got);
        buffer_->SetSize(done_);
        NoteMemoryTaken(std::uint64_t(got));
        if (!splitter_->Split(done_, done_)) return Finish(splitter_->OutOfMemory());
    }
    if (done_ == total_) return Finish(shorter_);
    splitter_->Publish();
    return true;
}

bool TDocumentReader::Finish(bool cut) {
    cutShort_ = cut;
    lines_.StopTablesAhead();
    // The workers stop and are joined before their file goes.
    workers_.clear();
    if (splitter_) splitter_->Finish(!cut);
    splitter_.reset();
    file_.reset();
    aside_.reset();
    complete_ = true;
    return false;
}

void TDocumentReader::Stop() {
    if (!complete_) Finish(true);
}

int TDocumentReader::PercentDone() const {
    if (complete_ || total_ == 0) return 100;
    std::uint64_t done = done_;
    for (const std::unique_ptr<TSplitWorker>& worker : workers_) done += worker->BytesDone();
    return int(std::min<std::uint64_t>(done * 100 / total_, 99));
}
