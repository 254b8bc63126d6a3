/*
 * One thread makes tables and puts them in a queue, from which Take() removes them, waiting when
 * it is empty. Both sides share one mutex and one condition variable, so each change wakes all
 * waiters and each rechecks its own condition.
 */
#include "viewer/document/table_supply.h"

#include <algorithm>

#include "system/worker_thread.h"

TTableSupply::TTableSupply(std::size_t bytes, std::size_t ahead, TMemoryServices& os)
    : os_(os), bytes_(bytes), ahead_(ahead), worker_(StartWorkerThread([this] { Run(); })) {}

TTableSupply::~TTableSupply() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

std::unique_ptr<TMemoryBlock> TTableSupply::Take() {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.notify_all();
    // Tables queued before a failure are still handed out; nullptr comes only once the queue is
    // empty.
    changed_.wait(lock, [&] { return !ready_.empty() || failed_; });
    --waiting_;
    if (ready_.empty()) return nullptr;
    std::unique_ptr<TMemoryBlock> table = std::move(ready_.front());
    ready_.pop_front();
    if (expected_ > 0) --expected_;
    changed_.notify_all();
    return table;
}

void TTableSupply::Expect(std::size_t tables) {
    {
        std::lock_guard lock(mutex_);
        expected_ = tables;
    }
    changed_.notify_all();
}

void TTableSupply::Run() {
    constexpr std::size_t PageBytes = 4096;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] {
                // With ahead_ 4 and expected_ 2, two tables are made; a Take leaves one ready and
                // one expected, so the thread sleeps. The last clause serves a Take beyond the
                // expected number.
                return stop_ || ready_.size() < std::min(ahead_, expected_) || (waiting_ > 0 && ready_.empty());
            });
            if (stop_) return;
        }
        // Done without the lock, so that Take() can go on emptying the queue meanwhile.
        std::unique_ptr<TMemoryBlock> table = os_.AllocateTable(bytes_);
        if (table) {
            // One write a page makes the system clear it now, on this thread.
            volatile char* const bytes = static_cast<char*>(table->Data());
            for (std::size_t at = 0; at < bytes_; at += PageBytes) bytes[at] = 0;
        }
        std::lock_guard lock(mutex_);
        if (!table) {
            failed_ = true;
            changed_.notify_all();
            return;
        }
        ready_.push_back(std::move(table));
        changed_.notify_all();
    }
}
