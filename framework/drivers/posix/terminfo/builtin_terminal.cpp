/*
 * Answers capability queries from constant data, for terminal types whose names mark them as
 * xterm-like. String capabilities come from a table searched by name, except the function keys,
 * whose sequences are computed from their number. A name that is not known gives an empty string
 * or -1, so a caller can tell a missing capability from a present one.
 */
#include "drivers/posix/terminfo/builtin_terminal.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

struct TCap {
    const char* Name;
    const char* Value;
};

// xterm's own strings (its 256-colour entry), as far as the driver uses them.
constexpr TCap kStrings[] = {
    {"cup", "\x1b[%i%p1%d;%p2%dH"},
    {"hpa", "\x1b[%i%p1%dG"},
    {"clear", "\x1b[H\x1b[2J"},
    {"smcup", "\x1b[?1049h\x1b[22;0;0t"},
    {"rmcup", "\x1b[?1049l\x1b[23;0;0t"},
    {"civis", "\x1b[?25l"},
    {"cnorm", "\x1b[?12l\x1b[?25h"},
    {"sgr0", "\x1b(B\x1b[m"},
    {"bold", "\x1b[1m"},
    {"smul", "\x1b[4m"},
    {"rev", "\x1b[7m"},
    {"rmam", "\x1b[?7l"},
    {"smam", "\x1b[?7h"},
    {"acsc", "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
    {"smacs", "\x1b(0"},
    {"rmacs", "\x1b(B"},
    {"kcuu1", "\x1bOA"},
    {"kcud1", "\x1bOB"},
    {"kcuf1", "\x1bOC"},
    {"kcub1", "\x1bOD"},
    {"khome", "\x1bOH"},
    {"kend", "\x1bOF"},
    {"kent", "\x1bOM"},
    {"kpp", "\x1b[5~"},
    {"knp", "\x1b[6~"},
    {"kich1", "\x1b[2~"},
    {"kdch1", "\x1b[3~"},
    {"kcbt", "\x1b[Z"},
    {"kbs", "\x7f"},
    {"kri", "\x1b[1;2A"},
    {"kind", "\x1b[1;2B"},
    {"kRIT", "\x1b[1;2C"},
    {"kLFT", "\x1b[1;2D"},
    {"kEND", "\x1b[1;2F"},
    {"kHOM", "\x1b[1;2H"},
    {"kIC", "\x1b[2;2~"},
    {"kDC", "\x1b[3;2~"},
    {"kPRV", "\x1b[5;2~"},
    {"kNXT", "\x1b[6;2~"},
    {"kUP3", "\x1b[1;3A"},
    {"kDN3", "\x1b[1;3B"},
    {"kRIT3", "\x1b[1;3C"},
    {"kLFT3", "\x1b[1;3D"},
    {"kUP5", "\x1b[1;5A"},
    {"kDN5", "\x1b[1;5B"},
    {"kRIT5", "\x1b[1;5C"},
    {"kLFT5", "\x1b[1;5D"},
    {"kEND5", "\x1b[1;5F"},
    {"kHOM5", "\x1b[1;5H"},
    {"kDC5", "\x1b[3;5~"},
    {"kPRV5", "\x1b[5;5~"},
    {"kNXT5", "\x1b[6;5~"},
};

// F1..F12 and their modified forms kf13..kf63: twelve keys a block, the
// blocks for Shift, Ctrl, Ctrl-Shift, Alt and Alt-Shift (xterm's modifier
// codes 2, 5, 6, 3, 4).
std::string FunctionKeyString(int n) {
    // Indexed by key - 4, since the first four keys end in a letter instead. The numbers have gaps
    // (no 16, no 22), so they cannot be computed from the key.
    static constexpr std::array<const char*, 8> kTildeCodes = {"15", "17", "18", "19", "20", "21", "23", "24"};
    static constexpr std::array<char, 5> kModifiers = {'2', '5', '6', '3', '4'};
    // The upper bound also keeps block - 1 inside the five modifiers: n = 63 gives block 5, key 2.
    if (n < 1 || n > 63) return {};
    // For n = 18 key is 5 and block is 1, which ends as ESC [17;2~.
    const int key = (n - 1) % 12;
    const int block = (n - 1) / 12;
    if (block == 0)
        return key < 4 ? std::string("\x1bO") + char('P' + key) : std::string("\x1b[") + kTildeCodes[key - 4] + "~";
    const char mod = kModifiers[block - 1];
    // With a modifier the first four keys change from the ESC O form to ESC [1; and the modifier:
    // n = 13 gives ESC [1;2P.
    if (key < 4) return std::string("\x1b[1;") + mod + char('P' + key);
    return std::string("\x1b[") + kTildeCodes[key - 4] + ";" + mod + "~";
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

bool MayUseBuiltinTerminal(std::string_view term) {
    static constexpr std::string_view kFamily[] = {"xterm",   "kitty",   "alacritty", "foot",
                                                   "wezterm", "ghostty", "contour"};
    // The name must end there or go on with a hyphen: "xterm-256color" matches, "xterms" does not.
    // The size is tested first, so the character after the name is read only if there is one.
    for (std::string_view name : kFamily)
        if (StartsWith(term, name) && (term.size() == name.size() || term[name.size()] == '-')) return true;
    return false;
}

std::string BuiltinTerminalString(const char* name) {
    // The tests run left to right and stop at the terminating zero, so short names are not read
    // past their end. "kf0" fails here and finds nothing in the table either.
    if (name[0] == 'k' && name[1] == 'f' && name[2] >= '1' && name[2] <= '9') {
        char* end = nullptr;
        const long n = std::strtol(name + 2, &end, 10);
        // Anything after the digits, as in "kf1x", makes the name unknown.
        return *end == '\0' ? FunctionKeyString(int(n)) : std::string();
    }
    for (const TCap& cap : kStrings)
        if (std::strcmp(cap.Name, name) == 0) return cap.Value;
    return {};
}

int BuiltinTerminalNumber(const char* name) {
    if (std::strcmp(name, "colors") == 0) return 256;
    if (std::strcmp(name, "cols") == 0) return 80;
    if (std::strcmp(name, "lines") == 0) return 24;
    return -1;
}
