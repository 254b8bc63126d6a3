// TRegex: an extended regular expression (the grep -E kind) matched within
// one line of code page 437 text, each byte a character. It owns the
// compiled automaton and never backtracks: the time is linear in the line's
// length whatever the pattern.
//
// Which line holds a match at all is answered by a DFA built lazily over
// bytes (its states cached as they are met, the cache dropped and built
// again once it grows past a bound); where a match lies by a simulation of
// the automaton that follows every thread at once (Pike's), run only on a
// line known to match. Matches are leftmost-longest, as grep reports them:
// of the matches that start first, the longest.
//
// Not for use by two threads at once: the DFA's cache grows while it runs.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "viewer/document/regex_program.h"

// Where a match lies in a line; Start is npos for none.
struct TRegexSpan {
    std::size_t Start = std::string_view::npos;
    std::size_t Length = 0;
    bool Found() const { return Start != std::string_view::npos; }
};

class TRegex {
public:
    // A compiled program (see CompileRegex).
    explicit TRegex(TRegexProgram program);

    // True when line holds a match anywhere, or (from > 0) one that starts
    // at or after from (the bytes before it still count for ^ and the word
    // edges).
    bool Matches(std::string_view line, std::size_t from = 0) const;
    // The leftmost-longest match that starts at or after from (the bytes
    // before it still count for ^ and the word edges).
    TRegexSpan Find(std::string_view line, std::size_t from = 0) const;
    // The matches of line one after another, as grep -o takes them: each
    // search goes on where the last match ended (one further after an
    // empty one).
    std::vector<TRegexSpan> All(std::string_view line) const;
    // Whether a match starts right at line[at] (the bytes before it still
    // count for ^ and the word edges). The run ends as soon as no thread is
    // left alive, so a place that cannot start one costs a byte or two; it
    // answers Unknown once it has taken `steps` bytes with threads still
    // alive (a caller that tries many places in a line then runs the line).
    enum class TAnswer : std::uint8_t { Match, NoMatch, Unknown };
    TAnswer MatchesAt(std::string_view line, std::size_t at, std::size_t steps = SIZE_MAX) const;
    // The bytes that can wake a thread where none is alive; false (and can
    // left as it was) when a line's start or its end can matter by itself
    // (^, $ or a pattern that matches the empty text), so that a run may not
    // start at the first of those bytes in a line but must start at the line.
    bool WakingBytes(std::array<bool, 256>& can) const;
    // Runs the unanchored DFA over text as it lies from text[at], a byte that
    // WakingBytes gave (lineStart: a line starts there), until the line's
    // first CR or LF, limit, or a byte that wakes nothing where no thread is
    // alive, whichever comes first. Match: the line holds a match that
    // starts at or after at and ends before stop, or at stop, the line's
    // held part taken to end there; LineEnd: none up to the CR, LF or limit
    // at stop; Idle: none so far and no thread alive at stop (a later byte
    // of the line may still wake one).
    enum class TRun : std::uint8_t { Match, LineEnd, Idle };
    TRun RunFrom(const char* text, std::size_t at, std::size_t limit, bool lineStart, std::size_t& stop) const;

    // A text every match holds (empty when none is known), compared with
    // or without regard to case as the pattern is.
    const std::string& Required() const { return program_.Required; }
    // Every match starts with Required: none starts before its first place.
    bool StartsWithRequired() const { return program_.RequiredFirst; }
    bool MatchCase() const { return program_.MatchCase; }

private:
    struct TContext;
    struct TState;
    // The DFA state reached from state on byte c, built when first needed.
    int Next(int state, unsigned char c) const;
    int StateOf(std::vector<int> kernel, bool afterWord, bool atStart, bool anchored = false) const;
    // The instructions reached from kernel (and a new start, unless
    // anchored) without consuming, at a place with context; true when Match
    // is among them.
    bool Close(const std::vector<int>& kernel, const TContext& context, bool anchored, std::vector<int>& out) const;
    bool EndMatches(int state) const;
    bool Holds(TRegexAssert what, const TContext& context) const;
    void ResetCache() const;
    void NextGeneration() const;
    int InsideState(bool afterWord) const;
    void LearnSkips() const;

    TRegexProgram program_;

    // The DFA: per state its kernel (the instructions right after a byte
    // was taken) and whether that byte was a word character, with 256
    // transitions (kUnknown until built, kMatched once a match is certain).
    struct TState {
        std::vector<int> Kernel;
        bool AfterWord = false;
        bool AtStart = false;         // the line's first position
        bool Anchored = false;        // no new thread starts after the first byte
        std::int8_t EndMatches = -1;  // a match at the line's end: -1 not known yet
    };
    mutable std::vector<TState> states_;
    mutable std::vector<std::int32_t> next_;
    mutable std::unordered_map<std::string, int> known_;
    // The states for a start inside the line, after a byte that is not or
    // is a word character; -1 until needed.
    mutable int inside_[2] = {-1, -1};
    // The states of a match that starts right here: at the line's start,
    // inside after a byte that is not or is a word character; -1 until needed.
    mutable int anchored_[3] = {-1, -1, -1};
    // The bytes that leave either of those states in that state (no thread
    // alive after them), skipped a run at a time; -1 unknown, 0 none to
    // skip, 1 skip_ holds them.
    mutable int skipping_ = -1;
    mutable std::array<bool, 256> skip_{};
    // Per instruction, the generation (one a position) that last took it.
    mutable std::vector<std::uint32_t> stamp_;
    mutable std::uint32_t generation_ = 0;
    mutable std::vector<int> stack_;
    // Follows the instructions on stack_ that consume nothing (jumps, splits,
    // the assertions that hold in c), each once per generation, and hands
    // every Match or Bytes instruction reached to reached(pc), in order.
    template <class F>
    void FollowEmpty(const TContext& c, F&& reached) const;
};
