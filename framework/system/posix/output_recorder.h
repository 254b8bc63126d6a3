// Records what a program prints while the relay passes it on: the relay
// hands each chunk over and goes on at once; a thread of its own interprets
// the chunks into the lines the user saw (transcript/transcript.h). The
// chunks waiting are bounded: a program that prints faster than they are
// interpreted waits for the recording only once that much is behind.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "system/os_services.h"
#include "system/posix/transcript/transcript.h"

class TOutputRecorder {
public:
    // How much output may wait for the recording thread.
    static constexpr std::size_t kMaxWaiting = std::size_t(32) << 20;
    static constexpr std::size_t kBatch = std::size_t(256) << 10;
    static constexpr std::size_t kSpare = 4;  // blocks kept for the next batches

    TOutputRecorder(int rows, int cols, TTranscriptCharset charset, std::size_t maxBytes = TRunOutput::MaxBytes);
    ~TOutputRecorder();
    TOutputRecorder(const TOutputRecorder&) = delete;
    TOutputRecorder& operator=(const TOutputRecorder&) = delete;

    // False, with why (code page 437), when nothing can be recorded: no
    // interpreter or no thread to be had. Then nothing else may be called.
    bool Start(std::string& failure);
    // Chunks are gathered up to kBatch before the thread is woken for them;
    // Flush hands over what was gathered (the relay does when it would wait).
    void Add(std::string_view bytes);
    void Flush();
    bool Gathered() const { return !gathered_.empty(); }
    void Resize(int rows, int cols);
    // Waits for the chunks still waiting and hands the lines over.
    std::shared_ptr<const TRunOutput> Finish();

private:
    struct TChunk {
        std::string Bytes;
        int Rows = 0, Cols = 0;  // a resize, where Rows > 0
    };
    void Record();
    void Push(TChunk chunk);

    int rows_, cols_;
    TTranscriptCharset charset_;
    std::size_t maxBytes_;
    std::unique_ptr<TTranscript> transcript_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string gathered_;  // the relay's own, not yet handed over
    std::deque<TChunk> waiting_;
    std::vector<std::string> spare_;
    std::size_t waitingBytes_ = 0;
    bool done_ = false;
    bool failed_ = false;  // the recording ran out of memory
};

// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG), in which
// programs print.
TTranscriptCharset LocaleTextCharset();
