#include "viewer/document/document_reader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>

#include "memory/low_memory.h"
#include "system/os_services.h"
#include "viewer/document/line_splitter.h"
#include "viewer/document/memory_image.h"
#include "viewer/document/split_worker.h"

namespace {

// From this size on a document's offset tables are made ready ahead: about
// the size at which a second table is needed.
constexpr std::size_t TablesAheadFrom = std::size_t(16) << 20;

// The share of a parted document that the idle pass splits itself, in
// percent: a little less than half, as it also draws and handles keys.
constexpr std::size_t FirstPartPercent = 48;
// How far past the parting point the start of a line is looked for: a line
// longer than that leaves the document whole to the idle pass.
constexpr std::size_t LineStartSearchBytes = std::size_t(1) << 20;
// How long a slice waits for the worker to be done before it gives the
// program its turn: the wait takes no processor, and the slice ends at once
// when the worker is done.
constexpr int WorkerWaitMs = 1;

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
    if (std::unique_ptr<TFileImage> mapped = size > 0 ? file->Map(size) : nullptr) {
        total_ = mapped->Size();
        lines_.SetText(std::move(mapped));
        splitter_ = std::make_unique<TLineSplitter>(lines_);
        return true;
    }

    // Read into memory of its own; where memory for the whole file cannot be
    // had, as much as can is read and the document is cut where it is full.
    constexpr std::size_t SmallestBuffer = std::size_t(64) << 10;
    const std::uint64_t limit = size > 0 ? size : UnsizedFileLimit;
    std::size_t capacity = std::size_t(std::min<std::uint64_t>(limit, SIZE_MAX / 2));
    std::unique_ptr<TMemoryImage> image;
    while (!(image = TMemoryImage::TryAllocate(capacity))) {
        if (capacity <= SmallestBuffer) {
            Finish(true);
            return true;
        }
        capacity /= 2;
    }
    shorter_ = capacity < limit;
    total_ = capacity;
    buffer_ = image.get();
    lines_.SetText(std::move(image));
    splitter_ = std::make_unique<TLineSplitter>(lines_);
    file_ = std::move(file);
    return true;
}

bool TDocumentReader::ReadSlice(std::size_t bytes) {
    if (complete_) return false;
    // A document of more lines than the first offset table holds gets the
    // others made ready ahead, once its first page is in.
    if (total_ >= TablesAheadFrom && (done_ > 0 || bytes > FirstSliceBytes)) lines_.PrepareTablesAhead();
    if (!file_ && !worker_) StartWorker(bytes);
    return file_ ? SliceRead(bytes) : SliceMapped(bytes);
}

void TDocumentReader::StartWorker(std::size_t bytes) {
    std::size_t from = secondPart_;
    if (partBySize_) {
        // Once the first page is in.
        if (total_ < SecondPartFrom || (done_ == 0 && bytes <= FirstSliceBytes)) return;
        from = total_ / 100 * FirstPartPercent;
    }
    partBySize_ = false;
    secondPart_ = SIZE_MAX;
    from = std::max(from, done_);
    if (from >= total_) return;
    // The worker starts with a line: right after the first LF from there.
    char* const text = lines_.Text();
    const void* lineFeed = std::memchr(text + from, '\n', std::min(total_ - from, LineStartSearchBytes));
    if (!lineFeed) return;
    const std::size_t start = std::size_t(static_cast<const char*>(lineFeed) - text) + 1;
    if (start >= total_) return;
    // Without a thread the idle pass splits it all.
    try {
        worker_ = std::make_unique<TSplitWorker>(text, total_, start, Os());
        partedAt_ = start;
        lines_.EndPartAt(start);
    } catch (const std::exception&) {}
}

bool TDocumentReader::SliceMapped(std::size_t bytes) {
    if (!splitter_) return SliceAdopted();
    TFileImage& text = *lines_.TextImage();
    // With a worker the idle pass splits up to its start, and looks no
    // further: the bytes from there on are the worker's.
    const std::size_t part = worker_ ? worker_->From() : total_;
    const std::size_t end = SliceEnd(done_, bytes, part);
    while (done_ < end) {
        if (done_ >= nextQuestion_) {
            NoteWorkerMemory();
            if (LowMemory()) return Finish(true);
            nextQuestion_ = done_ + SplitStretch;
        }
        const std::size_t until = std::min(end, nextQuestion_);
        if (!splitter_->Split(until, part)) return Finish(splitter_->OutOfMemory());
        done_ = until;
    }
    if (done_ == total_) return Finish(false);
    if (done_ == part) {
        // The first part ends with a whole line: the worker's lines follow.
        splitter_->Publish();
        splitter_.reset();
        return SliceAdopted();
    }
    // The disk can fetch the next slice while this one is shown.
    text.WillNeed(done_, bytes);
    splitter_->Publish();
    return true;
}

bool TDocumentReader::SliceAdopted() {
    NoteWorkerMemory();
    if (LowMemory()) return Finish(true);
    if (!worker_->Done(WorkerWaitMs)) return true;
    if (!lines_.Adopt(worker_->Lines())) return Finish(true);
    // A table the worker could not have cut the document after its last
    // whole line, as one on this thread would.
    return Finish(worker_->OutOfMemory());
}

void TDocumentReader::NoteWorkerMemory() {
    if (!worker_) return;
    const std::uint64_t taken = worker_->MemoryTaken();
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
    worker_.reset();
    if (splitter_) splitter_->Finish(!cut);
    splitter_.reset();
    file_.reset();
    complete_ = true;
    return false;
}

void TDocumentReader::Stop() {
    if (!complete_) Finish(true);
}

int TDocumentReader::PercentDone() const {
    if (complete_ || total_ == 0) return 100;
    const std::uint64_t done = std::uint64_t(done_) + (worker_ ? worker_->BytesDone() : 0);
    return int(std::min<std::uint64_t>(done * 100 / total_, 99));
}
