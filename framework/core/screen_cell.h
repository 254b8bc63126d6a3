// One character cell of the screen: a code page 437 byte and a PC text
// attribute (background colour in the high nibble, foreground in the low one).
#pragma once

#include <cstdint>

struct TScreenCell {
    std::uint8_t Char = ' ';
    std::uint8_t Attr = 0x07;

    friend bool operator==(const TScreenCell&, const TScreenCell&) = default;
};
