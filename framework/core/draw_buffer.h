// A row of cells that a view fills before it writes it with WriteLine or
// WriteBuf. Writes past the end of the buffer are dropped.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/screen_cell.h"

class TDrawBuffer {
public:
    explicit TDrawBuffer(int width = 0) : cells_(width > 0 ? width : 0) {}

    // Fills count cells from indent with c; an attribute of 0 keeps the cell's.
    void MoveChar(int indent, char c, std::uint8_t attr, int count);
    // Copies text from indent; an attribute of 0 keeps each cell's attribute.
    // Returns the number of cells written.
    int MoveStr(int indent, std::string_view text, std::uint8_t attr);
    // Copies text with its "~" characters removed: the text between a pair of
    // tildes gets the high byte of attrs, the rest the low byte.
    // Returns the number of cells written.
    int MoveCStr(int indent, std::string_view text, std::uint16_t attrs);
    // Sets the attribute of count cells from indent.
    void PutAttribute(int indent, std::uint8_t attr, int count = 1);
    void PutChar(int indent, char c);

    int Width() const { return int(cells_.size()); }
    const TScreenCell* Data() const { return cells_.data(); }
    TScreenCell& operator[](int i) { return cells_[i]; }
    const TScreenCell& operator[](int i) const { return cells_[i]; }

private:
    std::vector<TScreenCell> cells_;
};

// The number of cells a text with tilde markers takes on screen.
int CStrLen(std::string_view text);
