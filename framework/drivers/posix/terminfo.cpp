#include "drivers/posix/terminfo.h"

#include "drivers/posix/alt_key_prefix.h"

// Last: its capability macros must not meet any other header.
#include <term.h>

// term.h defines capability names as macros; none may leak past this point.
#undef columns
#undef lines

namespace {

std::string StringCap(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return StripPadding(s);
}

int NumberCap(const char* name) {
    const int n = tigetnum(name);
    return n < 0 ? 0 : n;
}

}  // namespace

std::string StripPadding(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
            const std::size_t end = s.find('>', i + 2);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// A name from the environment, fit to be shown on a terminal: bytes outside
// printable ASCII are written as \xNN, and a long name is cut.
static std::string Printable(const std::string& name) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : name.substr(0, 64)) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += char(c);
        } else {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    if (name.size() > 64) out += "...";
    return out;
}

bool LoadTerminfo(const std::string& term, int fd, TTerminfo& info, std::string& error) {
    int status = 0;
    if (setupterm(term.c_str(), fd, &status) != 0) {
        error = status == -1 ? "no terminfo database found" : "unknown terminal type '" + Printable(term) + "'";
        return false;
    }
    const bool canPosition = !StringCap("cup").empty() && !tigetflag("hc") && !tigetflag("gn");
    if (canPosition) {
        info.EnterCa = StringCap("smcup");
        info.ExitCa = StringCap("rmcup");
        info.HideCursor = StringCap("civis");
        info.ShowCursor = StringCap("cnorm");
        info.ResetAttrs = StringCap("sgr0");
        info.AutowrapOff = StringCap("rmam");
        info.AutowrapOn = StringCap("smam");
        info.Colors = NumberCap("colors");
        info.Columns = NumberCap("cols");
        info.Lines = NumberCap("lines");
        info.Repeat = !StringCap("rep").empty();
        info.Keys = KeyStringsFrom([](const char* name) { return StringCap(name); });
        info.Output = OutputCapsFrom([](const char* name) { return StringCap(name); }, info.Colors);
        info.XtermFamily = IsXtermFamily(term);
    }
    // The entry is copied out; ncurses keeps nothing of it.
    del_curterm(cur_term);
    if (!canPosition) {
        error = "terminal type '" + term + "' cannot position the cursor";
        return false;
    }
    return true;
}
