// TByteSetScan: where the first byte of a set stands in a stretch of text.
// A set of a few ranges of bytes (the digits, a letter in both cases) is
// looked for sixteen bytes at a time on x86; any other set, and every set
// elsewhere, a byte at a time through a table.
#pragma once

#include <array>
#include <cstddef>

class TByteSetScan {
public:
    explicit TByteSetScan(const std::array<bool, 256>& set);

    // The first offset in [from, end) of p whose byte is in the set, or end.
    std::size_t Find(const char* p, std::size_t from, std::size_t end) const;

    static constexpr int MaxRanges = 4;

private:
    std::size_t FindByTable(const char* p, std::size_t from, std::size_t end) const;

    std::array<bool, 256> set_;
    // The set as ranges [low, low + span], when it is MaxRanges of them or fewer.
    int ranges_ = 0;
    unsigned char low_[MaxRanges]{};
    unsigned char span_[MaxRanges]{};
};
