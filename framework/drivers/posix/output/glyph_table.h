// How each code page 437 byte reaches a terminal in the character set of the
// user's locale: UTF-8 as it is; in a Latin-1 locale the characters Latin-1
// has; elsewhere (the C locale) ASCII. Line and block characters that the
// chosen set lacks come from the terminal's alternate character set where its
// terminfo entry offers them (acsc), the rest as the nearest ASCII
// character. Outside UTF-8 every cell is one byte. Pure, so that every
// terminal's table can be tested.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class TCharset : std::uint8_t { Utf8, Latin1, Ascii };

// The character set a locale's codeset name (nl_langinfo(CODESET)) stands
// for: "UTF-8" and its spellings, the ISO 8859-1 and -15 names, else ASCII.
TCharset CharsetFromCodeset(std::string_view codeset);

struct TGlyph {
    std::array<char, 3> Bytes{};
    std::uint8_t Length = 1;
    bool Alternate = false;  // Bytes are sent inside the alternate character set
    char Plain = '?';        // the glyph where the alternate set is not to be used
};

class TGlyphTable {
public:
    // A table for charset; acsc is the terminfo string of line-drawing pairs
    // (empty: the terminal has no alternate character set). consoleFonts:
    // the terminal is the Linux console, whose standard fonts lack some of
    // the glyphs (LinuxConsoleStandIn).
    TGlyphTable(TCharset charset = TCharset::Utf8, std::string_view acsc = {}, bool consoleFonts = false);

    const TGlyph& operator[](std::uint8_t c) const { return glyphs_[c]; }
    // Appends a byte's glyph in the normal character set (console text).
    void AppendPlain(std::string& out, std::uint8_t c) const;

private:
    std::array<TGlyph, 256> glyphs_;
};

// What the Linux console shows for a code page 437 byte: its standard fonts
// (Lat15, Uni2) have the frames, the shades and the small square, but not the
// half blocks of the shadows, the dark shade or the up-down arrow; those get
// a glyph near them that the fonts have. Every other byte is itself.
std::uint8_t LinuxConsoleStandIn(std::uint8_t c);

// The nearest ASCII character for a code page 437 byte: itself for printable
// ASCII, a letter without its accent, '-', '|' and '+' for lines, '?' where
// nothing is near.
char NearestAscii(std::uint8_t c);
