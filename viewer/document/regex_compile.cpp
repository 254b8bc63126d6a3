// The parser of extended regular expressions and the Thompson construction.
// The pattern is parsed into a small tree first, since a counted repetition
// ({2,5}) copies its part, and the tree is then laid out as instructions.
#include <array>
#include <memory>

#include "util/text_routines.h"
#include "viewer/document/regex_program.h"

namespace {

using TByteSet = std::bitset<256>;

// A pattern without "|" parses to a Concat even when it is a single character or empty, and an
// empty Concat stands for the empty text.
enum class TKind : std::uint8_t { Empty, Bytes, Assert, Concat, Alternate, Repeat };

// One struct serves every kind, and Kind tells which fields count. Parts holds a Concat's
// sequence, an Alternate's branches, or the single part of a Repeat.
struct TNode {
    TKind Kind = TKind::Empty;
    TByteSet Set;
    TRegexAssert Assert = TRegexAssert::LineStart;
    std::vector<std::unique_ptr<TNode>> Parts;
    bool Negated = false;   // Bytes: every byte but the set's
    int Min = 0, Max = -1;  // Repeat: -1 for no upper bound
};
using TNodePtr = std::unique_ptr<TNode>;

TNodePtr Make(TKind kind) {
    auto node = std::make_unique<TNode>();
    node->Kind = kind;
    return node;
}

TNodePtr MakeBytes(const TByteSet& set) {
    auto node = Make(TKind::Bytes);
    node->Set = set;
    return node;
}

TNodePtr MakeAssert(TRegexAssert what) {
    auto node = Make(TKind::Assert);
    node->Assert = what;
    return node;
}

// Built from IsWordByte, so that \w and \W agree with the bytes TRegexAssert's word edges are
// described by.
TByteSet WordSet() {
    TByteSet set;
    for (int c = 0; c < 256; ++c) set[std::size_t(c)] = IsWordByte(static_cast<unsigned char>(c));
    return set;
}

bool IsLetter(unsigned char c) { return IsWordByte(c) && c != '_' && !(c >= '0' && c <= '9'); }

// The POSIX classes, over code page 437: the letters of the page count as
// letters, as they do for word edges.
bool ClassSet(std::string_view name, TByteSet& set) {
    // The name is compared anew for each byte, so an unknown one returns false on the first turn
    // with set untouched. A known one overwrites all 256 bits, so nothing already in set survives.
    // Upper and lower are told apart by whether UpCaseGerman changes the letter, with 0xE1 put in
    // lower explicitly.
    for (int i = 0; i < 256; ++i) {
        const auto c = static_cast<unsigned char>(i);
        bool in = false;
        if (name == "alpha") in = IsLetter(c);
        else if (name == "digit") in = c >= '0' && c <= '9';
        else if (name == "alnum") in = IsLetter(c) || (c >= '0' && c <= '9');
        else if (name == "upper") in = IsLetter(c) && UpCaseGerman(char(c)) == char(c) && c != 0xE1;
        else if (name == "lower") in = IsLetter(c) && (UpCaseGerman(char(c)) != char(c) || c == 0xE1);
        else if (name == "space") in = c == ' ' || (c >= '\t' && c <= '\r');
        else if (name == "blank") in = c == ' ' || c == '\t';
        else if (name == "punct") in = c > ' ' && c < 0x7F && !((c >= '0' && c <= '9') || IsLetter(c));
        else if (name == "print") in = c >= ' ' && c != 0x7F;
        else if (name == "graph") in = c > ' ' && c != 0x7F;
        else if (name == "cntrl") in = c < ' ' || c == 0x7F;
        else if (name == "xdigit") in = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        else return false;
        set[std::size_t(i)] = in;
    }
    return true;
}

// Recursive descent, one method per level: Alternation splits at "|", Concatenation strings atoms
// together, Repetitions wraps an atom, and Atom comes back to Alternation for a group. The first
// fault is kept in fault_ and makes More() false, which ends the loops above it, so the tree is
// whole only when Fault() is None.
class TParser {
public:
    TParser(std::string_view pattern) : p_(pattern) {}

    TNodePtr Parse() {
        TNodePtr node = Alternation();
        // Alternation stops early without a fault only at a ")" that no group took, so text left
        // over here means just that.
        if (fault_ == TRegexFault::None && at_ < p_.size()) fault_ = TRegexFault::CloseGroup;  // a stray ")"
        return node;
    }
    TRegexFault Fault() const { return fault_; }

private:
    bool More() const { return at_ < p_.size() && fault_ == TRegexFault::None; }
    // Needs at_ inside the pattern; callers test More() or the size first.
    char Peek() const { return p_[at_]; }

    TNodePtr Alternation() {
        TNodePtr first = Concatenation();
        // A lone branch is returned unwrapped. RequiredText depends on it, as it looks only at a
        // root of kind Concat.
        if (!More() || Peek() != '|') return first;
        auto node = Make(TKind::Alternate);
        node->Parts.push_back(std::move(first));
        while (More() && Peek() == '|') {
            ++at_;
            // A branch may be empty: "a|" gives "a" and an empty Concat, and so also matches the
            // empty text.
            node->Parts.push_back(Concatenation());
        }
        return node;
    }

    TNodePtr Concatenation() {
        auto node = Make(TKind::Concat);
        while (More() && Peek() != '|' && Peek() != ')') {
            TNodePtr atom = Atom();
            // Atom returns null only with fault_ set, so the partial node is never emitted.
            if (!atom) return node;
            node->Parts.push_back(Repetitions(std::move(atom)));
        }
        return node;
    }

    TNodePtr Repetitions(TNodePtr atom) {
        // Looped because repetitions may be stacked: "a{2}{3}" becomes a Repeat of 3 around a
        // Repeat of 2, six copies of "a" in all.
        while (More()) {
            int min = 0, max = -1;
            const char c = Peek();
            if (c == '*') ++at_;
            else if (c == '+') ++at_, min = 1;
            else if (c == '?') ++at_, max = 1;
            else if (c == '{') {
                if (!Count(min, max)) return atom;
            } else break;
            auto node = Make(TKind::Repeat);
            node->Min = min;
            node->Max = max;
            node->Parts.push_back(std::move(atom));
            atom = std::move(node);
        }
        return atom;
    }

    // A number of up to MaxRepeat at at_; -1 when there are no digits.
    int Number() {
        int n = -1;
        while (at_ < p_.size() && Peek() >= '0' && Peek() <= '9') {
            // Clamped to MaxRepeat + 1, so that a long run of digits cannot overflow int and still
            // shows as too large: "999" goes 9, 99, 256.
            n = std::min((n < 0 ? 0 : n) * 10 + (Peek() - '0'), MaxRepeat + 1);
            ++at_;
        }
        return n;
    }

    // {m}, {m,}, {,n} or {m,n} at at_.
    bool Count(int& min, int& max) {
        ++at_;  // '{'
        const int low = Number();
        // Without a comma both bounds are the same number, so {3} gives 3 and 3. With one, high is
        // read anew and stays -1 when no digits follow, so {3,} has no upper bound.
        int high = low;
        bool comma = false;
        if (at_ < p_.size() && Peek() == ',') {
            ++at_;
            comma = true;
            high = Number();
        }
        // A missing low bound is accepted only when a high one follows the comma: {,5} passes as 0
        // to 5, while {} and {,} are BadCount.
        if (at_ >= p_.size() || Peek() != '}' || (low < 0 && !(comma && high >= 0))) {
            fault_ = TRegexFault::BadCount;
            return false;
        }
        ++at_;
        min = low < 0 ? 0 : low;
        max = high;
        // Tested before the order of the bounds, so {300,2} is reported as CountTooLarge and {5,2}
        // as BadCount.
        if (min > MaxRepeat || max > MaxRepeat) {
            fault_ = TRegexFault::CountTooLarge;
            return false;
        }
        if (max >= 0 && max < min) {
            fault_ = TRegexFault::BadCount;
            return false;
        }
        return true;
    }

    TNodePtr Atom() {
        // Concatenation has made sure that a byte is left and that it is neither "|" nor ")".
        const char c = p_[at_++];
        switch (c) {
        // Repetitions takes every such sign that follows an atom, so one arrives here only at the
        // start of a branch, as in "*a", "(+" or "a|?".
        case '*':
        case '+':
        case '?':
        case '{': fault_ = TRegexFault::NothingToRepeat; return nullptr;
        case '(': {
            TNodePtr inner = Alternation();
            if (fault_ != TRegexFault::None) return nullptr;
            if (at_ >= p_.size() || Peek() != ')') {
                fault_ = TRegexFault::OpenGroup;
                return nullptr;
            }
            ++at_;
            return inner;
        }
        case '.': return MakeBytes(TByteSet().set());
        case '^': return MakeAssert(TRegexAssert::LineStart);
        case '$': return MakeAssert(TRegexAssert::LineEnd);
        case '[': return BracketSet();
        case '\\': return Escape();
        // Also reached by "]" and "}" with no opening sign before them, which then stand for
        // themselves.
        default: {
            TByteSet set;
            set[static_cast<unsigned char>(c)] = true;
            return MakeBytes(set);
        }
        }
    }

    TNodePtr Escape() {
        if (at_ >= p_.size()) {
            fault_ = TRegexFault::TrailingEscape;
            return nullptr;
        }
        const char c = p_[at_++];
        TByteSet set;
        switch (c) {
        case 'b': return MakeAssert(TRegexAssert::WordEdge);
        case 'B': return MakeAssert(TRegexAssert::NotWordEdge);
        case '<': return MakeAssert(TRegexAssert::WordStart);
        case '>': return MakeAssert(TRegexAssert::WordEnd);
        case 'w': return MakeBytes(WordSet());
        case 'W': return MakeBytes(~WordSet());
        case 's': ClassSet("space", set); return MakeBytes(set);
        case 'S': ClassSet("space", set); return MakeBytes(~set);
        case 'd': ClassSet("digit", set); return MakeBytes(set);
        case 'D': ClassSet("digit", set); return MakeBytes(~set);
        // Any other escaped byte stands for itself, which is how "\." or "\\" is written.
        default: set[static_cast<unsigned char>(c)] = true; return MakeBytes(set);
        }
    }

    // After "[": the items up to "]", a "]" first being one of them.
    TNodePtr BracketSet() {
        // A backslash is an ordinary member in here: "[\d]" holds the backslash and "d".
        TByteSet set;
        bool negated = false;
        if (at_ < p_.size() && Peek() == '^') negated = true, ++at_;
        bool first = true;
        for (;;) {
            if (at_ >= p_.size()) {
                fault_ = TRegexFault::OpenSet;
                return nullptr;
            }
            const auto c = static_cast<unsigned char>(p_[at_]);
            if (c == ']' && !first) {
                ++at_;
                break;
            }
            first = false;
            if (c == '[' && at_ + 1 < p_.size() && p_[at_ + 1] == ':') {
                const std::size_t end = p_.find(":]", at_ + 2);
                if (end == std::string_view::npos) {
                    fault_ = TRegexFault::OpenSet;
                    return nullptr;
                }
                // A set of its own, since ClassSet overwrites every bit and would wipe out the
                // items gathered so far.
                TByteSet named;
                if (!ClassSet(p_.substr(at_ + 2, end - at_ - 2), named)) {
                    fault_ = TRegexFault::UnknownClass;
                    return nullptr;
                }
                set |= named;
                at_ = end + 2;
                continue;
            }
            ++at_;
            // A "-" makes a range only when something other than the closing "]" follows: "[a-]"
            // holds "a" and "-".
            if (at_ + 1 < p_.size() && Peek() == '-' && p_[at_ + 1] != ']') {
                const auto last = static_cast<unsigned char>(p_[at_ + 1]);
                at_ += 2;
                if (last < c) {
                    fault_ = TRegexFault::BadRange;
                    return nullptr;
                }
                // Counted in an int, since an unsigned char would wrap at 255 and never pass a
                // last byte of 0xFF.
                for (int b = c; b <= last; ++b) set[std::size_t(b)] = true;
                continue;
            }
            set[c] = true;
        }
        auto node = MakeBytes(set);
        node->Negated = negated;  // complemented after folding
        return node;
    }

    std::string_view p_;
    std::size_t at_ = 0;
    TRegexFault fault_ = TRegexFault::None;
};

// Lays the tree out as instructions, each Bytes and Assert going on to the
// next one.
class TEmitter {
public:
    TEmitter(TRegexProgram& program, bool matchCase) : program_(program), matchCase_(matchCase) {
        // The one other byte that folds as c does, or c itself.
        for (int c = 0; c < 256; ++c) partner_[std::size_t(c)] = static_cast<unsigned char>(c);
        for (int c = 0; c < 256; ++c) {
            // Taken through unsigned char, as a plain char may be negative from 0x80 on and could
            // not index partner_.
            const auto up = static_cast<unsigned char>(UpCaseGerman(char(c)));
            if (up == c) continue;
            partner_[std::size_t(c)] = up;
            partner_[up] = static_cast<unsigned char>(c);
        }
    }

    // Appends the node's instructions so that control leaves them at the next one appended, which
    // is why parts can simply follow each other. False means the program outgrew MaxInstructions
    // and is left incomplete.
    bool Emit(const TNode& node) {
        // Tested on entry too, so that nested counts stop early: "((a{255}){255}){255}" would
        // otherwise lay out over 16 million copies.
        if (program_.Code.size() > MaxInstructions) return false;
        switch (node.Kind) {
        case TKind::Empty: break;
        case TKind::Bytes: {
            TByteSet set = node.Set;
            if (!matchCase_)
                for (int c = 0; c < 256; ++c)
                    if (node.Set[std::size_t(c)]) set[partner_[std::size_t(c)]] = true;
            // Flipped only after folding. Without regard to case "[^a]" becomes {a, A} and then
            // everything else; flipped first, the set would hold "A", and folding would bring "a"
            // back in.
            if (node.Negated) set.flip();
            program_.Sets.push_back(set);
            Add({TRegexOp::Bytes, {}, int(program_.Sets.size()) - 1});
            break;
        }
        case TKind::Assert: Add({TRegexOp::Assert, node.Assert}); break;
        case TKind::Concat:
            for (const auto& part : node.Parts)
                if (!Emit(*part)) return false;
            break;
        case TKind::Alternate: {
            std::vector<int> jumps;
            // "a|b|c" becomes 0 split 1,3; 1 a; 2 jump 7; 3 split 4,6; 4 b; 5 jump 7; 6 c. Each
            // split offers its branch or the rest, and the last branch needs neither split nor
            // jump.
            for (std::size_t i = 0; i < node.Parts.size(); ++i) {
                int split = -1;
                if (i + 1 < node.Parts.size()) split = Add({TRegexOp::Split});
                if (split >= 0) program_.Code[std::size_t(split)].X = Here();
                if (!Emit(*node.Parts[i])) return false;
                if (i + 1 < node.Parts.size()) {
                    jumps.push_back(Add({TRegexOp::Jump}));
                    program_.Code[std::size_t(split)].Y = Here();
                }
            }
            // The end is known only once every branch is laid out, so the jumps are patched here.
            for (int jump : jumps) program_.Code[std::size_t(jump)].X = Here();
            break;
        }
        case TKind::Repeat: return EmitRepeat(*node.Parts.front(), node.Min, node.Max);
        }
        return program_.Code.size() <= MaxInstructions;
    }

private:
    int Here() const { return int(program_.Code.size()); }
    // Returns an index rather than a reference, because later appends may move the vector's
    // storage.
    int Add(TRegexInstruction instruction) {
        program_.Code.push_back(instruction);
        return Here() - 1;
    }

    // There are no counters at run time, so the part is emitted once per repetition: min mandatory
    // copies, then a loop or max - min optional ones. "a+" becomes 0 a; 1 split 2,4; 2 a; 3 jump
    // 1.
    bool EmitRepeat(const TNode& part, int min, int max) {
        for (int i = 0; i < min; ++i)
            if (!Emit(part)) return false;
        if (max < 0) {
            // L: split body, end; body; jump L
            const int loop = Add({TRegexOp::Split});
            program_.Code[std::size_t(loop)].X = Here();
            if (!Emit(part)) return false;
            Add({TRegexOp::Jump, {}, 0, loop});
            program_.Code[std::size_t(loop)].Y = Here();
            return true;
        }
        std::vector<int> splits;
        for (int i = min; i < max; ++i) {
            const int split = Add({TRegexOp::Split});
            program_.Code[std::size_t(split)].X = Here();
            splits.push_back(split);
            if (!Emit(part)) return false;
        }
        // Every split leaves for the common end, since stopping at one optional copy skips the
        // later ones too. In "a{2,5}" the splits at 2, 4 and 6 all go to 8.
        for (int split : splits) program_.Code[std::size_t(split)].Y = Here();
        return true;
    }

    TRegexProgram& program_;
    bool matchCase_;
    std::array<unsigned char, 256> partner_{};
};

// The longest run of single characters in the pattern's top sequence, as
// the literal search is to find it.
std::string RequiredText(const TNode& root, bool& first) {
    first = false;
    if (root.Kind != TKind::Concat) return {};
    std::string best, run;
    bool runFirst = true;  // the run started with the pattern
    for (const auto& part : root.Parts) {
        bool single = false;
        if (part->Kind == TKind::Bytes && !part->Negated) {
            const std::size_t n = part->Set.count();
            for (int c = 0; c < 256 && !single; ++c) {
                if (!part->Set[std::size_t(c)]) continue;
                if (n == 1) {
                    run += char(c);
                    single = true;
                }
                break;
            }
        }
        if (!single) {
            run.clear();
            runFirst = false;
        }
        // Strictly longer, so the earliest of equal runs wins: "ab.cd" gives "ab" with first true,
        // while "a.bcd" gives "bcd" with first false.
        if (run.size() > best.size()) {
            best = run;
            first = runFirst;
        }
    }
    return best;
}

}  // namespace

TRegexFault CompileRegex(std::string_view pattern, bool matchCase, bool wholeWords, TRegexProgram& program) {
    program = {};
    program.MatchCase = matchCase;
    TParser parser(pattern);
    TNodePtr root = parser.Parse();
    if (parser.Fault() != TRegexFault::None) return parser.Fault();
    TEmitter emitter(program, matchCase);
    // Pushed before the tree, since the emitter's jump targets are absolute indices and inserting
    // it later would shift them.
    if (wholeWords) program.Code.push_back({TRegexOp::Assert, TRegexAssert::NoWordBefore});
    if (!emitter.Emit(*root)) return TRegexFault::TooLarge;
    if (wholeWords) program.Code.push_back({TRegexOp::Assert, TRegexAssert::NoWordAfter});
    // Must come last: the open ends of splits and jumps point one past the tree's code, and this
    // or the word test fills that place.
    program.Code.push_back({TRegexOp::Match});
    program.Start = 0;
    // Read from the tree in the pattern's own spelling, unfolded, so it has to be compared as
    // MatchCase says.
    program.Required = RequiredText(*root, program.RequiredFirst);
    return TRegexFault::None;
}
