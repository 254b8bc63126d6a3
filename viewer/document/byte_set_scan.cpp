/*
 * Sorts a byte set into at most four ranges once, at construction, and picks the search by their
 * number at each call. Find answers at once for an empty set, compares 16-byte blocks where SSE2
 * is available and the ranges fit, and leaves the rest, or the whole stretch otherwise, to the
 * table.
 */
#include "viewer/document/byte_set_scan.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TByteSetScan::TByteSetScan(const std::array<bool, 256>& set) : set_(set) {
    for (int b = 0; b < 256;) {
        if (!set[std::size_t(b)]) {
            ++b;
            continue;
        }
        int last = b;
        while (last + 1 < 256 && set[std::size_t(last + 1)]) ++last;
        // A fifth range gives -1, which fails Find's test for more than 0, so the four already
        // stored go unused.
        if (ranges_ == MaxRanges) {
            ranges_ = -1;  // too many: the table it is
            break;
        }
        low_[ranges_] = static_cast<unsigned char>(b);
        // One less than the length, so that even the full set fits a byte; the digits give low 48
        // and span 9.
        span_[ranges_] = static_cast<unsigned char>(last - b);
        ++ranges_;
        b = last + 1;
    }
}

std::size_t TByteSetScan::FindByTable(const char* p, std::size_t from, std::size_t end) const {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    std::size_t i = from;
    // Four independent loads a step: none waits for the one before.
    for (; i + 4 <= end; i += 4) {
        // A hit leaves i at the start of the four, and the loop below tells which came first.
        if ((int(set_[u[i]]) | int(set_[u[i + 1]]) | int(set_[u[i + 2]]) | int(set_[u[i + 3]])) != 0) break;
    }
    for (; i < end; ++i)
        if (set_[u[i]]) return i;
    return end;
}

#if defined(__SSE2__)
namespace {

// The first byte at or after from in one of Ranges ranges, or end; the
// ranges' count fixed so that their bounds stay in registers.
template <int Ranges>
std::size_t FindInRanges(const char* p, std::size_t from, std::size_t end, const unsigned char* lows,
                         const unsigned char* spans, std::size_t& scanned) {
    __m128i low[Ranges], span[Ranges];
    for (int r = 0; r < Ranges; ++r) {
        low[r] = _mm_set1_epi8(static_cast<char>(lows[r]));
        span[r] = _mm_set1_epi8(static_cast<char>(spans[r]));
    }
    // A byte is in a range when byte - low, unsigned, is at most span.
    auto in = [&](const char* at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i hits = _mm_setzero_si128();
        for (int r = 0; r < Ranges; ++r) {
            const __m128i d = _mm_sub_epi8(bytes, low[r]);
            // SSE2 compares bytes only as signed, so min(d, span) == d stands for d <= span. For
            // the digits '5' gives d 5, a hit; '/' wraps round to 255, the minimum is 9, and it
            // misses.
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(_mm_min_epu8(d, span[r]), d));
        }
        return hits;
    };
    std::size_t i = from;
    for (; i + 16 <= end; i += 16) {
        if (const unsigned mask = unsigned(_mm_movemask_epi8(in(p + i))))
            return i + std::size_t(std::countr_zero(mask));
        if (i + 16 + 64 > end) continue;
        // Far from a hit, most likely: 64 bytes a step.
        for (; i + 16 + 64 <= end; i += 64) {
            const char* q = p + i + 16;
            const __m128i a = in(q), b = in(q + 16), c = in(q + 32), d = in(q + 48);
            if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0) continue;
            const std::uint64_t mask = std::uint64_t(unsigned(_mm_movemask_epi8(a))) |
                                       std::uint64_t(unsigned(_mm_movemask_epi8(b))) << 16 |
                                       std::uint64_t(unsigned(_mm_movemask_epi8(c))) << 32 |
                                       std::uint64_t(unsigned(_mm_movemask_epi8(d))) << 48;
            return i + 16 + std::size_t(std::countr_zero(mask));
        }
    }
    // Fewer than 16 bytes are left from here; a block load would read past end.
    scanned = i;
    return end;
}

}  // namespace
#endif

std::size_t TByteSetScan::Find(const char* p, std::size_t from, std::size_t end) const {
    if (ranges_ == 0) return end;
#if defined(__SSE2__)
    if (ranges_ > 0) {
        std::size_t scanned = from, at = end;
        switch (ranges_) {
        case 1: at = FindInRanges<1>(p, from, end, low_, span_, scanned); break;
        case 2: at = FindInRanges<2>(p, from, end, low_, span_, scanned); break;
        case 3: at = FindInRanges<3>(p, from, end, low_, span_, scanned); break;
        default: at = FindInRanges<4>(p, from, end, low_, span_, scanned); break;
        }
        return at < end ? at : FindByTable(p, scanned, end);
    }
#endif
    return FindByTable(p, from, end);
}
