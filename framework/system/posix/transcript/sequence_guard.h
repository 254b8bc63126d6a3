// What the record's interpreter (libvterm 0.1.4) gets of the control
// sequences a program writes, with two of its faults kept away: it keeps at
// most 16 arguments of a sequence and writes past them when given more, and
// its repeat of the last character (CSI n b) can loop for ever. The repeat
// is done here instead: a program may write a run of one character as the
// character and a repeat where the terminal's description has one (xterm's
// does, as its terminfo "rep"), and the run would be lost without it.
#pragma once

#include <cstddef>
#include <string>

class TSequenceGuard {
public:
    // Rewrites bytes (whole UTF-8 characters) in place: the separators past
    // the sixteenth of a sequence are dropped, and a repeat becomes a
    // sequence that does nothing followed by the repeated character, at most
    // maxRepeat times. Sequences and characters may span calls.
    void Apply(std::string& bytes, std::size_t maxRepeat);

private:
    static constexpr int kMaxArguments = 16;
    // Counted from an Esc to the next final byte, wider than libvterm's own
    // idea of a sequence, so that no way into one escapes the count.
    bool inSequence_ = false;
    bool bracket_ = false;  // a control sequence (Esc [)
    bool private_ = false;  // with a private marker or an intermediate byte
    int separators_ = 0;
    std::size_t count_ = 0;  // the first argument so far
    // The character just written, when nothing but characters came after it
    // (what a repeat repeats); empty after a control byte or a sequence.
    std::string last_;
    std::string out_;
};
