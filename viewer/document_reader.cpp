#include "viewer/document_reader.h"

#include <algorithm>
#include <new>

#include "app/low_memory.h"
#include "system/os_services.h"
#include "viewer/read_document.h"
#include "viewer/split_lines.h"

namespace {

// Where a slice of `bytes` from `done` ends, in a text of `total` bytes.
// From this size on a document's offset tables are made ready ahead: about
// the size at which a second table is needed.
constexpr std::size_t TablesAheadFrom = std::size_t(16) << 20;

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
    return file_ ? SliceRead(bytes) : SliceMapped(bytes);
}

bool TDocumentReader::SliceMapped(std::size_t bytes) {
    TFileImage& text = *lines_.TextImage();
    const std::size_t end = SliceEnd(done_, bytes, total_);
    while (done_ < end) {
        if (done_ >= nextQuestion_) {
            if (LowMemory()) return Finish(true);
            nextQuestion_ = done_ + SplitStretch;
        }
        const std::size_t until = std::min(end, nextQuestion_);
        if (!splitter_->Split(until, total_)) return Finish(splitter_->OutOfMemory());
        done_ = until;
    }
    if (done_ == total_) return Finish(false);
    // The disk can fetch the next slice while this one is shown.
    text.WillNeed(done_, bytes);
    splitter_->Publish();
    return true;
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
    if (splitter_) splitter_->Finish(!cut);
    splitter_.reset();
    file_.reset();
    complete_ = true;
    return false;
}

int TDocumentReader::PercentDone() const {
    if (complete_ || total_ == 0) return 100;
    return int(std::uint64_t(done_) * 100 / total_);
}
