// Turns frames into the bytes that bring a terminal from the last frame sent
// to the new one: only changed cells, cursor moves only where they save bytes,
// colours only when they change. Every code page 437 byte goes out as the
// UTF-8 of its glyph, so no cell can send a control code. Pure: owns a copy of
// the last frame and what it knows of the terminal's cursor and colours.
#pragma once

#include <cstdint>
#include <string>

#include "core/geometry.h"
#include "core/screen_buffer.h"

struct TOutputOptions {
    // 16 colours with the bright codes 90-97 / 100-107; without them bright
    // foregrounds are drawn bold and bright backgrounds lose their brightness.
    bool Colors16 = true;
    // The terminal repeats the last character on "CSI n b" (terminfo rep).
    bool Repeat = false;
};

class TOutputEncoder {
public:
    explicit TOutputEncoder(TOutputOptions options = {}) : options_(options) {}

    // Appends the bytes for frame to out. screen is the terminal's size; cells
    // outside it are not sent. The terminal is assumed to have autowrap off,
    // so the last cell of a row can be written without scrolling.
    void Encode(const TScreenBuffer& frame, TPoint screen, std::string& out);
    // Forgets what the terminal shows: the next Encode sends every cell and
    // sets cursor and colours afresh.
    void Invalidate();

    const TOutputOptions& Options() const { return options_; }

private:
    void MoveTo(int x, int y, const TScreenCell* row, std::string& out);
    void SetAttr(std::uint8_t attr, std::string& out);

    TOutputOptions options_;
    TScreenBuffer last_;
    bool valid_ = false;
    int cursorX_ = -1;  // -1: unknown (also after the last column was written)
    int cursorY_ = -1;
    int attr_ = -1;  // -1: unknown
};

// The SGR sequence that switches the terminal from attribute from (-1:
// unknown, then everything is reset) to attribute to; empty when nothing
// visible changes.
std::string SgrFor(int from, std::uint8_t to, bool colors16);
