// Tells a terminal's answers from the user's keys in what arrives while a
// prompt waits for a key. Programs ask the terminal things just before they
// end (device attributes, the cursor position, its status, the window's
// size, colours through OSC, settings through DCS), and the answer comes
// after they ended: it must not count as the key the prompt waits for.
// Reports the terminal sends on its own (focus, mouse) are no keys either.
// Pure, so that every form can be tested from its bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class TAnswerFilter {
public:
    // Takes the next bytes; answers are dropped as they complete. True once
    // any byte so far belonged to a key.
    bool Feed(std::string_view bytes);
    // The rest of a begun sequence did not come in time: it counts as a key
    // (a lone Esc is the Esc key). Returns KeySeen().
    bool TimeOut();

    bool KeySeen() const { return keySeen_; }
    // A device attributes answer (CSI ? ... c) has come: the answer to the
    // question asked after everything a program asked, so every earlier
    // answer has come too (terminals answer in order).
    bool AttributesSeen() const { return attributesSeen_; }
    // A sequence has begun and not ended yet.
    bool HasPartial() const { return !partial_.empty(); }
    // The begun sequence is a control string (OSC, DCS ...), whose rest may
    // take longer than a key's.
    bool PartialIsString() const;

private:
    // Looks at the sequence starting at text[at] (an Esc); returns its length,
    // 0 when it is not complete yet, and sets answer (and attributes for a
    // device attributes answer).
    std::size_t Sequence(std::string_view text, std::size_t at, bool& answer, bool& attributes) const;

    std::string partial_;
    bool keySeen_ = false;
    bool attributesSeen_ = false;
};

// Whether a complete control sequence (CSI) is something the terminal sends
// on its own or in answer, never a key: params are its parameter bytes,
// intermediates its intermediate bytes, final its final byte.
bool IsTerminalAnswer(std::string_view params, std::string_view intermediates, char final);
