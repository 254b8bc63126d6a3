// Operating-system services for the viewer's tests: files live in memory, the
// memory figure is set by the test, and every question is counted.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/kit/test_os.h"
#include "viewer/document/memory_image.h"

class TFakeOs : public TTestOs {
public:
    struct TFile {
        std::string Content;
        bool Regular = true;
        bool Directory = false;
        bool Readable = true;
        std::uint64_t Size = 0;      // as the directory reports it; 0 takes Content's
        std::size_t ReadPiece = 0;   // most bytes a read returns; 0 for no limit
        long long FailAfter = -1;    // a read error once this many bytes were read
        bool Unsized = false;        // the directory says 0 bytes, as for files in /proc
        bool ReadsAnywhere = false;  // reads at offsets, from any thread
    };

    std::map<std::string, TFile> Files;
    std::uint64_t Memory = std::uint64_t(1) << 40;
    // When set, the memory figure for the n-th question (counted from 1).
    std::function<std::uint64_t(int)> MemoryScript;
    int MemoryQuestions = 0;
    int Opens = 0;
    std::atomic<int> Reads{0};  // in order, with Read
    std::atomic<int> ReadsAtOffsets{0};
    // Where each read at an offset began, and how much it asked for, from
    // any thread.
    std::vector<std::pair<std::uint64_t, std::size_t>> ReadsAt;
    std::mutex ReadsAtMutex;
    // Tables asked for (from any thread), and the one that fails (counted
    // from 1; 0 for none).
    std::atomic<int> Tables{0};
    int FailedTable = 0;
    // The largest text memory that can be had.
    std::size_t TextLimit = SIZE_MAX;

    // The stretches asked for huge pages, in order, from any thread.
    std::vector<std::pair<const char*, std::size_t>> LargePages;
    std::vector<std::pair<const char*, std::size_t>> SmallPages;
    std::mutex LargePagesMutex;
    std::atomic<std::int64_t> ClockMs{0};
    std::int64_t ClockStepMs = 0;

    void AddFile(const std::string& path, std::string content) { Files[path].Content = std::move(content); }

    void PreferLargePages(void* data, std::size_t size) override {
        std::lock_guard lock(LargePagesMutex);
        LargePages.emplace_back(static_cast<const char*>(data), size);
    }
    void PreferSmallPages(void* data, std::size_t size) override {
        std::lock_guard lock(LargePagesMutex);
        SmallPages.emplace_back(static_cast<const char*>(data), size);
    }
    // The steady clock: each reading advances it by ClockStepMs.
    std::int64_t MonotonicMs() override { return ClockMs += ClockStepMs; }

    bool FindEntry(const std::string& path, TDirEntry& entry) override {
        auto found = Files.find(path);
        if (found == Files.end()) return false;
        const TFile& file = found->second;
        entry.Name = path.substr(path.find_last_of('/') + 1);
        entry.IsDirectory = file.Directory;
        entry.IsRegular = file.Regular && !file.Directory;
        entry.Size = file.Unsized ? 0 : file.Size ? file.Size : file.Content.size();
        return true;
    }
    std::unique_ptr<TFileReader> OpenForReading(const std::string& path) override {
        ++Opens;
        auto found = Files.find(path);
        if (found == Files.end() || !found->second.Readable || !found->second.Regular || found->second.Directory)
            return nullptr;
        return std::make_unique<TReader>(*this, found->second);
    }
    std::uint64_t AvailableMemory() override {
        ++MemoryQuestions;
        return MemoryScript ? MemoryScript(MemoryQuestions) : Memory;
    }
    std::unique_ptr<TMemoryBlock> AllocateTable(std::size_t bytes) override {
        if (++Tables == FailedTable) return nullptr;
        return TTestOs::AllocateTable(bytes);
    }
    std::unique_ptr<TMemoryBlock> AllocateText(std::size_t bytes) override {
        return bytes <= TextLimit ? TTestOs::AllocateText(bytes) : nullptr;
    }

private:
    class TReader : public TFileReader {
    public:
        TReader(TFakeOs& os, const TFile& file) : os_(os), file_(file) {}
        bool ReadsAnywhere() const override { return file_.ReadsAnywhere; }
        long long ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
            ++os_.ReadsAtOffsets;
            {
                std::lock_guard lock(os_.ReadsAtMutex);
                os_.ReadsAt.emplace_back(offset, size);
            }
            if (file_.FailAfter >= 0 && (long long)offset >= file_.FailAfter) return -1;
            if (offset >= file_.Content.size()) return 0;
            std::size_t n = std::min(size, file_.Content.size() - std::size_t(offset));
            if (file_.ReadPiece) n = std::min(n, file_.ReadPiece);
            std::memcpy(buffer, file_.Content.data() + offset, n);
            return (long long)n;
        }
        long long Read(char* buffer, std::size_t size) override {
            ++os_.Reads;
            if (file_.FailAfter >= 0 && (long long)done_ >= file_.FailAfter) return -1;
            std::size_t n = std::min(size, file_.Content.size() - done_);
            if (file_.ReadPiece) n = std::min(n, file_.ReadPiece);
            std::memcpy(buffer, file_.Content.data() + done_, n);
            done_ += n;
            return (long long)n;
        }

    private:
        TFakeOs& os_;
        const TFile& file_;
        std::size_t done_ = 0;
    };
};
