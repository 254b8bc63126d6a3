// Fuzzes the pattern engine against the plain model
// (tests/support/kit/regex_model.h). The input's first byte chooses whether
// case counts (bit 0) and whole words (bit 1) and, in its high bits, the
// pattern's length (up to 31 bytes); the pattern follows, and the rest is
// lines split at LF, each at most 48 bytes (the model takes time exponential
// in nothing but grows with the line). Compiled or refused alike, and for
// each line the same match from every start, the same answer whether it
// matches and whether a match starts right at each place, no match
// that starts at a byte the search over the text would skip, and runs over
// the line as text from each byte that wakes the automaton that agree.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/kit/regex_model.h"
#include "viewer/document/regex.h"

namespace {

// How deep quantifiers stand in one another: 1 for "a*", 2 for "a**" and
// "(a*)+", counted over the pattern's text (escapes and brackets skipped).
int QuantifierDepth(const std::string& p) {
    std::vector<int> inner{0};  // the deepest so far in each open group
    int atom = 0;               // the depth of the atom before a quantifier
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '*' || c == '+' || c == '?' || c == '{') {
            if (c == '{') i = std::min(p.find('}', i), p.size());
            inner.back() = std::max(inner.back(), ++atom);
        } else if (c == '(') {
            inner.push_back(0);
        } else if (c == ')' && inner.size() > 1) {
            atom = inner.back();
            inner.pop_back();
            inner.back() = std::max(inner.back(), atom);
        } else {
            if (c == '\\') ++i;
            if (c == '[') i = std::min(p.find(']', i + 2), p.size());
            atom = 0;
        }
    }
    return *std::max_element(inner.begin(), inner.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool matchCase = (data[0] & 1u) != 0, wholeWords = (data[0] & 2u) != 0;
    const std::size_t length = std::min<std::size_t>(data[0] >> 3, size - 1);
    const std::string pattern(reinterpret_cast<const char*>(data) + 1, length);
    // The model's time grows tenfold with each level of quantifiers nested
    // in one another ("a+++", "((a*)*)*"): deeper patterns are left out, so
    // that a slow model is not taken for a hang.
    if (QuantifierDepth(pattern) > 3) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1 + length, size - 1 - length);
    TRegexProgram program;
    const TRegexFault fault = CompileRegex(pattern, matchCase, wholeWords, program);
    if (fault == TRegexFault::TooLarge) return 0;  // the model knows no bound
    const regex_model::TModel model(pattern, matchCase, wholeWords);
    if (model.Valid() != (fault == TRegexFault::None)) {
        std::fprintf(stderr, "regex_fuzzer: pattern validity differs (fault %d)\n", int(fault));
        std::abort();
    }
    if (fault != TRegexFault::None) return 0;
    const TRegex regex(std::move(program));
    std::array<bool, 256> waking{};
    const bool skips = regex.WakingBytes(waking);
    for (int lines = 0; lines < 8 && !rest.empty(); ++lines) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, std::min<std::size_t>(end, 48));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        for (std::size_t from = 0; from <= line.size(); ++from) {
            const TRegexSpan got = regex.Find(line, from);
            const auto want = model.Find(line, from);
            if ((got.Found() ? int(got.Start) : -1) != want.first || (got.Found() && int(got.Length) != want.second)) {
                std::fprintf(stderr, "regex_fuzzer: from %zu found %d+%d, the model %d+%d\n", from,
                             got.Found() ? int(got.Start) : -1, int(got.Length), want.first, want.second);
                std::abort();
            }
            if ((regex.MatchesAt(line, from) == TRegex::TAnswer::Match) != (want.first == int(from))) {
                std::fprintf(stderr, "regex_fuzzer: MatchesAt %zu differs from the model\n", from);
                std::abort();
            }
            if (skips && from < line.size() && waking[static_cast<unsigned char>(line[from])] &&
                line.find('\r') == std::string_view::npos) {
                // A run over the line as text from a waking byte: a match
                // only when one starts from there on before it stopped, none
                // past its stop when it ran to the line's end, and none
                // starting before its stop when no thread was left there.
                std::size_t stop = 0;
                const TRegex::TRun run = regex.RunFrom(line.data(), from, line.size(), from == 0, stop);
                const bool wrong = run == TRegex::TRun::Match  ? want.first < 0 || std::size_t(want.first) > stop
                                   : run == TRegex::TRun::Idle ? want.first >= 0 && std::size_t(want.first) < stop
                                                               : want.first >= 0;
                if (wrong) {
                    std::fprintf(stderr, "regex_fuzzer: a run from %zu answers %d to %zu, the model %d\n", from,
                                 int(run), stop, want.first);
                    std::abort();
                }
            }
            if (skips && want.first >= 0 &&
                (std::size_t(want.first) >= line.size() ||
                 !waking[static_cast<unsigned char>(line[std::size_t(want.first)])])) {
                std::fprintf(stderr, "regex_fuzzer: a match at %d starts at a byte skipped\n", want.first);
                std::abort();
            }
        }
        if (regex.Matches(line) != (model.Find(line, 0).first >= 0)) {
            std::fprintf(stderr, "regex_fuzzer: Matches differs from the model\n");
            std::abort();
        }
    }
    return 0;
}
