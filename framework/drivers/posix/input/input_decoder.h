// Decodes the bytes a terminal sends into key and mouse events. The text of a
// bracketed paste comes out as character keys marked kbPasted. Pure: bytes
// go in through Feed, events come out through Next, and the only notion of
// time is TimeOut, which the driver calls when the Esc delay has passed with
// an unfinished sequence waiting. Owns the bytes of that unfinished sequence
// (bounded) and the mouse buttons held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "drivers/posix/input/terminfo_keys.h"
#include "drivers/posix/output/glyph_table.h"

class TInputDecoder {
public:
    // keyStrings: the terminal's own key sequences (terminfo); they are tried
    // before the built-in xterm, VT220, rxvt and linux-console forms.
    // charset: the locale's, in which the terminal sends typed characters
    // (in UTF-8 and ASCII locales a byte outside UTF-8 is read as a
    // character with the meta bit, Alt; in Latin-1 every byte from 0xA0 on
    // is a character of its own, and Alt comes only as an Esc prefix).
    explicit TInputDecoder(std::vector<TKeyString> keyStrings = {}, TCharset charset = TCharset::Utf8);

    // Decodes as much of the bytes as can be decoded; the start of a sequence
    // that may go on is kept until more bytes or TimeOut arrive.
    void Feed(std::string_view bytes);
    // The Esc delay ran out: what is waiting is decoded as it stands (a lone
    // Esc is the Esc key, ESC x is Alt-X, a cut-off sequence is dropped).
    void TimeOut();
    // True while an unfinished sequence waits for more bytes or TimeOut.
    bool HasPartial() const { return !pending_.empty() || skip_ != TSkip::None; }

    // Takes the next decoded event; false when none is waiting.
    bool Next(TEvent& event);
    bool HasEvents() const { return !events_.empty(); }
    // Forgets everything waiting: bytes, events and mouse buttons held (an
    // awaited cursor report stays awaited).
    void Reset();

    // The program asked where the cursor stands (CSI 6 n, then CSI c as a
    // fence): until the answer comes, the first "CSI row ; column R" is that
    // answer and no key (it reads like F3 with modifiers); a reply to the
    // fence without one before it means the terminal does not answer.
    void ExpectCursorReport() { cursorReportAwaited_ = true; }
    void StopExpectingCursorReport() { cursorReportAwaited_ = false; }
    bool CursorReportAwaited() const { return cursorReportAwaited_; }
    // The column of the answer, 1 for the leftmost; 0 until one came.
    int CursorReportColumn() const { return cursorReportColumn_; }

    // Longest unfinished sequence kept; a longer one is skipped to its end
    // without being stored.
    static constexpr std::size_t kMaxSequence = 256;
    // Characters of one bracketed paste that are handed on; the rest is
    // dropped (an input line holds 255).
    static constexpr std::size_t kMaxPasted = 1024;

private:
    struct TStep {
        std::size_t consumed = 0;  // bytes used (0 with incomplete)
        bool incomplete = false;   // needs more bytes to decide
    };
    enum class TSkip : std::uint8_t { None, Csi, String };

    void Decode(bool final);
    std::size_t Skip(std::string_view bytes);
    TStep DecodeAt(std::size_t p, bool final);
    TStep DecodeEscape(std::size_t p, bool final, std::uint8_t mods);
    TStep DecodeChar(std::size_t p, bool final, std::uint8_t mods);
    TStep MatchKeyString(std::size_t p, bool final, std::uint8_t mods);
    TStep DecodeCsi(std::size_t p, bool final, std::uint8_t mods);
    TStep DecodeSs3(std::size_t p, bool final, std::uint8_t mods);
    TStep DecodeString(std::size_t p, bool final, std::uint8_t mods);
    TStep DecodeX10Mouse(std::size_t p, bool final);
    TStep DecodePasted(std::size_t p, bool final);
    void CsiKey(char privateMark, const std::vector<int>& params, char final, std::uint8_t mods);
    void MouseReport(int code, int x, int y, bool release);
    void Push(const TEvent& event);

    std::vector<TKeyString> keys_;
    TCharset charset_;
    std::size_t longestKey_ = 0;
    std::string pending_;
    std::deque<TEvent> events_;
    std::uint8_t buttons_ = 0;
    TSkip skip_ = TSkip::None;
    bool skipSawEsc_ = false;
    bool paste_ = false;       // between "CSI 200 ~" and "CSI 201 ~"
    bool pasteBreak_ = false;  // a line break waits to become a blank
    std::size_t pasted_ = 0;
    bool cursorReportAwaited_ = false;
    int cursorReportColumn_ = 0;
};
