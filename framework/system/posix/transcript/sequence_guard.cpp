/*
 * Filters a program's output before the interpreter parses it, following three states: plain text,
 * after Esc, and after Esc [. The state and the last character live in members between calls, so
 * calls must come in output order. Text without an Esc, outside a sequence, takes a shortcut that
 * leaves the bytes alone and only refreshes last_.
 */
#include "system/posix/transcript/sequence_guard.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsFinal(char c) { return c == '\x18' || c == '\x1a' || (c >= 0x40 && c <= 0x7E); }

}  // namespace

void TSequenceGuard::Apply(std::string& bytes, std::size_t maxRepeat) {
    if (!inSequence_ && std::memchr(bytes.data(), '\x1b', bytes.size()) == nullptr) {
        // Characters and control bytes only: what a repeat would repeat is
        // the last character, unless a control byte ends the text.
        std::size_t i = bytes.size();
        while (i > 0 && (static_cast<unsigned char>(bytes[i - 1]) & 0xC0) == 0x80) --i;
        if (i == 0) {
            if (!bytes.empty() && !last_.empty()) last_ += bytes;  // the rest of a character
            return;
        }
        const auto lead = static_cast<unsigned char>(bytes[i - 1]);
        if (lead < 0x20 || lead == 0x7F) last_.clear();
        else last_.assign(bytes, i - 1, std::string::npos);
        return;
    }
    out_.clear();
    out_.reserve(bytes.size());
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\x1b') {
            inSequence_ = true;
            bracket_ = private_ = false;
            separators_ = 0;
            count_ = 0;
        } else if (inSequence_ && !bracket_) {
            // Esc, intermediate bytes, a final one; or Esc [ begins a
            // control sequence.
            if (c == '[' && !private_) bracket_ = true;
            else if (c >= 0x20 && c <= 0x2F) private_ = true;
            else if ((u >= 0x30 && u <= 0x7E) || c == '\x18' || c == '\x1a') {
                inSequence_ = false;
                last_.clear();
            }
        } else if (inSequence_) {
            if (c == ';' || c == ':') {
                // Sixteen arguments need fifteen separators, so the sixteenth and later ones go;
                // digits after them still pass and join the last argument, 16;17 becoming 1617.
                if (++separators_ >= kMaxArguments) continue;
            } else if (c >= '0' && c <= '9') {
                // The cap keeps count_ * 10 from overflowing, however many digits come.
                if (separators_ == 0) count_ = std::min<std::size_t>(count_ * 10 + std::size_t(c - '0'), 1u << 20);
            } else if (IsFinal(c)) {
                inSequence_ = false;
                if (c == 'b') {
                    out_ += 'y';  // a final byte libvterm does nothing for
                    // A missing or zero count means one: after x, Esc [ 3 b gives Esc [ 3 y and
                    // then xxx, if maxRepeat allows three.
                    const std::size_t times = private_ ? 0 : std::min(std::max<std::size_t>(count_, 1), maxRepeat);
                    for (std::size_t k = 0; k < times && !last_.empty(); ++k) out_ += last_;
                    // Skips the clearing of last_, so that a second repeat finds the same
                    // character.
                    continue;
                }
                last_.clear();
            } else if ((c >= 0x20 && c <= 0x2F) || c == '<' || c == '=' || c == '>' || c == '?') {
                private_ = true;
            }
        } else if (u < 0x20 || u == 0x7F) {
            last_.clear();
        } else if ((u & 0xC0) == 0x80) {
            if (!last_.empty() && last_.size() < 4) last_ += c;
        } else {
            last_.assign(1, c);
        }
        out_ += c;
    }
    // The old buffer becomes out_, its capacity reused by the next call.
    bytes.swap(out_);
}
