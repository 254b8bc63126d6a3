#include "viewer/document/text_lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "memory/low_memory.h"
#include "viewer/document/table_supply.h"

namespace {

// Four tables (8 MiB) ahead keep a splitter from waiting.
constexpr std::size_t TablesAhead = 4;

}  // namespace

TTextLines::TTextLines() = default;

TTextLines::~TTextLines() = default;

void TTextLines::StopTablesAhead() {
    tablesAhead_ = false;
    supply_.reset();
}

std::string_view TTextLines::At(int i) const {
    const std::uint32_t start = Start(i);
    const std::uint32_t end = i + 1 < count_ ? Start(i + 1) - 1 : lastEnd_;
    const char* text = text_->Data() + start;
    std::size_t length = std::min<std::size_t>(end - start, MaxLineLength);
    if (returns_)
        if (const void* cr = std::memchr(text, '\r', length)) length = std::size_t(static_cast<const char*>(cr) - text);
    return {text, length};
}

int TTextLines::LineOf(std::size_t offset, int from, int to) const {
    // The starts only ever grow: the last one at or before offset.
    while (to - from > 1) {
        const int mid = from + (to - from) / 2;
        if (Start(mid) <= offset) from = mid;
        else to = mid;
    }
    return from;
}

std::size_t TTextLines::MemoryUsed() const { return TextSize() + starts_.size() * ChunkSize * sizeof(std::uint32_t); }

void TTextLines::SetText(std::unique_ptr<TFileImage> text) {
    StopTablesAhead();
    text_ = std::move(text);
    starts_.clear();
    chunks_.clear();
    count_ = longest_ = 0;
    lastEnd_ = 0;
    returns_ = false;
    seams_.clear();
    partEnd_ = SIZE_MAX;
}

std::uint32_t* TTextLines::NextStarts(std::size_t& room) {
    const std::size_t slot = std::size_t(count_) + (seams_.empty() ? 0 : seams_.back().Skipped);
    const std::size_t used = slot & (ChunkSize - 1);
    if (slot == starts_.size() * ChunkSize) {
        // Memory is asked for without exceptions, so that running out of it
        // stops the reading instead of unwinding it. The first chunk is plain
        // memory, which costs only the pages that are touched: a short
        // document takes no more than it needs. Those that follow are filled
        // whole, and come in huge pages where the platform has them.
        const std::size_t bytes = ChunkSize * sizeof(std::uint32_t);
        if (offThreadOs_) return NextOffThread(room);
        std::unique_ptr<TMemoryBlock> chunk = chunks_.empty() ? AllocateHeapBlock(bytes) : NextTable(bytes);
        if (!chunk) return nullptr;
        try {
            starts_.reserve(starts_.size() + 1);
            chunks_.push_back(std::move(chunk));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        starts_.push_back(static_cast<std::uint32_t*>(chunks_.back()->Data()));
        NoteMemoryTaken(bytes);
    }
    room = ChunkSize - used;
    return starts_.back() + used;
}

void TTextLines::PrepareTablesAhead() { tablesAhead_ = true; }

std::unique_ptr<TMemoryBlock> TTextLines::NextTable(std::size_t bytes) {
    if (tablesAhead_ && !supply_) {
        // A thread that cannot be had leaves the work to this one.
        tablesAhead_ = false;
        try {
            supply_ = std::make_unique<TTableSupply>(bytes, TablesAhead, Os());
        } catch (const std::exception&) {}
    }
    if (!supply_) return Os().AllocateTable(bytes);
    supply_->Expect(TablesStillNeeded());
    return supply_->Take();
}

std::size_t TTextLines::TablesStillNeeded() const {
    const std::size_t end = std::min(partEnd_, TextSize());
    if (count_ < 2) return TablesAhead;
    const std::size_t first = Start(0), last = Start(count_ - 1);
    if (last <= first || end <= last) return 1;
    // A few per cent over the lines the rest would hold at this density,
    // and never fewer than the next table.
    const double lines = double(count_ - 1) / double(last - first) * double(end - last) * 1.03;
    return std::max<std::size_t>(1, std::size_t(lines / double(ChunkSize)) + 1);
}

bool TTextLines::FillOffThread(TMemoryServices& os, std::atomic<std::uint64_t>& taken, std::size_t mostLines) {
    const std::size_t tables = mostLines / ChunkSize + 1;
    try {
        chunks_.reserve(tables);
        starts_.reserve(tables);
    } catch (const std::bad_alloc&) {
        return false;
    }
    offThreadOs_ = &os;
    offThreadTaken_ = &taken;
    tablesAhead_ = mostLines > ChunkSize;
    // The first table now, on the calling thread: taken on the filling one,
    // its system call would hold the heap's lock while the other threads'
    // page faults keep the memory map busy, and every thread that asks the
    // heap for anything meanwhile would wait.
    firstOffThread_ = AllocateMallocBlock(ChunkSize * sizeof(std::uint32_t));
    return firstOffThread_ != nullptr;
}

// A fresh table off the program's thread: nothing but the system's table
// memory is asked for, and the lists of tables never grow past their room.
std::uint32_t* TTextLines::NextOffThread(std::size_t& room) {
    const std::size_t bytes = ChunkSize * sizeof(std::uint32_t);
    if (chunks_.size() == chunks_.capacity() || starts_.size() == starts_.capacity()) return nullptr;
    // From the second table on they are made ready ahead here too, once.
    if (chunks_.size() == 1 && tablesAhead_) {
        tablesAhead_ = false;
        try {
            supply_ = std::make_unique<TTableSupply>(bytes, TablesAhead, *offThreadOs_);
        } catch (const std::exception&) {}
    }
    if (supply_) supply_->Expect(TablesStillNeeded());
    // The first is plain memory, as on the program's thread: a part of few
    // lines touches only the pages it fills.
    std::unique_ptr<TMemoryBlock> chunk = chunks_.empty() ? std::move(firstOffThread_)
                                          : supply_       ? supply_->Take()
                                                          : offThreadOs_->AllocateTable(bytes);
    if (!chunk) return nullptr;
    chunks_.push_back(std::move(chunk));
    starts_.push_back(static_cast<std::uint32_t*>(chunks_.back()->Data()));
    offThreadTaken_->fetch_add(bytes, std::memory_order_relaxed);
    room = ChunkSize;
    return starts_.back();
}

void TTextLines::ReserveForParts(std::size_t parts) {
    // A line is at least its LF, but for the last one of each part.
    const std::size_t tables = (TextSize() + parts) / ChunkSize + 2 * parts + 1;
    try {
        chunks_.reserve(tables);
        starts_.reserve(tables);
        seams_.reserve(parts);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (chunks_.empty()) {
        std::size_t room = 0;
        NextStarts(room);
    }
}

bool TTextLines::Adopt(TTextLines& from) {
    try {
        chunks_.reserve(chunks_.size() + from.chunks_.size());
        starts_.reserve(starts_.size() + from.starts_.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    longest_ = std::max(longest_, from.longest_);
    returns_ = returns_ || from.returns_;
    if (from.count_ == 0) return true;
    // A part of few lines is copied into the rest of the last table, where
    // they fit: it then costs no table of its own. Those of more are taken
    // over: copied, they would be written a second time, into fresh pages,
    // on the program's thread while it waits for the document.
    constexpr std::size_t CopiedAtMost = 4096;
    const std::size_t slot = std::size_t(count_) + (seams_.empty() ? 0 : seams_.back().Skipped);
    if (!starts_.empty() && from.seams_.empty() && std::size_t(from.count_) <= CopiedAtMost &&
        std::size_t(from.count_) <= starts_.size() * ChunkSize - slot) {
        std::uint32_t* out = starts_.back() + (slot & (ChunkSize - 1));
        for (int i = 0; i < from.count_; ++i) out[i] = from.Start(i);
        count_ += from.count_;
        lastEnd_ = from.lastEnd_;
        return true;
    }
    try {
        seams_.push_back({count_, starts_.size() * ChunkSize - std::size_t(count_)});
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::unique_ptr<TMemoryBlock>& chunk : from.chunks_) chunks_.push_back(std::move(chunk));
    starts_.insert(starts_.end(), from.starts_.begin(), from.starts_.end());
    count_ += from.count_;
    lastEnd_ = from.lastEnd_;
    from.chunks_.clear();
    from.starts_.clear();
    from.count_ = 0;
    return true;
}
