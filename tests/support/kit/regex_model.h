// A plain model of the pattern search, to hold TRegex and the pattern matcher
// against: its own parser, and for a start position the set of every end a
// match from there can reach, found by trying each part of the pattern at
// each position (exponential at worst, fine for the short lines of a test).
// The leftmost-longest match is then the first start with an end, and its
// largest end. std::regex is no model here: its ECMAScript grammar takes the
// first alternative that matches rather than the longest, and neither of its
// POSIX grammars knows \b, \< or \> nor the German folding of code page 437.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "util/text_routines.h"

namespace regex_model {

// Letters of code page 437 (a..z, A..Z besides): Ç ü é â ä à å ç ê ë è ï î ì Ä Å
// É æ Æ ô ö ò û ù ÿ Ö Ü, á í ó ú ñ Ñ, ß.
inline bool IsLetter(unsigned char c) {
    static const std::string others =
        "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99"
        "\x9A\xA0\xA1\xA2\xA3\xA4\xA5\xE1";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || others.find(char(c)) != std::string::npos;
}
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool IsWord(unsigned char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// A node of the parsed pattern, whose Kind says which fields count: C for Byte, In and Negated for
// Set, Min, Max and the single entry of Parts for Rep, the whole of Parts for Seq and Alt. The
// other kinds need none.
struct TNode {
    enum TKind { Byte, Set, Any, Start, End, Edge, NotEdge, WordStart, WordEnd, Seq, Alt, Rep } Kind = Seq;
    unsigned char C = 0;
    std::vector<bool> In;  // Set: the bytes it names (before folding)
    bool Negated = false;
    // Max -1 means no upper limit, so a fresh node already has the bounds of *.
    int Min = 0, Max = -1;
    std::vector<std::shared_ptr<TNode>> Parts;
};
using TNodePtr = std::shared_ptr<TNode>;

// Clears known for a name it lacks, since false alone may just mean that c is outside the class.
inline bool NamedClass(const std::string& name, unsigned char c, bool& known) {
    known = true;
    if (name == "alpha") return IsLetter(c);
    if (name == "digit") return IsDigit(c);
    if (name == "alnum") return IsLetter(c) || IsDigit(c);
    // Case is read off the folding: a letter that UpCaseGerman leaves as it is counts as upper.
    // The sharp s, 0xE1, is set apart by hand so that it counts as lower whatever the folding does
    // with it.
    if (name == "upper") return IsLetter(c) && UpCaseGerman(char(c)) == char(c) && c != 0xE1;
    if (name == "lower") return IsLetter(c) && (UpCaseGerman(char(c)) != char(c) || c == 0xE1);
    if (name == "space") return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    if (name == "blank") return c == ' ' || c == '\t';
    if (name == "punct") return c > 32 && c < 127 && !IsLetter(c) && !IsDigit(c);
    if (name == "print") return c >= 32 && c != 127;
    if (name == "graph") return c > 32 && c != 127;
    if (name == "cntrl") return c < 32 || c == 127;
    if (name == "xdigit") return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    known = false;
    return false;
}

// Parses the whole pattern; nullptr when it is not one.
class TParser {
public:
    explicit TParser(std::string_view p) : p_(p) {}
    TNodePtr Parse() {
        TNodePtr n = Alt();
        // Alt also stops at a closing parenthesis that nothing opened, so the pattern must be used
        // up as well: for "a)" i_ stands at 1 of 2 and the result is nullptr.
        return ok_ && i_ == p_.size() ? n : nullptr;
    }

private:
    TNodePtr Node(TNode::TKind kind) {
        auto n = std::make_shared<TNode>();
        n->Kind = kind;
        return n;
    }
    TNodePtr Alt() {
        auto alt = Node(TNode::Alt);
        alt->Parts.push_back(Seq());
        while (ok_ && i_ < p_.size() && p_[i_] == '|') ++i_, alt->Parts.push_back(Seq());
        return alt;
    }
    TNodePtr Seq() {
        auto seq = Node(TNode::Seq);
        while (ok_ && i_ < p_.size() && p_[i_] != '|' && p_[i_] != ')') {
            TNodePtr a = Atom();
            if (!ok_) break;
            // Each further quantifier wraps what is there so far, so "a+?" is an optional "a+" and
            // not a shortest match.
            while (ok_ && i_ < p_.size() && std::string_view("*+?{").find(p_[i_]) != std::string_view::npos) {
                auto r = Node(TNode::Rep);
                const char q = p_[i_++];
                if (q == '+') r->Min = 1;
                if (q == '?') r->Max = 1;
                if (q == '{') Braces(*r);
                r->Parts.push_back(a);
                a = r;
            }
            seq->Parts.push_back(a);
        }
        return seq;
    }
    // Gives -1 when no digit stands here. The cap at 1000 keeps a long number from overflowing and
    // is still above the 255 that Braces allows, so such a count is refused.
    int Digits() {
        int n = -1;
        while (i_ < p_.size() && IsDigit(static_cast<unsigned char>(p_[i_])))
            n = std::min((n < 0 ? 0 : n) * 10 + (p_[i_++] - '0'), 1000);
        return n;
    }
    // Reads on behind the opening brace. {3} gives 3 to 3, {2,} leaves high at -1 and so has no
    // limit, {,4} gives 0 to 4; {}, {,} and {3,2} are refused.
    void Braces(TNode& r) {
        const int low = Digits();
        int high = low;
        bool comma = false;
        if (i_ < p_.size() && p_[i_] == ',') ++i_, comma = true, high = Digits();
        if (i_ >= p_.size() || p_[i_] != '}' || (low < 0 && !(comma && high >= 0)) || low > 255 || high > 255 ||
            (high >= 0 && high < std::max(low, 0))) {
            ok_ = false;
            return;
        }
        ++i_;
        r.Min = std::max(low, 0);
        r.Max = high;
    }
    // Takes one unit without its quantifiers. Seq calls it only with a byte left that is neither |
    // nor a closing parenthesis, so the first read needs no check.
    TNodePtr Atom() {
        const char c = p_[i_++];
        if (std::string_view("*+?{").find(c) != std::string_view::npos) return Fail();
        if (c == '(') {
            TNodePtr inner = Alt();
            if (!ok_ || i_ >= p_.size() || p_[i_] != ')') return Fail();
            ++i_;
            return inner;
        }
        if (c == '.') return Node(TNode::Any);
        if (c == '^') return Node(TNode::Start);
        if (c == '$') return Node(TNode::End);
        if (c == '[') return Bracket();
        if (c == '\\') {
            if (i_ >= p_.size()) return Fail();
            const char e = p_[i_++];
            switch (e) {
            case 'b': return Node(TNode::Edge);
            case 'B': return Node(TNode::NotEdge);
            case '<': return Node(TNode::WordStart);
            case '>': return Node(TNode::WordEnd);
            case 'w':
            case 'W':
            case 's':
            case 'S':
            case 'd':
            case 'D': {
                auto s = Node(TNode::Set);
                s->In.assign(256, false);
                bool known = false;
                for (int b = 0; b < 256; ++b) {
                    const auto u = static_cast<unsigned char>(b);
                    const char k = char(e | 0x20);
                    s->In[std::size_t(b)] = k == 'w'   ? IsWord(u)
                                            : k == 's' ? NamedClass("space", u, known)
                                                       : IsDigit(u);
                }
                s->Negated = e < 'a';
                return s;
            }
            default: break;
            }
            auto b = Node(TNode::Byte);
            b->C = static_cast<unsigned char>(e);
            return b;
        }
        auto b = Node(TNode::Byte);
        b->C = static_cast<unsigned char>(c);
        return b;
    }
    // Reads on behind the [. A backslash has no special meaning in here: "[\d]" names the
    // backslash and d.
    TNodePtr Bracket() {
        auto s = Node(TNode::Set);
        s->In.assign(256, false);
        if (i_ < p_.size() && p_[i_] == '^') s->Negated = true, ++i_;
        // A ] in first place, also behind ^, is a member and does not close the set: "[]a]" names
        // ] and a.
        for (bool first = true;; first = false) {
            if (i_ >= p_.size()) return Fail();
            const auto c = static_cast<unsigned char>(p_[i_]);
            if (c == ']' && !first) {
                ++i_;
                return s;
            }
            if (p_.substr(i_, 2) == "[:") {
                const std::size_t end = p_.find(":]", i_ + 2);
                if (end == std::string_view::npos) return Fail();
                const std::string name(p_.substr(i_ + 2, end - i_ - 2));
                bool known = true;
                for (int b = 0; b < 256 && known; ++b)
                    if (NamedClass(name, static_cast<unsigned char>(b), known)) s->In[std::size_t(b)] = true;
                if (!known) return Fail();
                i_ = end + 2;
                continue;
            }
            ++i_;
            unsigned char last = c;
            // A - before the closing ] is an ordinary member, so "[a-]" names a and -.
            if (i_ + 1 < p_.size() && p_[i_] == '-' && p_[i_ + 1] != ']') {
                last = static_cast<unsigned char>(p_[i_ + 1]);
                i_ += 2;
                if (last < c) return Fail();
            }
            // The counter is an int because an unsigned char could never pass a last of 255.
            for (int b = c; b <= last; ++b) s->In[std::size_t(b)] = true;
        }
    }
    // Hands back an empty Seq rather than a null pointer, so that callers can go on using the node
    // until they test ok_. Nothing sets ok_ again, so Parse ends with nullptr.
    TNodePtr Fail() {
        ok_ = false;
        return Node(TNode::Seq);
    }
    std::string_view p_;
    std::size_t i_ = 0;
    bool ok_ = true;
};

// Searches by walking the parsed tree: Find tries the starts from left to right and Ends gives the
// reach of each. Find and All follow root_ without a check, so Valid must hold first.
class TModel {
public:
    TModel(std::string_view pattern, bool matchCase, bool wholeWords)
        : root_(TParser(pattern).Parse()), matchCase_(matchCase), wholeWords_(wholeWords) {}
    bool Valid() const { return root_ != nullptr; }

    // The leftmost-longest match at or after from: {start, length}, start -1
    // for none.
    std::pair<int, int> Find(std::string_view line, std::size_t from) const {
        for (std::size_t s = from; s <= line.size(); ++s) {
            if (wholeWords_ && s > 0 && IsWord(static_cast<unsigned char>(line[s - 1]))) continue;
            int best = -1;
            // Ends inside a word are dropped before the longest is chosen, so a shorter one can
            // win: with whole words, "ab|ab c" on "ab cd" has the ends 2 and 4, the d rules out 4,
            // and the match is {0, 2}.
            for (int e : Ends(*root_, line, int(s)))
                if (!wholeWords_ || std::size_t(e) == line.size() ||
                    !IsWord(static_cast<unsigned char>(line[std::size_t(e)])))
                    best = std::max(best, e);
            if (best >= 0) return {int(s), best - int(s)};
        }
        return {-1, 0};
    }
    // The matches one after another, each search going on at the last end
    // (one further after an empty match).
    std::vector<std::pair<int, int>> All(std::string_view line) const {
        std::vector<std::pair<int, int>> all;
        // Find gets the whole line and not its rest, so ^ and the word edges still see what stands
        // before at. "x*" on "axx" gives {0, 0}, {1, 2} and {3, 0}.
        for (std::size_t at = 0; at <= line.size();) {
            const auto m = Find(line, at);
            if (m.first < 0) break;
            all.push_back(m);
            at = std::size_t(m.first + std::max(m.second, 1));
        }
        return all;
    }

private:
    bool Same(unsigned char a, unsigned char b) const {
        return matchCase_ ? a == b : UpCaseGerman(char(a)) == UpCaseGerman(char(b));
    }
    // The folding comes before the negation: without matchCase, "[^a]" refuses A because a, its
    // folded equal, is named.
    bool InSet(const TNode& n, unsigned char t) const {
        bool in = false;
        for (int c = 0; c < 256 && !in; ++c) in = n.In[std::size_t(c)] && Same(static_cast<unsigned char>(c), t);
        return in != n.Negated;
    }
    // The set of positions where a match of n begun at at can stop. An empty set means no match,
    // while {at} is a match of no bytes.
    std::set<int> Ends(const TNode& n, std::string_view line, int at) const {
        const int size = int(line.size());
        // Places outside the line count as no word, so \b holds at 0 when the line begins with a
        // word byte.
        auto word = [&](int i) {
            return i >= 0 && i < size && IsWord(static_cast<unsigned char>(line[std::size_t(i)]));
        };
        auto byte = [&](int i) { return static_cast<unsigned char>(line[std::size_t(i)]); };
        auto when = [&](bool holds) { return holds ? std::set<int>{at} : std::set<int>{}; };
        switch (n.Kind) {
        case TNode::Byte: return at < size && Same(byte(at), n.C) ? std::set<int>{at + 1} : std::set<int>{};
        case TNode::Set: return at < size && InSet(n, byte(at)) ? std::set<int>{at + 1} : std::set<int>{};
        case TNode::Any: return at < size ? std::set<int>{at + 1} : std::set<int>{};
        case TNode::Start: return when(at == 0);
        case TNode::End: return when(at == size);
        case TNode::Edge: return when(word(at - 1) != word(at));
        case TNode::NotEdge: return when(word(at - 1) == word(at));
        case TNode::WordStart: return when(!word(at - 1) && word(at));
        case TNode::WordEnd: return when(word(at - 1) && !word(at));
        case TNode::Seq: {
            std::set<int> now{at};
            for (const auto& part : n.Parts) now = Step(*part, line, now);
            return now;
        }
        case TNode::Alt: {
            std::set<int> all;
            for (const auto& part : n.Parts) {
                const std::set<int> ends = Ends(*part, line, at);
                all.insert(ends.begin(), ends.end());
            }
            return all;
        }
        // For "a{2,3}" on "aaaa" from 0, the Min steps lead to {2}, one more adds 3, and the
        // result is {2, 3}.
        case TNode::Rep: {
            std::set<int> now{at};
            for (int k = 0; k < n.Min; ++k) now = Step(*n.Parts[0], line, now);
            std::set<int> all = now;
            for (int k = n.Min; n.Max < 0 || k < n.Max; ++k) {
                now = Step(*n.Parts[0], line, now);
                // The test on growth is also what ends an unlimited repeat, even of a part that
                // can match nothing, as in "(a*)*".
                const std::size_t before = all.size();
                all.insert(now.begin(), now.end());
                if (all.size() == before) break;  // nothing new: no more can come
            }
            return all;
        }
        }
        return {};
    }
    // Being a set, the result holds a position once however many ways lead there, which keeps the
    // repeats from multiplying.
    std::set<int> Step(const TNode& part, std::string_view line, const std::set<int>& from) const {
        std::set<int> to;
        for (int p : from) {
            const std::set<int> ends = Ends(part, line, p);
            to.insert(ends.begin(), ends.end());
        }
        return to;
    }

    TNodePtr root_;
    bool matchCase_, wholeWords_;
};

}  // namespace regex_model
