/*
 * Fills a TTerminalDescription from one of two sources: the compiled terminfo entry or the
 * built-in description. LoadTerminfo picks the source and wraps it in a string and a number
 * lookup; Describe then reads every capability through that pair, so both sources take the same
 * path. The type's name comes from the environment, so messages that quote it pass it through
 * Printable first.
 */
#include "drivers/posix/terminfo/terminal_description.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "drivers/posix/input/alt_key_prefix.h"
#include "drivers/posix/terminfo/builtin_terminal.h"
#include "drivers/posix/terminfo/cap_params.h"
#include "drivers/posix/terminfo/terminfo_entry.h"

namespace {

// A size the environment gives (LINES, COLUMNS) goes before the entry's, as
// with every terminfo program.
int SizeFromEnvironment(const char* name, int fromEntry) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fromEntry;
    char* end = nullptr;
    const long n = std::strtol(value, &end, 10);
    // The whole value must be a number: "80" counts, while "80x", "0" and "-5" fall back to the
    // entry's size. A number too big for long comes back from strtol as its limit, which the range
    // check also turns away.
    return *end == '\0' && n > 0 && n < 100000 ? int(n) : fromEntry;
}

}  // namespace

bool TTerminalDescription::Ansi() const { return IsAnsiCursorAddress(CursorAddress); }

std::string StripPadding(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
            const std::size_t end = s.find('>', i + 2);
            if (end != std::string::npos) {
                // The loop's own increment then steps past the '>', so "ab$<5>c" becomes "abc".
                // Without a closing '>' the '$' is ordinary text and is copied.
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
    // Unsigned, so that a byte above 0x7F stays a valid index after the shift; ESC (0x1B) gives
    // digits 1 and b, written \x1b. The backslash is escaped too, which keeps a literal "\x1b" in
    // the name distinguishable. The cut counts bytes of the name, so the escaped text can be
    // longer than 64.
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

namespace {

void Describe(const std::string& term, const TCapabilityLookup& stringCap,
              const std::function<int(const char*)>& numberCap, TTerminalDescription& info) {
    info.EnterCa = stringCap("smcup");
    info.ExitCa = stringCap("rmcup");
    info.HideCursor = stringCap("civis");
    info.ShowCursor = stringCap("cnorm");
    info.AutowrapOff = stringCap("rmam");
    info.AutowrapOn = stringCap("smam");
    info.CursorAddress = stringCap("cup");
    info.ColumnAddress = stringCap("hpa");
    info.Clear = stringCap("clear");
    info.Acsc = stringCap("acsc");
    info.EnterAcs = stringCap("smacs");
    info.ExitAcs = stringCap("rmacs");
    info.EnableAcs = stringCap("enacs");
    info.Reset = stringCap("sgr0");
    info.Bold = stringCap("bold");
    info.Underline = stringCap("smul");
    info.Reverse = stringCap("rev");
    info.Colors = numberCap("colors");
    info.Columns = SizeFromEnvironment("COLUMNS", numberCap("cols"));
    info.Lines = SizeFromEnvironment("LINES", numberCap("lines"));
    info.Keys = KeyStringsFrom(stringCap);
    info.XtermFamily = IsXtermFamily(term);
    // "linux-16color" matches, but a name that merely begins with "linux", without the hyphen,
    // does not.
    info.LinuxConsole = term == "linux" || term.starts_with("linux-");
}

}  // namespace

bool LoadTerminfo(const std::string& term, TTerminalDescription& info, std::string& error) {
    TTerminfoEntry entry;
    const TTerminfoEntry::TFound found = entry.Load(term);
    // Applies both when the type is unknown and when there is no database at all. Describe gets
    // the built-in name instead of term, so the family flags match the sequences really sent.
    if (found != TTerminfoEntry::TFound::Yes && MayUseBuiltinTerminal(term)) {
        Describe(
            std::string(kBuiltinTerminalName), BuiltinTerminalString,
            [](const char* name) { return std::max(BuiltinTerminalNumber(name), 0); }, info);
        info.MissingType = term;
        return true;
    }
    switch (found) {
    case TTerminfoEntry::TFound::Yes: break;
    case TTerminfoEntry::TFound::NoDatabase: error = "keine terminfo-Datenbank gefunden"; return false;
    case TTerminfoEntry::TFound::Unknown: error = "Terminaltyp '" + Printable(term) + "' ist unbekannt"; return false;
    }
    const auto stringCap = [&entry](const char* name) { return StripPadding(entry.String(name)); };
    const auto numberCap = [&entry](const char* name) { return std::max(entry.Number(name), 0); };
    // Checked before Describe runs, so a refused terminal leaves info untouched. The flags hc and
    // gn mark hardcopy terminals and generic types.
    if (stringCap("cup").empty() || entry.Flag("hc") || entry.Flag("gn")) {
        error = "Terminaltyp '" + Printable(term) + "' kann den Cursor nicht setzen";
        return false;
    }
    Describe(term, stringCap, numberCap, info);
    return true;
}

std::string MissingTypeNote(const TTerminalDescription& info) {
    if (info.MissingType.empty()) return {};
    return "Terminaltyp '" + Printable(info.MissingType) + "' ist hier unbekannt, dargestellt als " +
           std::string(kBuiltinTerminalName);
}
