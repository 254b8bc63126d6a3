#include "viewer/document/text_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "util/text_routines.h"
#include "viewer/document/text_lines.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// How often a byte stands in the suite's documents, roughly: German and
// English words in code page 437. Only the order matters; the rarest of the
// needle's bytes find the fewest candidates.
int Commonness(unsigned char c) {
    static constexpr std::string_view byFrequency = " enisratdhulcgmobwfkzpv.,-yjxq";
    const bool capital = c >= 'A' && c <= 'Z';
    if (capital) c = std::uint8_t(c - 'A' + 'a');
    if (const std::size_t at = byFrequency.find(char(c)); at != std::string_view::npos)
        return 200 - 4 * int(at) - (capital ? 40 : 0);  // capitals are rarer than small letters
    if (c >= '0' && c <= '9') return 90;
    return 20;
}

}  // namespace

TTextMatcher::TTextMatcher(std::string_view text, bool matchCase) : needle_(text) {
    for (int c = 0; c < 256; ++c)
        fold_[std::size_t(c)] = matchCase ? std::uint8_t(c) : std::uint8_t(UpCaseGerman(char(c)));
    for (char& c : needle_) c = char(fold_[std::uint8_t(c)]);
    const std::size_t n = needle_.size();
    if (n == 0) return;
    holdsLineEnd_ = needle_.find_first_of("\r\n") != std::string::npos;
    std::array<unsigned char, 256> other{};
    for (int c = 0; c < 256; ++c) other[std::size_t(c)] = std::uint8_t(c);
    for (int c = 0; c < 256; ++c)
        if (fold_[std::size_t(c)] != c) other[fold_[std::size_t(c)]] = std::uint8_t(c);
    other_ = needle_;
    for (char& c : other_) c = char(other[std::uint8_t(c)]);
    const auto borders = [n](const std::string& s) {
        std::vector<std::size_t> border(n + 1, 0);
        for (std::size_t k = 2, b = 0; k <= n; ++k) {
            while (b > 0 && s[b] != s[k - 1]) b = border[b];
            if (s[b] == s[k - 1]) ++b;
            border[k] = b;
        }
        return border;
    };
    border_ = borders(needle_);
    backBorder_ = borders(std::string(needle_.rbegin(), needle_.rend()));
    // Every byte folds to itself or to a capital: the capital and the one
    // small letter that folds to it are all there is.
    auto variants = [&](unsigned char folded, unsigned char(&out)[2]) {
        out[0] = out[1] = folded;
        for (int c = 0; c < 256; ++c)
            if (fold_[std::size_t(c)] == folded && c != folded) out[1] = std::uint8_t(c);
    };
    auto cost = [&](std::size_t i) {
        unsigned char v[2];
        variants(std::uint8_t(needle_[i]), v);
        return Commonness(v[0]) + (v[1] != v[0] ? Commonness(v[1]) : 0);
    };
    // The two rarest positions, in the needle's order; a short needle keeps
    // its first and last, which are as good and apart.
    at_[0] = 0;
    at_[1] = n - 1;
    std::size_t period = 0;
    if (const std::size_t at = PeriodBreak(period); at != 0) {
        at_[0] = at - period;
        at_[1] = at;
    } else if (n > 2 && border_[n] == n - 1) {
        // A run of one letter: its candidates are where the text has two of
        // it in a row, and a run that a line end stops rules out its line.
        at_[1] = 1;
    } else if (n > 2) {
        std::size_t best = 0, second = n - 1;
        if (cost(second) < cost(best)) std::swap(best, second);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            if (cost(i) < cost(best)) {
                second = best;
                best = i;
            } else if (cost(i) < cost(second)) {
                second = i;
            }
        }
        at_[0] = std::min(best, second);
        at_[1] = std::max(best, second);
    }
    variants(std::uint8_t(needle_[at_[0]]), byte_[0]);
    variants(std::uint8_t(needle_[at_[1]]), byte_[1]);
}

std::size_t TTextMatcher::PeriodBreak(std::size_t& period) const {
    // The longest prefix that repeats its period at least twice and is then
    // broken; a text of that period holds the bytes one period apart there
    // equal, while the needle's differ.
    constexpr std::size_t LongPrefix = 16;
    for (std::size_t m = needle_.size() - 1; m >= LongPrefix; --m) {
        const std::size_t p = m - border_[m];
        if (2 * p <= m && needle_[m] != needle_[m - p]) {
            period = p;
            return m;
        }
    }
    return 0;
}

std::size_t TTextMatcher::Agreeing(const char* p) const {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen places a step: a byte agrees when it is the needle's or the
    // other that folds to it.
    for (; i + 16 <= needle_.size(); i += 16) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(needle_.data() + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(other_.data() + i));
        const unsigned same = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(t, a), _mm_cmpeq_epi8(t, b))));
        if (same != 0xFFFF) return i + std::size_t(std::countr_one(same));
    }
#endif
    while (i < needle_.size() && fold_[std::uint8_t(p[i])] == std::uint8_t(needle_[i])) ++i;
    return i;
}

// The comparison of the candidates of one search, and what it has cost.
struct TTextMatcher::TVerify {
    static constexpr std::size_t Fallback = std::string_view::npos - 1;
    const TTextMatcher& M;
    const char* P;
    std::size_t From;
    std::size_t SkipTo = 0;    // no start before it can match
    std::size_t Compared = 0;  // bytes compared so far

    // at when the needle stands there, npos when not, Fallback when the
    // comparisons have cost more than the bytes passed over: the rest from
    // at on is then the prefix table's.
    std::size_t Check(std::size_t at) {
        const std::size_t n = M.needle_.size();
        const std::size_t agree = M.Agreeing(P + at);
        if (agree == n) return at;
        // A short agreement costs little whatever the text: only a long one
        // is worth the bookkeeping.
        if (agree < 8) return std::string_view::npos;
        Compared += agree;
        // A line end the needle does not hold ends every start before it.
        const char stop = P[at + agree];
        if (!M.holdsLineEnd_ && (stop == '\r' || stop == '\n')) SkipTo = at + agree + 1;
        if (Compared > 2 * (at - From) + 2 * n + 64) return Fallback;
        return std::string_view::npos;
    }
};

// The same going backwards: the starts above Top have been looked at.
struct TTextMatcher::TVerifyBack {
    const TTextMatcher& M;
    const char* P;
    std::size_t Top;
    std::size_t SkipFrom;      // no start from it on can match
    std::size_t Compared = 0;  // bytes compared so far

    std::size_t Check(std::size_t at) {
        const std::size_t n = M.needle_.size();
        const std::size_t agree = M.Agreeing(P + at);
        if (agree == n) return at;
        if (agree < 8) return std::string_view::npos;
        Compared += agree;
        // A line end the needle does not hold ends every start from the
        // first that would reach it.
        const char stop = P[at + agree];
        if (!M.holdsLineEnd_ && (stop == '\r' || stop == '\n'))
            SkipFrom = std::min(SkipFrom, at + agree + 1 >= n ? at + agree + 1 - n : 0);
        if (Compared > 2 * (Top - at) + 2 * n + 64) return TVerify::Fallback;
        return std::string_view::npos;
    }
};

std::size_t TTextMatcher::FindScalar(const char* p, std::size_t from, std::size_t last, TVerify& verify) const {
    for (std::size_t i = from; i <= last; ++i) {
        const auto a = std::uint8_t(p[i + at_[0]]), b = std::uint8_t(p[i + at_[1]]);
        if ((a == byte_[0][0] || a == byte_[0][1]) && (b == byte_[1][0] || b == byte_[1][1]) && i >= verify.SkipTo) {
            const std::size_t at = verify.Check(i);
            if (at == TVerify::Fallback) return FindLinear(p, i, last + needle_.size());
            if (at != std::string_view::npos) return at;
        }
    }
    return std::string_view::npos;
}

std::size_t TTextMatcher::FindLinear(const char* p, std::size_t from, std::size_t end) const {
    const std::size_t n = needle_.size();
    for (std::size_t i = from, k = 0; i < end; ++i) {
        const auto c = fold_[std::uint8_t(p[i])];
        while (k > 0 && std::uint8_t(needle_[k]) != c) k = border_[k];
        if (std::uint8_t(needle_[k]) == c && ++k == n) return i + 1 - n;
    }
    return std::string_view::npos;
}

std::size_t TTextMatcher::FindLastLinear(const char* p, std::size_t begin, std::size_t end) const {
    const std::size_t n = needle_.size();
    for (std::size_t i = end, k = 0; i > begin;) {
        const auto c = fold_[std::uint8_t(p[--i])];
        while (k > 0 && std::uint8_t(needle_[n - 1 - k]) != c) k = backBorder_[k];
        if (std::uint8_t(needle_[n - 1 - k]) == c && ++k == n) return i;
    }
    return std::string_view::npos;
}

std::size_t TTextMatcher::FindLastScalar(const char* p, std::size_t first, std::size_t top, TVerifyBack& verify) const {
    for (std::size_t i = std::min(top, verify.SkipFrom); i > first;) {
        --i;
        const auto a = std::uint8_t(p[i + at_[0]]), b = std::uint8_t(p[i + at_[1]]);
        if ((a == byte_[0][0] || a == byte_[0][1]) && (b == byte_[1][0] || b == byte_[1][1])) {
            const std::size_t at = verify.Check(i);
            if (at == TVerify::Fallback) return FindLastLinear(p, first, i + needle_.size());
            if (at != std::string_view::npos) return at;
            i = std::min(i, verify.SkipFrom);
        }
    }
    return std::string_view::npos;
}

std::size_t TTextMatcher::FindLast(std::string_view line, std::size_t before) const {
    const std::size_t n = needle_.size();
    const std::size_t end = before >= line.size() ? line.size() : std::min(line.size(), before + n - 1);
    return FindLastIn(line.data(), 0, end);
}

std::size_t TTextMatcher::FindLastIn(const char* p, std::size_t begin, std::size_t end) const {
    const std::size_t n = needle_.size();
    if (n == 0 || end < n || begin > end - n) return std::string_view::npos;
    // Starts from first to below top are left to look at, the highest first.
    const std::size_t first = begin;
    std::size_t top = end - n + 1;
    TVerifyBack check{*this, p, top - 1, top};
#if defined(__SSE2__)
    bool linear = false;
    const __m128i a0 = _mm_set1_epi8(char(byte_[0][0])), a1 = _mm_set1_epi8(char(byte_[0][1]));
    const __m128i b0 = _mm_set1_epi8(char(byte_[1][0])), b1 = _mm_set1_epi8(char(byte_[1][1]));
    const char* pa = p + at_[0];
    const char* pb = p + at_[1];
    auto candidates = [&](std::size_t k) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pa + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pb + k));
        return _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(a, a0), _mm_cmpeq_epi8(a, a1)),
                             _mm_or_si128(_mm_cmpeq_epi8(b, b0), _mm_cmpeq_epi8(b, b1)));
    };
    // The starts of the block from base on, the highest first.
    auto verify = [&](std::size_t base, std::uint64_t mask) -> std::size_t {
        while (mask != 0) {
            const unsigned bit = 63u - unsigned(std::countl_zero(mask));
            const std::size_t start = base + bit;
            const std::size_t at = check.Check(start);
            if (at == TVerify::Fallback) {
                linear = true;
                return FindLastLinear(p, first, start + n);
            }
            if (at != std::string_view::npos) return at;
            mask &= ~(std::uint64_t(1) << bit);
            // The starts that a line end has ruled out.
            if (check.SkipFrom < start)
                mask &= check.SkipFrom <= base ? 0 : (std::uint64_t(1) << (check.SkipFrom - base)) - 1;
        }
        return std::string_view::npos;
    };
    for (;;) {
        top = std::min(top, check.SkipFrom);
        if (top - first < 64) break;
        const std::size_t base = top - 64;
        const __m128i h0 = candidates(base), h1 = candidates(base + 16), h2 = candidates(base + 32),
                      h3 = candidates(base + 48);
        const __m128i any = _mm_or_si128(_mm_or_si128(h0, h1), _mm_or_si128(h2, h3));
        if (_mm_movemask_epi8(any) != 0) {
            const std::uint64_t mask = std::uint64_t(unsigned(_mm_movemask_epi8(h0))) |
                                       std::uint64_t(unsigned(_mm_movemask_epi8(h1))) << 16 |
                                       std::uint64_t(unsigned(_mm_movemask_epi8(h2))) << 32 |
                                       std::uint64_t(unsigned(_mm_movemask_epi8(h3))) << 48;
            if (const std::size_t at = verify(base, mask); at != std::string_view::npos || linear) return at;
        }
        top = base;
    }
    for (;;) {
        top = std::min(top, check.SkipFrom);
        if (top - first < 16) break;
        const std::size_t base = top - 16;
        if (const std::size_t at = verify(base, unsigned(_mm_movemask_epi8(candidates(base))));
            at != std::string_view::npos || linear)
            return at;
        top = base;
    }
#endif
    return FindLastScalar(p, first, top, check);
}

std::size_t TTextMatcher::Find(std::string_view line, std::size_t from) const {
    return FindIn(line.data(), from, line.size());
}

std::size_t TTextMatcher::FindIn(const char* p, std::size_t from, std::size_t end) const {
    const std::size_t n = needle_.size();
    if (n == 0 || end < n || from > end - n) return std::string_view::npos;
    const std::size_t last = end - n;  // the last possible start
    std::size_t i = from;
    TVerify check{*this, p, from};
#if defined(__SSE2__)
    bool linear = false;  // the prefix table has had the rest
    // Sixteen starts a step, four steps a round: a start is a candidate when
    // the bytes at the two chosen places of the needle can be the needle's.
    // No load reaches past the last start's match.
    const __m128i a0 = _mm_set1_epi8(char(byte_[0][0])), a1 = _mm_set1_epi8(char(byte_[0][1]));
    const __m128i b0 = _mm_set1_epi8(char(byte_[1][0])), b1 = _mm_set1_epi8(char(byte_[1][1]));
    const char* pa = p + at_[0];
    const char* pb = p + at_[1];
    auto candidates = [&](std::size_t k) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pa + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pb + k));
        return _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(a, a0), _mm_cmpeq_epi8(a, a1)),
                             _mm_or_si128(_mm_cmpeq_epi8(b, b0), _mm_cmpeq_epi8(b, b1)));
    };
    auto verify = [&](std::size_t base, std::uint64_t mask) -> std::size_t {
        while (mask != 0) {
            const std::size_t start = base + std::size_t(std::countr_zero(mask));
            const std::size_t at = check.Check(start);
            if (at == TVerify::Fallback) {
                linear = true;
                return FindLinear(p, start, end);
            }
            if (at != std::string_view::npos) return at;
            mask &= mask - 1;
            // The starts that a line end has ruled out.
            if (check.SkipTo > start + 1)
                mask &= check.SkipTo - base >= 64 ? 0 : ~std::uint64_t(0) << (check.SkipTo - base);
        }
        return std::string_view::npos;
    };
    for (; (i = std::max(i, check.SkipTo)) + 64 <= last + 1; i += 64) {
        const __m128i h0 = candidates(i), h1 = candidates(i + 16), h2 = candidates(i + 32), h3 = candidates(i + 48);
        const __m128i any = _mm_or_si128(_mm_or_si128(h0, h1), _mm_or_si128(h2, h3));
        if (_mm_movemask_epi8(any) == 0) continue;
        const std::uint64_t mask =
            std::uint64_t(unsigned(_mm_movemask_epi8(h0))) | std::uint64_t(unsigned(_mm_movemask_epi8(h1))) << 16 |
            std::uint64_t(unsigned(_mm_movemask_epi8(h2))) << 32 | std::uint64_t(unsigned(_mm_movemask_epi8(h3))) << 48;
        if (const std::size_t at = verify(i, mask); at != std::string_view::npos || linear) return at;
    }
    for (; (i = std::max(i, check.SkipTo)) + 16 <= last + 1; i += 16)
        if (const std::size_t at = verify(i, unsigned(_mm_movemask_epi8(candidates(i))));
            at != std::string_view::npos || linear)
            return at;
#endif
    return FindScalar(p, i, last, check);
}

TTextMatch FindInLines(const TTextLines& lines, const TTextMatcher& matcher, int fromLine, std::size_t fromColumn,
                       int toLine) {
    if (fromLine < 0) {
        fromLine = 0;
        fromColumn = 0;
    }
    toLine = std::min(toLine, lines.Count());
    const std::size_t n = matcher.Length();
    // No line holds more than its first MaxLineLength bytes.
    if (fromLine >= toLine || n == 0 || n > TTextLines::MaxLineLength) return {};
    // From the first start asked for to the end of the last line's kept
    // bytes, over the text as it lies: a candidate that matches is then
    // looked up among the lines, and kept only when it lies in the part of
    // its line that the line holds.
    const char* text = lines.Text();
    const std::string_view first = lines.At(fromLine);
    if (fromColumn > first.size()) {
        fromColumn = 0;
        if (++fromLine >= toLine) return {};
    }
    std::size_t from = lines.StartOf(fromLine) + fromColumn;
    const std::string_view lastLine = lines.At(toLine - 1);
    const std::size_t end = std::size_t(lastLine.data() - text) + lastLine.size();
    int line = fromLine;
    while (from < end) {
        const std::size_t at = matcher.FindIn(text, from, end);
        if (at == std::string_view::npos) return {};
        line = lines.LineOf(at, line, toLine);
        const std::string_view held = lines.At(line);
        const std::size_t start = std::size_t(held.data() - text);
        if (at + n <= start + held.size()) return {line, int(at - start), int(n)};
        // Past what the line holds: no later start in it can match either.
        if (++line >= toLine) return {};
        from = lines.StartOf(line);
    }
    return {};
}

TTextMatch FindLastInLines(const TTextLines& lines, const TTextMatcher& matcher, int fromLine, std::size_t beforeColumn,
                           int downTo) {
    if (fromLine >= lines.Count()) {
        fromLine = lines.Count() - 1;
        beforeColumn = SIZE_MAX;
    }
    downTo = std::max(downTo, 0);
    const std::size_t n = matcher.Length();
    if (fromLine < downTo || n == 0 || n > TTextLines::MaxLineLength) return {};
    // From the end of the last match asked for down to the start of line
    // downTo, over the text as it lies; a candidate is kept when it lies in
    // the part of its line that the line holds, and else the search goes on
    // below the end of that part.
    const char* text = lines.Text();
    std::string_view held = lines.At(fromLine);
    std::size_t end = std::size_t(held.data() - text) +
                      (beforeColumn >= held.size() ? held.size() : std::min(held.size(), beforeColumn + n - 1));
    const std::size_t begin = lines.StartOf(downTo);
    int line = fromLine;
    while (end >= begin + n) {
        const std::size_t at = matcher.FindLastIn(text, begin, end);
        if (at == std::string_view::npos) return {};
        line = lines.LineOf(at, downTo, line + 1);
        held = lines.At(line);
        const std::size_t start = std::size_t(held.data() - text);
        if (at + n <= start + held.size()) return {line, int(at - start), int(n)};
        end = start + held.size();
    }
    return {};
}
