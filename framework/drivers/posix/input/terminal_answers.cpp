#include "drivers/posix/input/terminal_answers.h"

namespace {

constexpr char kEsc = '\x1b';
// A sequence longer than this is no answer: what has come counts as keys.
constexpr std::size_t kMaxSequence = 16 * 1024;

bool AllDigitsAndSemicolons(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == ';')) return false;
    return true;
}

std::size_t CountOf(std::string_view s, char c) {
    std::size_t n = 0;
    for (char x : s) n += x == c;
    return n;
}

// Esc ] (OSC), Esc P (DCS), Esc _ (APC), Esc ^ (PM), Esc X (SOS): strings
// that end with ST (Esc \), BEL, or are cut by CAN or SUB.
bool OpensString(char c) { return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X'; }

}  // namespace

bool IsTerminalAnswer(std::string_view params, std::string_view intermediates, char final) {
    const char lead = params.empty() ? 0 : params[0];
    switch (final) {
    case 'c':  // primary, secondary, tertiary device attributes
        return lead == '?' || lead == '>' || lead == '=';
    case 'R':  // cursor position, also in DEC's form with the page
        if (lead == '?') params.remove_prefix(1);
        return intermediates.empty() && AllDigitsAndSemicolons(params) && CountOf(params, ';') >= 1;
    case 'n':  // device status, also DEC's private reports
        if (lead == '?') params.remove_prefix(1);
        return intermediates.empty() && AllDigitsAndSemicolons(params);
    case 't':  // window state, position and size reports
        return intermediates.empty() && AllDigitsAndSemicolons(params);
    case 'y':  // mode reports (DECRPM)
        return intermediates == "$";
    case 'u':  // keyboard protocol flags (a key in that protocol has no '?')
        return lead == '?';
    case 'I':
    case 'O':  // focus in and out
        return params.empty() && intermediates.empty();
    case 'M':
    case 'm':  // mouse reports: SGR, and urxvt's three numbers
        if (lead == '<') return true;
        return final == 'M' && intermediates.empty() && AllDigitsAndSemicolons(params) && CountOf(params, ';') == 2;
    default: return false;
    }
}

std::size_t TAnswerFilter::Sequence(std::string_view text, std::size_t at, bool& answer, bool& attributes) const {
    answer = attributes = false;
    const std::size_t n = text.size();
    if (at + 1 >= n) return 0;
    const char kind = text[at + 1];
    if (kind == '[') {
        std::size_t i = at + 2;
        const std::size_t paramsAt = i;
        while (i < n && text[i] >= 0x30 && text[i] <= 0x3F) ++i;
        const std::size_t interAt = i;
        while (i < n && text[i] >= 0x20 && text[i] <= 0x2F) ++i;
        if (i >= n) return 0;
        const char final = text[i];
        if (final < 0x40 || final > 0x7E) return i - at;  // broken off: the bytes so far are keys
        const std::string_view params = text.substr(paramsAt, interAt - paramsAt);
        const std::string_view inter = text.substr(interAt, i - interAt);
        if (final == 'M' && params.empty() && inter.empty()) {
            // An X10 mouse report: three raw bytes follow.
            if (i + 3 >= n) return 0;
            answer = true;
            return i + 4 - at;
        }
        answer = IsTerminalAnswer(params, inter, final);
        attributes = final == 'c' && params.starts_with('?') && inter.empty();
        return i + 1 - at;
    }
    if (OpensString(kind)) {
        for (std::size_t i = at + 2; i < n; ++i) {
            const char c = text[i];
            if (c == '\a' || c == '\x18' || c == '\x1a') {
                answer = true;
                return i + 1 - at;
            }
            if (c == kEsc) {
                if (i + 1 >= n) return 0;
                answer = true;
                // ST ends it; another Esc cuts it off and starts anew.
                return text[i + 1] == '\\' ? i + 2 - at : i - at;
            }
        }
        return 0;
    }
    if (kind == 'O') return at + 2 < n ? 3 : 0;  // a key in its SS3 form
    return 2;                                    // Alt with a key, or Esc and a key
}

bool TAnswerFilter::Feed(std::string_view bytes) {
    partial_.append(bytes);
    const std::string_view text = partial_;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != kEsc) {
            keySeen_ = true;
            ++i;
            continue;
        }
        bool answer = false, attributes = false;
        const std::size_t length = Sequence(text, i, answer, attributes);
        if (length == 0) break;
        if (!answer) keySeen_ = true;
        if (attributes) attributesSeen_ = true;
        i += length;
    }
    partial_.erase(0, i);
    if (partial_.size() > kMaxSequence) {
        keySeen_ = true;
        partial_.clear();
    }
    return keySeen_;
}

bool TAnswerFilter::TimeOut() {
    if (!partial_.empty()) keySeen_ = true;
    partial_.clear();
    return keySeen_;
}

bool TAnswerFilter::PartialIsString() const { return partial_.size() >= 2 && OpensString(partial_[1]); }
