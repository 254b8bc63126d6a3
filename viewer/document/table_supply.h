// TTableSupply: memory for the line offsets of a large document, made ready
// on a thread of its own ahead of the line splitter. Fresh memory is cleared
// by the system when it is first touched, which costs a large document about
// a third of its reading time; done ahead, the splitter finds its tables
// ready. The thread takes memory, touches it and hands it over: nothing else,
// and nothing of the screen or the views. It owns the tables not taken yet.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "system/os_services.h"

class TTableSupply {
public:
    // Tables of `bytes` each from `os`, up to `ahead` of them ready at a time.
    TTableSupply(std::size_t bytes, std::size_t ahead, TMemoryServices& os);
    // Stops the thread; the tables not taken are given back.
    ~TTableSupply();
    TTableSupply(const TTableSupply&) = delete;
    TTableSupply& operator=(const TTableSupply&) = delete;

    // The next table, waiting for it if it is still being made ready;
    // nullptr when memory for it could not be had.
    std::unique_ptr<TMemoryBlock> Take();
    // How many more tables the document is likely to need, the next one
    // taken included: no more than that are made ready ahead, so that the
    // tables a document never uses take no memory while it is read. A Take
    // beyond it gets its table all the same. One until told.
    void Expect(std::size_t tables);

private:
    void Run();

    TMemoryServices& os_;
    const std::size_t bytes_;
    const std::size_t ahead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<TMemoryBlock>> ready_;
    std::size_t expected_ = 1;
    int waiting_ = 0;  // Takes waiting for a table
    bool failed_ = false;
    bool stop_ = false;
    std::thread worker_;  // last: it starts once the rest is there
};
