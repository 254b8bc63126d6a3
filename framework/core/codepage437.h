// Code page 437, the character set of every text the framework draws, and its
// mapping to Unicode for drivers that output Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode glyph of a code page 437 byte. Bytes 0x00 to 0x1F and 0x7F map
// to their display glyphs (0x01 is a smiley, 0x1A an arrow), never to control
// characters, so that no text byte can act as a terminal control code.
char32_t Cp437ToUnicode(std::uint8_t c);

// Appends the UTF-8 form of a code page 437 byte.
void AppendUtf8(std::string& out, std::uint8_t c);

// Converts UTF-8 text to code page 437 character by character, as
// UnicodeToCp437 does; each byte that starts no whole UTF-8 character becomes
// '?'. Lets source code spell German texts readably ("Menü"_oem).
std::string Cp437FromUtf8(std::string_view utf8);

// The code page 437 byte for a Unicode character; an ASCII stand-in for the
// dashes and curly quotes it lacks ("-", "'", '"'), '?' for anything else.
std::uint8_t UnicodeToCp437(char32_t u);

inline std::string operator""_oem(const char* s, std::size_t n) { return Cp437FromUtf8(std::string_view(s, n)); }
