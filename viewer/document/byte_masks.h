// Where the bytes that end or split lines stand in 64 bytes of text, one bit a
// byte (bit k for p[k]). On x86 the comparison takes sixteen bytes at a time;
// elsewhere a plain loop gives the same masks.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct TByteMasks {
    std::uint64_t LineFeeds = 0;
    std::uint64_t Returns = 0;
    std::uint64_t Ends = 0;  // Ctrl-Z
};

// The LFs of 64 bytes, and whether any CR or Ctrl-Z stands among them: the
// cheaper question for the blocks of most texts, which hold neither.
struct TLineFeedMask {
    std::uint64_t LineFeeds = 0;
    bool Others = false;
};

#if defined(__SSE2__)

inline TByteMasks FindLineBytes(const char* p) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i end = _mm_set1_epi8(26);
    TByteMasks masks;
    for (int k = 0; k < 4; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const unsigned shift = 16u * unsigned(k);
        masks.LineFeeds |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)))) << shift;
        masks.Returns |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)))) << shift;
        masks.Ends |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, end)))) << shift;
    }
    return masks;
}

inline TLineFeedMask FindLineFeeds(const char* p) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i end = _mm_set1_epi8(26);
    TLineFeedMask mask;
    __m128i others = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        mask.LineFeeds |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)))) << (16u * unsigned(k));
        others = _mm_or_si128(others, _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, end)));
    }
    mask.Others = _mm_movemask_epi8(others) != 0;
    return mask;
}

#else

inline TByteMasks FindLineBytes(const char* p) {
    TByteMasks masks;
    for (unsigned k = 0; k < 64; ++k) {
        const std::uint64_t bit = std::uint64_t(1) << k;
        if (p[k] == '\n') masks.LineFeeds |= bit;
        if (p[k] == '\r') masks.Returns |= bit;
        if (p[k] == 26) masks.Ends |= bit;
    }
    return masks;
}

inline TLineFeedMask FindLineFeeds(const char* p) {
    const TByteMasks masks = FindLineBytes(p);
    return {masks.LineFeeds, (masks.Returns | masks.Ends) != 0};
}

#endif
