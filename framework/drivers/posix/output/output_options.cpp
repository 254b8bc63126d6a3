/*
 * Maps a terminal's colour count and capability strings onto encoder settings, choosing colour
 * mode, alternate glyphs and cursor moves independently.
 */
#include "drivers/posix/output/output_options.h"

#include <memory>

TOutputOptions OutputOptionsFor(const TTerminalDescription& caps, TCharset charset) {
    TOutputOptions o;
    // With 8 to 15 colours both flags are false: colours, but no bright codes.
    o.Colors16 = caps.Colors >= 16;
    o.Mono = caps.Colors < 8;
    o.MonoAttributes = {caps.Reset, caps.Bold, caps.Underline, caps.Reverse};
    // UTF-8 has every glyph; elsewhere the alternate set is used where the
    // terminal can switch into it and out again.
    const bool alternate = charset != TCharset::Utf8 && !caps.EnterAcs.empty() && !caps.ExitAcs.empty();
    // Without the alternate set the map is empty, matching the switch strings left empty below.
    o.Glyphs = std::make_shared<const TGlyphTable>(charset, alternate ? caps.Acsc : std::string(), caps.LinuxConsole);
    if (alternate) {
        o.EnterAlternate = caps.EnterAcs;
        o.ExitAlternate = caps.ExitAcs;
    }
    o.AnsiCursor = caps.Ansi();
    o.CursorAddress = caps.CursorAddress;
    // An exact match: any other column sequence turns the move off.
    o.ColumnMove = caps.ColumnAddress == "\x1b[%i%p1%dG";
    if (!o.AnsiCursor) o.ClearScreen = caps.Clear;
    return o;
}

std::string CharsetTakeOver(const TTerminalDescription& caps) { return caps.EnableAcs; }

std::string CharsetHandBack(const TTerminalDescription& caps) { return caps.ExitAcs; }
