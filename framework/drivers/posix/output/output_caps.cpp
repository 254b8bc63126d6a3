/*
 * Reads the terminal's output strings through the lookup and derives the encoder's options from
 * them. OutputCapsFrom only gathers the strings; OutputOptionsFor weighs them together with the
 * colour count and the character set.
 */
#include "drivers/posix/output/output_caps.h"

#include <memory>

#include "drivers/posix/terminfo/cap_params.h"

bool TOutputCaps::Ansi() const { return IsAnsiCursorAddress(CursorAddress); }

TOutputCaps OutputCapsFrom(const TCapabilityLookup& lookup, int colors) {
    TOutputCaps caps;
    caps.CursorAddress = lookup("cup");
    caps.ColumnAddress = lookup("hpa");
    caps.Clear = lookup("clear");
    caps.Acsc = lookup("acsc");
    caps.EnterAcs = lookup("smacs");
    caps.ExitAcs = lookup("rmacs");
    caps.EnableAcs = lookup("enacs");
    caps.Reset = lookup("sgr0");
    caps.Bold = lookup("bold");
    caps.Underline = lookup("smul");
    caps.Reverse = lookup("rev");
    caps.Colors = colors;
    return caps;
}

TOutputOptions OutputOptionsFor(const TOutputCaps& caps, TCharset charset) {
    TOutputOptions o;
    o.Colors16 = caps.Colors >= 16;
    // From 8 to 15 colours neither flag is set, and the encoder shows a bright foreground as bold.
    o.Mono = caps.Colors < 8;
    o.MonoAttributes = {caps.Reset, caps.Bold, caps.Underline, caps.Reverse};
    // UTF-8 has every glyph; elsewhere the alternate set is used where the
    // terminal can switch into it and out again.
    const bool alternate = charset != TCharset::Utf8 && !caps.EnterAcs.empty() && !caps.ExitAcs.empty();
    // Without an acsc string no glyph is marked as alternate, so the encoder is never asked to
    // enter a set it has no sequence for.
    o.Glyphs = std::make_shared<const TGlyphTable>(charset, alternate ? caps.Acsc : std::string());
    if (alternate) {
        o.EnterAlternate = caps.EnterAcs;
        o.ExitAlternate = caps.ExitAcs;
    }
    o.AnsiCursor = caps.Ansi();
    o.CursorAddress = caps.CursorAddress;
    // The encoder writes this sequence itself instead of filling in hpa, so only an exact match
    // will do.
    o.ColumnMove = caps.ColumnAddress == "\x1b[%i%p1%dG";
    if (!o.AnsiCursor) o.ClearScreen = caps.Clear;
    return o;
}

std::string CharsetTakeOver(const TOutputCaps& caps) { return caps.EnableAcs; }

std::string CharsetHandBack(const TOutputCaps& caps) { return caps.ExitAcs; }
