/*
 * Fills a row of cells with characters and attributes, clipping at both ends so that a negative
 * indent or an overlong text is harmless. MoveChar, MoveStr and MoveCStr keep a cell's attribute
 * when given 0, while PutAttribute stores 0 like any other value.
 */
#include "core/draw_buffer.h"

#include <algorithm>

void TDrawBuffer::MoveChar(int indent, char c, std::uint8_t attr, int count) {
    // Cells cut off on the left still use up count: indent -2 with count 5 fills cells 0 to 2.
    int end = std::min(Width(), indent + count);
    for (int i = std::max(0, indent); i < end; ++i) {
        cells_[i].Char = std::uint8_t(c);
        if (attr != 0) cells_[i].Attr = attr;
    }
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, std::uint8_t attr) {
    int written = 0;
    for (char c : text) {
        int i = indent + written;
        if (i >= Width()) break;
        if (i >= 0) {
            cells_[i].Char = std::uint8_t(c);
            if (attr != 0) cells_[i].Attr = attr;
        }
        // Characters left of cell 0 count too: "abcd" at indent -2 stores c and d but returns 4.
        ++written;
    }
    return written;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view text, std::uint16_t attrs) {
    bool high = false;
    int written = 0;
    for (char c : text) {
        // A tilde switches the attribute and takes no column: "~F~ile" with 0x7470 gives F 0x74
        // and the rest 0x70.
        if (c == '~') {
            high = !high;
            continue;
        }
        int i = indent + written;
        if (i >= Width()) break;
        if (i >= 0) {
            cells_[i].Char = std::uint8_t(c);
            std::uint8_t attr = high ? std::uint8_t(attrs >> 8) : std::uint8_t(attrs & 0xFF);
            if (attr != 0) cells_[i].Attr = attr;
        }
        ++written;
    }
    return written;
}

void TDrawBuffer::PutAttribute(int indent, std::uint8_t attr, int count) {
    int end = std::min(Width(), indent + count);
    for (int i = std::max(0, indent); i < end; ++i) cells_[i].Attr = attr;
}

void TDrawBuffer::PutChar(int indent, char c) {
    if (indent >= 0 && indent < Width()) cells_[indent].Char = std::uint8_t(c);
}

int CStrLen(std::string_view text) {
    return int(std::count_if(text.begin(), text.end(), [](char c) { return c != '~'; }));
}
