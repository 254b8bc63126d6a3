#include "viewer/document/text_search.h"

#include <bit>

#include "util/text_routines.h"
#include "viewer/document/text_lines.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TTextMatcher::TTextMatcher(std::string_view text, bool matchCase) : needle_(text) {
    for (int c = 0; c < 256; ++c)
        fold_[std::size_t(c)] = matchCase ? std::uint8_t(c) : std::uint8_t(UpCaseGerman(char(c)));
    for (char& c : needle_) c = char(fold_[std::uint8_t(c)]);
    if (needle_.empty()) return;
    // Every byte folds to itself or to a capital: the capital and the one
    // small letter that folds to it are all there is.
    auto variants = [&](unsigned char folded, unsigned char(&out)[2]) {
        out[0] = out[1] = folded;
        for (int c = 0; c < 256; ++c)
            if (fold_[std::size_t(c)] == folded && c != folded) out[1] = std::uint8_t(c);
    };
    variants(std::uint8_t(needle_.front()), first_);
    variants(std::uint8_t(needle_.back()), last_);
}

bool TTextMatcher::MatchesAt(const char* p) const {
    for (std::size_t i = 0; i < needle_.size(); ++i)
        if (fold_[std::uint8_t(p[i])] != std::uint8_t(needle_[i])) return false;
    return true;
}

std::size_t TTextMatcher::FindScalar(const char* p, std::size_t from, std::size_t last) const {
    for (std::size_t i = from; i <= last; ++i) {
        const auto b = std::uint8_t(p[i]);
        if ((b == first_[0] || b == first_[1]) && MatchesAt(p + i)) return i;
    }
    return std::string_view::npos;
}

std::size_t TTextMatcher::Find(std::string_view line, std::size_t from) const {
    const std::size_t n = needle_.size();
    if (n == 0 || line.size() < n || from > line.size() - n) return std::string_view::npos;
    const char* p = line.data();
    const std::size_t last = line.size() - n;  // the last possible start
    std::size_t i = from;
#if defined(__SSE2__)
    // Sixteen starts at a time: a start is a candidate when its byte can be
    // the needle's first and the byte n - 1 further on its last. Both loads
    // stay inside the line.
    const __m128i f0 = _mm_set1_epi8(char(first_[0])), f1 = _mm_set1_epi8(char(first_[1]));
    const __m128i l0 = _mm_set1_epi8(char(last_[0])), l1 = _mm_set1_epi8(char(last_[1]));
    for (; i + 16 <= last + 1; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + n - 1));
        const __m128i hit = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(a, f0), _mm_cmpeq_epi8(a, f1)),
                                          _mm_or_si128(_mm_cmpeq_epi8(z, l0), _mm_cmpeq_epi8(z, l1)));
        for (unsigned mask = unsigned(_mm_movemask_epi8(hit)); mask != 0; mask &= mask - 1) {
            const std::size_t at = i + std::size_t(std::countr_zero(mask));
            if (MatchesAt(p + at)) return at;
        }
    }
#endif
    return FindScalar(p, i, last);
}

TTextMatch FindInLines(const TTextLines& lines, const TTextMatcher& matcher, int fromLine, std::size_t fromColumn) {
    if (fromLine < 0) {
        fromLine = 0;
        fromColumn = 0;
    }
    const int count = lines.Count();
    for (int i = fromLine; i < count; ++i) {
        const std::string_view line = lines.At(i);
        const std::size_t at = matcher.Find(line, i == fromLine ? fromColumn : 0);
        if (at != std::string_view::npos) return {i, int(at), int(matcher.Length())};
    }
    return {};
}
