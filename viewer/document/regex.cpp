/*
 * Answers yes-or-no questions about a line with a table of states built as bytes are met, and
 * finds where a match lies by running threads that each carry their start. A state is the set of
 * instructions waiting after the last byte, with what the tests need to know of the place. Both
 * ways follow the instructions that take no byte through FollowEmpty, sharing stack_ and stamp_.
 * These and the cache change in const calls too, so calls on one object must not overlap.
 */
#include "viewer/document/regex.h"

#include <algorithm>

namespace {

// An entry of next_ is a state's number or one of these two; both are below zero and must be ruled
// out before it serves as an index.
constexpr std::int32_t kUnknown = -1;
constexpr std::int32_t kMatched = -2;
// States kept before the cache starts afresh (256 transitions of 4 bytes each).
constexpr std::size_t kMaxStates = 2048;

}  // namespace

// What a position in a line looks like to the tests of an Assert.
struct TRegex::TContext {
    bool AtStart = false;
    bool AtEnd = false;
    bool WordBefore = false;
    bool WordAfter = false;
};

TRegex::TRegex(TRegexProgram program) : program_(std::move(program)), stamp_(program_.Code.size(), 0) { ResetCache(); }

void TRegex::NextGeneration() const {
    // Stamps of a generation long past must not pass for the new one.
    if (++generation_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        generation_ = 1;
    }
}

// Makes every state number held so far void, so it runs only on entry to a search, never midway; a
// long line may therefore take the cache past kMaxStates until the next call. The line's start
// gets number 0 because it is added to an empty list.
void TRegex::ResetCache() const {
    states_.clear();
    next_.clear();
    known_.clear();
    StateOf({}, false, true);  // state 0: the line's start
    inside_[0] = inside_[1] = -1;
    anchored_[0] = anchored_[1] = anchored_[2] = -1;
    skipping_ = -1;
}

bool TRegex::Holds(TRegexAssert what, const TContext& c) const {
    switch (what) {
    case TRegexAssert::LineStart: return c.AtStart;
    case TRegexAssert::LineEnd: return c.AtEnd;
    case TRegexAssert::WordEdge: return c.WordBefore != c.WordAfter;
    case TRegexAssert::NotWordEdge: return c.WordBefore == c.WordAfter;
    case TRegexAssert::WordStart: return !c.WordBefore && c.WordAfter;
    case TRegexAssert::WordEnd: return c.WordBefore && !c.WordAfter;
    case TRegexAssert::NoWordBefore: return !c.WordBefore;
    case TRegexAssert::NoWordAfter: return !c.WordAfter;
    }
    return false;
}

// Gathers in out the byte instructions reachable from kernel at this place, and tells whether
// Match is among those reached. Unless anchored, the program's start joins in, which is why an
// empty kernel still stands for a live search.
bool TRegex::Close(const std::vector<int>& kernel, const TContext& context, bool anchored,
                   std::vector<int>& out) const {
    NextGeneration();
    out.clear();
    bool matched = false;
    stack_.assign(kernel.rbegin(), kernel.rend());
    if (!anchored) stack_.push_back(program_.Start);  // a match may start here too
    FollowEmpty(context, [&](int pc) {
        if (program_.Code[std::size_t(pc)].Op == TRegexOp::Match) matched = true;
        else out.push_back(pc);
    });
    return matched;
}

// Needs the seeds on stack_ and a generation of its own for each position: an instruction stamped
// in it is not entered again, which also ends loops that take no byte. X is pushed last and so
// followed before Y. A failed Assert may stay stamped, as the context is the same for the whole
// generation.
template <class F>
void TRegex::FollowEmpty(const TContext& c, F&& reached) const {
    while (!stack_.empty()) {
        const int pc = stack_.back();
        stack_.pop_back();
        if (stamp_[std::size_t(pc)] == generation_) continue;
        stamp_[std::size_t(pc)] = generation_;
        const TRegexInstruction& in = program_.Code[std::size_t(pc)];
        switch (in.Op) {
        case TRegexOp::Jump: stack_.push_back(in.X); break;
        case TRegexOp::Split:
            stack_.push_back(in.Y);
            stack_.push_back(in.X);
            break;
        case TRegexOp::Assert:
            if (Holds(in.Assert, c)) stack_.push_back(pc + 1);
            break;
        case TRegexOp::Match:
        case TRegexOp::Bytes: reached(pc); break;
        }
    }
}

// Sorted and without duplicates, equal sets give equal keys whatever order they were reached in. A
// new state adds a row of 256 unknown entries, so pointers into next_ must be fetched again
// afterwards.
int TRegex::StateOf(std::vector<int> kernel, bool afterWord, bool atStart, bool anchored) const {
    std::sort(kernel.begin(), kernel.end());
    kernel.erase(std::unique(kernel.begin(), kernel.end()), kernel.end());
    std::string key(reinterpret_cast<const char*>(kernel.data()), kernel.size() * sizeof(int));
    key += char(afterWord);
    key += char(atStart);
    key += char(anchored);
    const auto [it, added] = known_.try_emplace(std::move(key), int(states_.size()));
    if (added) {
        states_.push_back({std::move(kernel), afterWord, atStart, anchored});
        next_.resize(states_.size() * 256, kUnknown);
    }
    return it->second;
}

// The kernel is closed only now, since tests such as WordEnd need the byte that follows. A match
// is thus noticed one byte late: for the pattern "a" on "ab", 'a' leads to a plain state and 'b'
// gives kMatched. On "a" alone, EndMatches finds it.
int TRegex::Next(int state, unsigned char c) const {
    const TState& from = states_[std::size_t(state)];
    const bool word = IsWordByte(c);
    std::vector<int> reached;
    std::int32_t to = kMatched;
    // Copied because StateOf may add to states_, after which from must not be used.
    const bool anchored = from.Anchored;
    if (!Close(from.Kernel, {from.AtStart, false, from.AfterWord, word}, anchored, reached)) {
        std::vector<int> kernel;
        for (int pc : reached)
            if (program_.Sets[std::size_t(program_.Code[std::size_t(pc)].Set)][c]) kernel.push_back(pc + 1);
        to = StateOf(std::move(kernel), word, false, anchored);
    }
    next_[std::size_t(state) * 256 + c] = to;
    return to;
}

int TRegex::InsideState(bool afterWord) const {
    int& state = inside_[afterWord ? 1 : 0];
    if (state < 0) state = StateOf({}, afterWord, false);
    return state;
}

// A byte can be skipped when, from both idle states, it leads only to the idle state for its own
// kind. A match gives kMatched, which equals no state, so such a byte is not skipped.
void TRegex::LearnSkips() const {
    const int idle[2] = {InsideState(false), InsideState(true)};
    skipping_ = 0;
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        const int stays = InsideState(IsWordByte(c));
        bool skip = true;
        for (const int from : idle) {
            std::int32_t to = next_[std::size_t(from) * 256 + c];
            if (to == kUnknown) to = Next(from, c);
            skip = skip && to == stays;
        }
        skip_[c] = skip;
        if (skip) skipping_ = 1;
    }
}

bool TRegex::Matches(std::string_view line, std::size_t from) const {
    if (states_.size() > kMaxStates) ResetCache();
    if (from > line.size()) return false;
    if (skipping_ < 0) LearnSkips();
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    // Kept in locals: the members would be loaded again after every store.
    const int idle0 = inside_[0], idle1 = inside_[1];  // both made by LearnSkips
    const bool skipping = skipping_ == 1;
    const bool* skip = skip_.data();
    const std::int32_t* next = next_.data();
    // Starting inside the line, the tests still see the byte before from, and LineStart does not
    // hold there.
    int state = from > 0 ? (IsWordByte(p[from - 1]) ? idle1 : idle0) : 0;
    for (std::size_t i = from; i < n; ++i) {
        if (skipping && (state == idle0 || state == idle1) && skip[p[i]]) {
            // No thread alive: on to the next byte that can start one, in a
            // loop of loads that do not wait for each other.
            while (++i < n && skip[p[i]]) {}
            // Only the last byte skipped decides which idle state this is, as each skipped byte
            // leads to the one for its kind.
            state = IsWordByte(p[i - 1]) ? idle1 : idle0;
            if (i == n) break;
        }
        const unsigned char c = p[i];
        std::int32_t to = next[std::size_t(state) * 256 + c];
        if (to == kUnknown) {
            to = Next(state, c);
            next = next_.data();  // may have grown
        }
        if (to == kMatched) return true;
        state = to;
    }
    return EndMatches(state);
}

// Runs within a text of many lines, taking CR, LF or limit as the line's end. Unless lineStart, at
// must be above 0, since the byte before it is read. Idle leaves stop at the byte that wakes
// nothing, which may be at itself; for a match, stop is where it was noticed, not its start.
TRegex::TRun TRegex::RunFrom(const char* text, std::size_t at, std::size_t limit, bool lineStart,
                             std::size_t& stop) const {
    if (states_.size() > kMaxStates) ResetCache();
    if (skipping_ < 0) LearnSkips();
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const int idle0 = inside_[0], idle1 = inside_[1];
    const bool* skip = skip_.data();
    const std::int32_t* next = next_.data();
    int state = lineStart ? 0 : IsWordByte(p[at - 1]) ? idle1 : idle0;
    std::size_t i = at;
    for (; i < limit; ++i) {
        if (p[i] == '\r' || p[i] == '\n') break;
        if ((state == idle0 || state == idle1) && skip[p[i]]) {
            stop = i;  // no thread alive
            return TRun::Idle;
        }
        const unsigned char c = p[i];
        std::int32_t to = next[std::size_t(state) * 256 + c];
        if (to == kUnknown) {
            to = Next(state, c);
            next = next_.data();  // may have grown
        }
        if (to == kMatched) {
            stop = i;
            return TRun::Match;
        }
        state = to;
    }
    stop = i;
    return EndMatches(state) ? TRun::Match : TRun::LineEnd;
}

// Asked once for each state and kept, as the context at the line's end depends on nothing but the
// state.
bool TRegex::EndMatches(int state) const {
    TState& last = states_[std::size_t(state)];
    if (last.EndMatches < 0) {
        std::vector<int> reached;
        last.EndMatches =
            Close(last.Kernel, {last.AtStart, true, last.AfterWord, false}, last.Anchored, reached) ? 1 : 0;
    }
    return last.EndMatches == 1;
}

// Only a match starting exactly at at counts: the anchored states never take the program's start
// in again, so an empty kernel means no. With at 10, steps 4 and a line of 20 bytes, it reads up
// to 14 and answers Unknown if still undecided.
TRegex::TAnswer TRegex::MatchesAt(std::string_view line, std::size_t at, std::size_t steps) const {
    if (states_.size() > kMaxStates) ResetCache();
    if (at > line.size()) return TAnswer::NoMatch;
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    const int kind = at == 0 ? 0 : IsWordByte(p[at - 1]) ? 2 : 1;
    int& first = anchored_[kind];
    if (first < 0) first = StateOf({program_.Start}, kind == 2, kind == 0, true);
    int state = first;
    const std::size_t last = n - at > steps ? at + steps : n;
    for (std::size_t i = at; i < last; ++i) {
        const unsigned char c = p[i];
        std::int32_t to = next_[std::size_t(state) * 256 + c];
        if (to == kUnknown) to = Next(state, c);
        if (to == kMatched) return TAnswer::Match;
        if (states_[std::size_t(to)].Kernel.empty()) return TAnswer::NoMatch;  // no thread left
        state = to;
    }
    if (last < n) return TAnswer::Unknown;
    return EndMatches(state) ? TAnswer::Match : TAnswer::NoMatch;
}

// False means that no set of bytes can tell where to look: an empty match at a line's end needs no
// byte, and for "^a" an 'a' wakes nothing inside a line but does at its start.
bool TRegex::WakingBytes(std::array<bool, 256>& can) const {
    if (states_.size() > kMaxStates) ResetCache();
    if (skipping_ < 0) LearnSkips();
    if (EndMatches(0) || EndMatches(InsideState(false)) || EndMatches(InsideState(true))) return false;
    // The line's start must be like any place inside for every byte that
    // wakes nothing there.
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        if (!skip_[c]) continue;
        std::int32_t to = next_[c];
        if (to == kUnknown) to = Next(0, c);
        if (to != InsideState(IsWordByte(c))) return false;
    }
    for (int b = 0; b < 256; ++b) can[std::size_t(b)] = !skip_[std::size_t(b)];
    return true;
}

// Finds the leftmost match, and the longest from that start. New starts join behind the older
// threads, so the list stays in order of start, and none join once a match is known.
TRegexSpan TRegex::Find(std::string_view line, std::size_t from) const {
    const std::size_t n = line.size();
    if (from > n) return {};
    auto context = [&](std::size_t i) {
        return TContext{i == 0, i == n, i > 0 && IsWordByte(static_cast<unsigned char>(line[i - 1])),
                        i < n && IsWordByte(static_cast<unsigned char>(line[i]))};
    };
    struct TThread {
        int Pc;
        std::size_t Start;
    };
    std::vector<TThread> now, next;
    // Adds the threads that pc leads to without consuming, in order, each
    // instruction once per position (the first, the earliest start, wins).
    auto add = [&](std::vector<TThread>& list, int pc, std::size_t start, const TContext& c) {
        stack_.assign(1, pc);
        FollowEmpty(c, [&](int at) { list.push_back({at, start}); });
    };
    TRegexSpan best;
    std::size_t bestEnd = 0;
    NextGeneration();
    for (std::size_t i = from;; ++i) {
        const TContext here = context(i);
        if (!best.Found()) add(now, program_.Start, i, here);
        if (now.empty() && (best.Found() || i >= n)) break;
        // One generation serves a whole position: the threads moved there now and the new start
        // added in the next round.
        NextGeneration();
        next.clear();
        const TContext after = context(i + 1 <= n ? i + 1 : n);
        for (const TThread& t : now) {
            if (best.Found() && t.Start > best.Start) break;  // the list is in order of start
            const TRegexInstruction& in = program_.Code[std::size_t(t.Pc)];
            if (in.Op == TRegexOp::Match) {
                // An earlier start may match later: for "abcd|bc" on "abcd", "bc" is found first
                // at 1, then replaced by the match from 0 of length 4.
                if (!best.Found() || t.Start < best.Start || (t.Start == best.Start && i > bestEnd)) {
                    best.Start = t.Start;
                    bestEnd = i;
                }
            } else if (i < n && program_.Sets[std::size_t(in.Set)][static_cast<unsigned char>(line[i])]) {
                add(next, t.Pc + 1, t.Start, after);
            }
        }
        if (i >= n) break;
        now.swap(next);
    }
    if (best.Found()) best.Length = bestEnd - best.Start;
    return best;
}

std::vector<TRegexSpan> TRegex::All(std::string_view line) const {
    std::vector<TRegexSpan> all;
    for (std::size_t at = 0; at <= line.size();) {
        const TRegexSpan span = Find(line, at);
        if (!span.Found()) break;
        all.push_back(span);
        // An empty match still moves on by one, or the loop would not end: "x*" on "axb" gives
        // starts 0, 1, 2 and 3 with lengths 0, 1, 0 and 0.
        at = span.Start + std::max<std::size_t>(span.Length, 1);
    }
    return all;
}
