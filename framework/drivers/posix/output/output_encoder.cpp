#include "drivers/posix/output/output_encoder.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "drivers/posix/terminfo/cap_params.h"

namespace {

// PC colour numbers (blue 1, green 2, red 4) in ANSI order (red 1, blue 4).
constexpr std::uint8_t kAnsiColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kMaxGapRewrite = 8;  // cells; beyond that a cursor move is always shorter

void AppendNumber(std::string& out, int n) {
    char buf[12];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    (void)ec;
    out.append(buf, end);
}

int Digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : n < 10000 ? 4 : 5; }

const std::shared_ptr<const TGlyphTable>& Utf8Glyphs() {
    static const auto table = std::make_shared<const TGlyphTable>(TCharset::Utf8);
    return table;
}

void AppendSgr(std::string& out, int from, std::uint8_t to, bool colors16) {
    const int fg = to & 0x0F, bg = to >> 4;
    int codes[4];
    int count = 0;
    if (from < 0) codes[count++] = 0;
    if (colors16) {
        const int oldFg = from & 0x0F, oldBg = (from >> 4) & 0x0F;
        if (from < 0 || fg != oldFg) codes[count++] = (fg & 8 ? 90 : 30) + kAnsiColor[fg & 7];
        if (from < 0 || bg != oldBg) codes[count++] = (bg & 8 ? 100 : 40) + kAnsiColor[bg & 7];
    } else {
        // Eight colours: a bright foreground is the bold one; a bright
        // background cannot be shown and falls back to its normal colour.
        const bool bold = fg & 8, oldBold = from >= 0 && (from & 8);
        if (from < 0 ? bold : bold != oldBold) codes[count++] = bold ? 1 : 22;
        if (from < 0 || (fg & 7) != (from & 7)) codes[count++] = 30 + kAnsiColor[fg & 7];
        if (from < 0 || (bg & 7) != ((from >> 4) & 7)) codes[count++] = 40 + kAnsiColor[bg & 7];
    }
    if (count == 0) return;
    out += "\x1b[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ';';
        AppendNumber(out, codes[i]);
    }
    out += 'm';
}

}  // namespace

TOutputEncoder::TOutputEncoder(TOutputOptions options)
    : options_(std::move(options)), glyphs_(options_.Glyphs ? options_.Glyphs : Utf8Glyphs()) {
    ForgetCharset();
}

// Without the alternate set in use the terminal is always in the normal one.
void TOutputEncoder::ForgetCharset() { alternate_ = options_.EnterAlternate.empty() ? 0 : -1; }

void TOutputEncoder::Invalidate() {
    shown_.Invalidate();
    cursorX_ = cursorY_ = -1;
    attr_ = -1;
    ForgetCharset();
}

void TOutputEncoder::SetAttr(std::uint8_t attr, std::string& out) {
    if (attr_ == attr) return;
    if (options_.Mono) return SetMonoAttr(attr, out);
    AppendSgr(out, attr_, attr, options_.Colors16);
    attr_ = attr;
}

namespace {

// How a PC attribute looks on a monochrome screen: bright is bold, any
// background is reverse, blue on black is underlined.
int MonoLook(std::uint8_t attr) {
    const int fg = attr & 7, bg = (attr >> 4) & 7;
    return (attr & 8 ? 1 : 0) | (bg != 0 ? 2 : 0) | (fg == 1 && bg == 0 ? 4 : 0);
}

}  // namespace

void TOutputEncoder::SetMonoAttr(std::uint8_t attr, std::string& out) {
    const int look = MonoLook(attr);
    const bool same = attr_ >= 0 && MonoLook(std::uint8_t(attr_)) == look;
    attr_ = attr;
    if (same) return;
    const TMonoAttributes& a = options_.MonoAttributes;
    out += a.Reset;
    if (look & 1) out += a.Bold;
    if (look & 4) out += a.Underline;
    if (look & 2) out += a.Reverse;
    // A reset may also leave the alternate character set (vt100's sgr0 does).
    if (options_.ExitAlternate.empty() || a.Reset.find(options_.ExitAlternate) == std::string::npos) ForgetCharset();
    else alternate_ = 0;
}

void TOutputEncoder::PutGlyph(std::uint8_t c, std::string& out) {
    const TGlyph& g = (*glyphs_)[c];
    const int wanted = g.Alternate ? 1 : 0;
    if (wanted != alternate_) {
        out += g.Alternate ? options_.EnterAlternate : options_.ExitAlternate;
        alternate_ = wanted;
    }
    out.append(g.Bytes.data(), g.Length);
}

// Puts the cursor on (x, y) by the shortest of: nothing, rewriting the few
// unchanged cells in between, CR, CR and cursor down, cursor forward, column
// or full position. row is the new frame's row y. No move is a line feed: on
// the last row of a terminal smaller than the frame (a resize on its way) it
// would scroll the whole screen, where every other move stops at the edge.
void TOutputEncoder::MoveTo(int x, int y, const TScreenCell* row, std::string& out) {
    if (cursorY_ == y && cursorX_ == x) return;
    enum class TMove { Position, Column, Return, Forward, Rewrite, NextLine };
    TMove best = TMove::Position;
    const bool ansi = options_.AnsiCursor;
    const std::string address = ansi ? std::string() : FillParams(options_.CursorAddress, y, x);
    int cost = !ansi                ? int(address.size())
               : (y == 0 && x == 0) ? 3
               : x == 0             ? 3 + Digits(y + 1)
               : y == 0             ? 4 + Digits(x + 1)
                                    : 4 + Digits(y + 1) + Digits(x + 1);
    auto consider = [&](TMove move, int c) {
        if (c < cost) {
            cost = c;
            best = move;
        }
    };
    if (cursorY_ == y) {
        if (x == 0) consider(TMove::Return, 1);
        else if (ansi && options_.ColumnMove) consider(TMove::Column, 3 + Digits(x + 1));
        if (cursorX_ >= 0 && x > cursorX_) {
            const int n = x - cursorX_;
            if (ansi) consider(TMove::Forward, n == 1 ? 3 : 3 + Digits(n));
            if (n <= kMaxGapRewrite && alternate_ >= 0) {
                // Rewriting needs the cells in the attribute and character
                // set the terminal is in.
                int bytes = 0;
                bool same = true;
                for (int i = cursorX_; i < x && same; ++i) {
                    const TGlyph& g = (*glyphs_)[row[i].Char];
                    same = row[i].Attr == attr_ && int(g.Alternate) == alternate_;
                    bytes += g.Length;
                }
                if (same) consider(TMove::Rewrite, bytes);
            }
        }
    } else if (ansi && cursorY_ >= 0 && y == cursorY_ + 1) {
        consider(TMove::NextLine, 4 + (x == 0 ? 0 : x == 1 ? 3 : 3 + Digits(x)));
    }

    switch (best) {
    case TMove::Position:
        if (!ansi) {
            out += address;
            break;
        }
        out += "\x1b[";
        if (y > 0) AppendNumber(out, y + 1);
        if (x > 0) {
            out += ';';
            AppendNumber(out, x + 1);
        }
        out += 'H';
        break;
    case TMove::Column:
        out += "\x1b[";
        AppendNumber(out, x + 1);
        out += 'G';
        break;
    case TMove::Return: out += '\r'; break;
    case TMove::Forward:
        out += "\x1b[";
        if (x - cursorX_ > 1) AppendNumber(out, x - cursorX_);
        out += 'C';
        break;
    case TMove::Rewrite:
        for (int i = cursorX_; i < x; ++i) {
            const TGlyph& g = (*glyphs_)[row[i].Char];
            out.append(g.Bytes.data(), g.Length);
        }
        break;
    case TMove::NextLine:
        out += "\r\x1b[B";
        if (x > 0) {
            out += "\x1b[";
            if (x > 1) AppendNumber(out, x);
            out += 'C';
        }
        break;
    }
    cursorX_ = x;
    cursorY_ = y;
}

void TOutputEncoder::Encode(const TScreenBuffer& frame, TPoint screen, std::string& out) {
    const int w = std::min(frame.Width(), screen.X);
    const int h = std::min(frame.Height(), screen.Y);
    const bool full = shown_.AllStale(frame);
    // Between frames the cursor is where this encoder left it only as long as
    // nothing else wrote to the terminal or moved it (a process a tool left
    // behind, a terminal that scrolled as it shrank): every frame starts from
    // an absolute position, so that the clock's next tick lands on row 0
    // whatever happened since the last one.
    cursorX_ = cursorY_ = -1;
    if (full && (frame.Width() < screen.X || frame.Height() < screen.Y)) {
        // The part that no cell covers is cleared.
        if (options_.ClearScreen.empty()) {
            out += "\x1b[0m\x1b[2J";
        } else {
            out += options_.ClearScreen;
        }
        attr_ = -1;
    }
    for (int y = 0; y < h; ++y) {
        int x, lastChanged;
        if (!shown_.ChangedSpan(frame, y, w, x, lastChanged)) continue;
        // A whole frame puts every row in its place by its absolute position:
        // it repairs a screen that something else wrote to or scrolled.
        if (full) cursorX_ = cursorY_ = -1;
        const TScreenCell* row = frame.Row(y);
        const TScreenCell* old = full ? nullptr : shown_.ShownRow(y);
        while (x <= lastChanged) {
            if (old && row[x] == old[x]) {
                ++x;
                continue;
            }
            MoveTo(x, y, row, out);
            SetAttr(row[x].Attr, out);
            PutGlyph(row[x].Char, out);
            int last = x;  // the last cell written
            if (options_.Repeat) {
                // A run of equal cells, as far as the last one that changed.
                int end = x + 1;
                for (int i = x + 1; i < w && row[i] == row[x]; ++i)
                    if (!old || row[i] != old[i]) end = i + 1;
                const int k = end - x - 1;
                if (k > 0 && 3 + Digits(k) < k * (*glyphs_)[row[x].Char].Length) {
                    out += "\x1b[";
                    AppendNumber(out, k);
                    out += 'b';
                    last = x + k;
                }
            }
            cursorX_ = last + 1 < screen.X ? last + 1 : -1;  // the last column pins the cursor
            cursorY_ = y;
            x = last + 1;
        }
    }
    shown_.Written(frame);
}
