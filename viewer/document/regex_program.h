// The compiled form of a regular expression: a program of a Thompson
// automaton over bytes, which TRegex runs. CompileRegex parses an extended
// regular expression (the grep -E kind) of code page 437 text into it.
//
// Each instruction is one state: a byte set to consume (the sets already
// folded where case does not count), a fork, a jump, a test of where in the
// line the position stands, or the match.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TRegexOp : std::uint8_t { Bytes, Split, Jump, Assert, Match };

// What an Assert instruction asks of the position: at the line's start or
// end, at a word edge (or not), at a word's start or end, or with no word
// character right before or after it (the edges of a whole word).
enum class TRegexAssert : std::uint8_t {
    LineStart,
    LineEnd,
    WordEdge,
    NotWordEdge,
    WordStart,
    WordEnd,
    NoWordBefore,
    NoWordAfter
};

struct TRegexInstruction {
    TRegexOp Op = TRegexOp::Match;
    TRegexAssert Assert = TRegexAssert::LineStart;
    int Set = 0;  // Bytes: the index into TRegexProgram::Sets
    int X = 0;    // Split, Jump: the next instruction (Split: the first choice)
    int Y = 0;    // Split: the second choice
};

struct TRegexProgram {
    std::vector<TRegexInstruction> Code;
    std::vector<std::bitset<256>> Sets;
    int Start = 0;
    // A text that every match holds (compared as the search compares it),
    // empty when the pattern names none: lines without it need no run.
    std::string Required;
    bool RequiredFirst = false;  // and every match starts with it
    bool MatchCase = false;
};

// A letter (a..z, A..Z and the letters of code page 437, umlauts and ß
// among them), a digit or an underscore: what a word is made of.
// Inline: the automaton asks it for every byte it steps over.
inline bool IsWordByte(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') return true;
    // Code page 437's letters: Ç ü é â ä à å ç ê ë è ï î ì Ä Å É æ Æ ô ö ò û ù ÿ Ö Ü,
    // á í ó ú ñ Ñ, and ß.
    return (c >= 0x80 && c <= 0x9A) || (c >= 0xA0 && c <= 0xA5) || c == 0xE1;
}

// What is wrong with a pattern that is not one.
enum class TRegexFault : std::uint8_t {
    None,
    OpenGroup,        // "(" without ")"
    CloseGroup,       // ")" without "("
    OpenSet,          // "[" without "]"
    NothingToRepeat,  // "*", "+", "?" or "{" with nothing before it
    BadCount,         // "{" not followed by a count such as {2} or {2,5}
    CountTooLarge,    // a count above MaxRepeat
    BadRange,         // a range such as z-a
    UnknownClass,     // [[:name:]] with a name not known
    TrailingEscape,   // "\" at the end
    TooLarge,         // the automaton would have more than MaxInstructions states
};

inline constexpr int MaxRepeat = 255;
inline constexpr std::size_t MaxInstructions = 50000;

// Compiles pattern; wholeWords puts a test for no word character before and
// after it. Returns TRegexFault::None, or the fault with program left unusable.
TRegexFault CompileRegex(std::string_view pattern, bool matchCase, bool wholeWords, TRegexProgram& program);
