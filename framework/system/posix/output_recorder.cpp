#include "system/posix/output_recorder.h"

#include <langinfo.h>
#include <locale.h>
#include <pthread.h>
#include <sched.h>

#include <cctype>
#include <new>
#include <system_error>

#include "core/codepage437.h"
#include "system/run_output_texts.h"
#include "system/worker_thread.h"

TOutputRecorder::TOutputRecorder(int rows, int cols, TTranscriptCharset charset, std::size_t maxBytes)
    : rows_(rows), cols_(cols), charset_(charset), maxBytes_(maxBytes) {}

TOutputRecorder::~TOutputRecorder() {
    if (thread_.joinable()) Finish();
}

bool TOutputRecorder::Start(std::string& failure) {
    try {
        transcript_ = std::make_unique<TTranscript>(rows_, cols_, charset_, maxBytes_);
    } catch (const std::bad_alloc&) {
        failure = NotRecordedNoMemory();
        return false;
    }
    try {
        thread_ = StartWorkerThread([this] { Record(); });
    } catch (const std::system_error&) {
        failure = NotRecordedNoThread();
        transcript_.reset();
        return false;
    }
    return true;
}

void TOutputRecorder::Add(std::string_view bytes) {
    try {
        gathered_.append(bytes);
    } catch (const std::bad_alloc&) {
        std::lock_guard lock(mutex_);
        failed_ = true;
        return;
    }
    if (gathered_.size() >= kBatch) Flush();
}

void TOutputRecorder::Flush() {
    if (gathered_.empty()) return;
    Push({std::move(gathered_)});
    gathered_.clear();
    // A block the thread is done with, so that gathering does not take
    // fresh memory (and its page faults) on the relay's thread each time.
    std::lock_guard lock(mutex_);
    if (!spare_.empty()) {
        gathered_ = std::move(spare_.back());
        spare_.pop_back();
    }
}

void TOutputRecorder::Resize(int rows, int cols) {
    Flush();
    Push({std::string(), rows, cols});
}

void TOutputRecorder::Push(TChunk chunk) {
    std::unique_lock lock(mutex_);
    const std::size_t size = chunk.Bytes.size();
    changed_.wait(lock, [&] { return waitingBytes_ + size <= kMaxWaiting || waiting_.empty(); });
    if (failed_) return;
    try {
        waiting_.push_back(std::move(chunk));
    } catch (const std::bad_alloc&) {
        failed_ = true;
        return;
    }
    waitingBytes_ += size;
    changed_.notify_all();
}

void TOutputRecorder::Record() {
#ifdef SCHED_BATCH
    // The interpreting is work that can wait: the relay, woken by the
    // tool's output and the keys, is not pre-empted for it.
    const sched_param batch{};
    ::pthread_setschedparam(::pthread_self(), SCHED_BATCH, &batch);
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return done_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // done, and all recorded
        TChunk chunk = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        bool ok = true;
        try {
            if (chunk.Rows > 0) transcript_->Resize(chunk.Rows, chunk.Cols);
            else transcript_->Feed(chunk.Bytes);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
        lock.lock();
        waitingBytes_ -= chunk.Bytes.size();
        if (ok && chunk.Bytes.capacity() >= kBatch && spare_.size() < kSpare) {
            chunk.Bytes.clear();
            spare_.push_back(std::move(chunk.Bytes));
        }
        if (!ok) {
            failed_ = true;
            waitingBytes_ = 0;
            waiting_.clear();
        }
        changed_.notify_all();
    }
}

std::shared_ptr<const TRunOutput> TOutputRecorder::Finish() {
    if (thread_.joinable()) Flush();
    {
        std::lock_guard lock(mutex_);
        done_ = true;
        changed_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    auto output = std::make_shared<TRunOutput>();
    if (!failed_ && transcript_) {
        try {
            output->Text = transcript_->Finish();
            output->Recorded = true;
            if (transcript_->Cut()) output->Loss = TRunOutput::TLoss::Cap;
        } catch (const std::bad_alloc&) {
            failed_ = true;
        }
    }
    if (failed_) output->Failure = NotRecordedNoMemory();
    transcript_.reset();
    return output;
}

TTranscriptCharset LocaleTextCharset() {
    locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return TTranscriptCharset::Ascii;
    std::string name;
    for (const char* p = ::nl_langinfo_l(CODESET, locale); *p; ++p)
        if (*p != '-' && *p != '_') name += char(std::toupper(static_cast<unsigned char>(*p)));
    ::freelocale(locale);
    if (name == "UTF8") return TTranscriptCharset::Utf8;
    if (name == "ISO88591" || name == "ISO885915" || name == "LATIN1" || name == "LATIN9")
        return TTranscriptCharset::Latin1;
    return TTranscriptCharset::Ascii;
}
