// Turns frames into the bytes that bring a terminal from the last frame sent
// to the new one: only changed cells, each frame from an absolute position and
// within it cursor moves only where they save bytes, colours only when they
// change. Every code page 437 byte goes out as its
// glyph in the terminal's character set (glyph_table.h), so no cell can send
// a control code. Pure: owns a copy of the last frame and what it knows of
// the terminal's cursor, colours and character set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry.h"
#include "core/screen_buffer.h"
#include "drivers/frame_diff.h"
#include "drivers/posix/output/glyph_table.h"

// The attribute strings of a terminal without colours (terminfo sgr0, bold,
// smul, rev); an empty one is not shown.
struct TMonoAttributes {
    std::string Reset = "\x1b[m", Bold = "\x1b[1m", Underline = "\x1b[4m", Reverse = "\x1b[7m";
};

struct TOutputOptions {
    // 16 colours with the bright codes 90-97 / 100-107; without them bright
    // foregrounds are drawn bold and bright backgrounds lose their brightness.
    bool Colors16 = true;
    // The terminal repeats the last character on "CSI n b" (terminfo rep).
    bool Repeat = false;
    // No colours at all: the monochrome attributes of the PC (bright, the
    // reverse 0x70 and the underline 0x01) as bold, reverse and underline.
    bool Mono = false;
    TMonoAttributes MonoAttributes{};
    // The glyphs; nullptr: UTF-8.
    std::shared_ptr<const TGlyphTable> Glyphs{};
    // Into and out of the alternate character set (smacs, rmacs).
    std::string EnterAlternate{}, ExitAlternate{};
    // The cursor moves of ANSI terminals (CSI H, CSI C); otherwise only the
    // terminal's own CursorAddress (terminfo cup), CR and LF.
    bool AnsiCursor = true;
    std::string CursorAddress{};
    // The terminal takes CSI n G for a column (terminfo hpa).
    bool ColumnMove = true;
    // Clears the screen where the ANSI form is not known; the cursor may be
    // anywhere after it.
    std::string ClearScreen{};
};

class TOutputEncoder {
public:
    explicit TOutputEncoder(TOutputOptions options = {});

    // Appends the bytes for frame to out. screen is the terminal's size; cells
    // outside it are not sent. The terminal is assumed to have autowrap off,
    // so the last cell of a row can be written without scrolling.
    void Encode(const TScreenBuffer& frame, TPoint screen, std::string& out);
    // Forgets what the terminal shows: the next Encode sends every cell, each
    // row from its absolute position, and sets cursor and colours afresh.
    void Invalidate();

    const TOutputOptions& Options() const { return options_; }
    const TGlyphTable& Glyphs() const { return *glyphs_; }

private:
    void MoveTo(int x, int y, const TScreenCell* row, std::string& out);
    void SetAttr(std::uint8_t attr, std::string& out);
    void SetMonoAttr(std::uint8_t attr, std::string& out);
    // Appends a cell's glyph, switching the character set where it must.
    void PutGlyph(std::uint8_t c, std::string& out);
    void ForgetCharset();

    TOutputOptions options_;
    std::shared_ptr<const TGlyphTable> glyphs_;
    TFrameDiff shown_;
    int cursorX_ = -1;  // -1: unknown (also after the last column was written)
    int cursorY_ = -1;
    int attr_ = -1;       // -1: unknown
    int alternate_ = -1;  // the alternate character set is on (1), off (0), unknown (-1)
};
