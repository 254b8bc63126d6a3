#include "drivers/posix/input/input_decoder.h"

#include <algorithm>

#include "core/codepage437.h"

namespace {

constexpr char kEsc = '\x1b';
constexpr int kMaxParamValue = 65535;
constexpr std::size_t kMaxParams = 16;
constexpr std::size_t kMaxSs3Params = 8;

bool IsFinal(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool IsDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }

// A parameter of a control sequence; missing ones (empty or absent) read as def.
int Param(const std::vector<int>& params, std::size_t i, int def) {
    return i < params.size() && params[i] >= 0 ? params[i] : def;
}

// "ESC [ digits ; digits R", or the start of it.
bool LooksLikeCursorReport(std::string_view s) {
    if (s.size() < 2 || s[1] != '[') return false;
    int field = 0;
    for (std::size_t i = 2; i < s.size(); ++i) {
        if (IsDigit(std::uint8_t(s[i]))) continue;
        if (s[i] == ';' && field == 0) {
            field = 1;
            continue;
        }
        return s[i] == 'R' && field == 1;
    }
    return true;
}

}  // namespace

TInputDecoder::TInputDecoder(std::vector<TKeyString> keyStrings, TCharset charset)
    : keys_(std::move(keyStrings)), charset_(charset) {
    for (const auto& k : keys_) longestKey_ = std::max(longestKey_, k.Sequence.size());
}

void TInputDecoder::Feed(std::string_view bytes) {
    bytes.remove_prefix(Skip(bytes));
    pending_.append(bytes);
    Decode(false);
}

void TInputDecoder::TimeOut() {
    skip_ = TSkip::None;
    skipSawEsc_ = false;
    Decode(true);
    // A paste whose end never came must not swallow the keys that follow.
    paste_ = pasteBreak_ = false;
}

bool TInputDecoder::Next(TEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void TInputDecoder::Reset() {
    pending_.clear();
    events_.clear();
    buttons_ = 0;
    skip_ = TSkip::None;
    skipSawEsc_ = false;
    paste_ = pasteBreak_ = false;
}

void TInputDecoder::Push(const TEvent& event) {
    if (event.What == evNothing) return;
    if (!paste_) {
        events_.push_back(event);
        return;
    }
    // Pasted text: characters only, marked as pasted, a line break between
    // two of them as one blank, and no more than an input line could use.
    if (event.What != evKeyDown || (event.KeyDown.ControlKeyState & (kbAltDown | kbCtrlDown)) ||
        event.KeyDown.CharCode() < 0x20 || pasted_ >= kMaxPasted)
        return;
    auto pasted = [&](TEvent e) {
        e.KeyDown.ControlKeyState |= kbPasted;
        events_.push_back(e);
        ++pasted_;
    };
    if (pasteBreak_) {
        pasteBreak_ = false;
        pasted(GlyphKeyEvent(' ', 0));
        if (pasted_ >= kMaxPasted) return;
    }
    pasted(event);
}

// Inside a bracketed paste: text up to the closing "CSI 201 ~".
TInputDecoder::TStep TInputDecoder::DecodePasted(std::size_t p, bool final) {
    static constexpr std::string_view kPasteEnd = "\x1b[201~";
    const std::string_view rest = std::string_view(pending_).substr(p);
    const auto b = std::uint8_t(rest[0]);
    if (b == kEsc) {
        if (rest.starts_with(kPasteEnd)) {
            paste_ = pasteBreak_ = false;
            return {kPasteEnd.size()};
        }
        if (!final && kPasteEnd.starts_with(rest)) return {0, true};
        return {1};  // an Esc inside pasted text is no key
    }
    if (b == '\r' || b == '\n') {
        pasteBreak_ = pasted_ > 0;
        return {1};
    }
    if (b == '\t') {
        Push(GlyphKeyEvent(' ', 0));
        return {1};
    }
    if (b < 0x20 || b == 0x7F) return {1};
    return DecodeChar(p, final, 0);
}

// Passes over the rest of an over-long sequence without storing it.
std::size_t TInputDecoder::Skip(std::string_view bytes) {
    std::size_t i = 0;
    while (skip_ != TSkip::None && i < bytes.size()) {
        const auto b = std::uint8_t(bytes[i]);
        if (skip_ == TSkip::Csi) {
            if (IsFinal(b)) {
                skip_ = TSkip::None;
                ++i;
                break;
            }
            if (b < 0x20 || b >= 0x7F) {
                skip_ = TSkip::None;
                break;
            }
            ++i;
            continue;
        }
        if (skipSawEsc_) {
            skipSawEsc_ = false;
            skip_ = TSkip::None;
            if (b == '\\') ++i;
            else pending_ += kEsc;  // that Esc begins the next sequence
            break;
        }
        ++i;
        if (b == 0x07 || b == 0x18 || b == 0x1A) skip_ = TSkip::None;
        else if (b == 0x1B) skipSawEsc_ = true;
    }
    return i;
}

void TInputDecoder::Decode(bool final) {
    std::size_t p = 0;
    while (p < pending_.size()) {
        const TStep step = DecodeAt(p, final);
        if (step.incomplete) break;
        p += step.consumed;
    }
    pending_.erase(0, p);
}

TInputDecoder::TStep TInputDecoder::DecodeAt(std::size_t p, bool final) {
    if (paste_) return DecodePasted(p, final);
    const std::size_t n = pending_.size();
    if (pending_[p] != kEsc) return DecodeChar(p, final, 0);
    if (p + 1 == n) {
        if (!final) return {0, true};
        Push(NamedKeyEvent(TTermKey::Esc, 0));
        return {1};
    }
    if (pending_[p + 1] == kEsc) {
        // Esc before a sequence is Alt with that key (rxvt and others);
        // two Escs alone are Alt-Esc.
        if (p + 2 == n && !final) return {0, true};
        if (p + 2 < n && (pending_[p + 2] == '[' || pending_[p + 2] == 'O')) {
            const TStep step = DecodeEscape(p + 1, final, tmAlt);
            if (step.incomplete) return step;
            return {step.consumed + 1};
        }
        Push(NamedKeyEvent(TTermKey::Esc, tmAlt));
        return {2};
    }
    return DecodeEscape(p, final, 0);
}

TInputDecoder::TStep TInputDecoder::DecodeEscape(std::size_t p, bool final, std::uint8_t mods) {
    // The awaited cursor report may look like a key of the terminfo table
    // ("CSI 1 ; 3 R" is Alt-F3 in xterm's).
    if (cursorReportAwaited_ && !mods && LooksLikeCursorReport(std::string_view(pending_).substr(p)))
        return DecodeCsi(p, final, mods);
    if (TStep step = MatchKeyString(p, final, mods); step.incomplete || step.consumed) return step;
    switch (pending_[p + 1]) {
    case '[': return DecodeCsi(p, final, mods);
    case 'O': return DecodeSs3(p, final, mods);
    case ']':
    case 'P': return DecodeString(p, final, mods);
    default: break;
    }
    const TStep step = DecodeChar(p + 1, final, mods | tmAlt);
    if (step.incomplete) return step;
    return {step.consumed + 1};
}

TInputDecoder::TStep TInputDecoder::MatchKeyString(std::size_t p, bool final, std::uint8_t mods) {
    const std::string_view rest = std::string_view(pending_).substr(p);
    const TKeyString* best = nullptr;
    bool partial = false;
    for (const auto& k : keys_) {
        if (rest.starts_with(k.Sequence)) {
            if (!best || k.Sequence.size() > best->Sequence.size()) best = &k;
        } else if (!final && std::string_view(k.Sequence).starts_with(rest)) {
            partial = true;
        }
    }
    if (partial) return {0, true};
    if (!best) return {0};
    Push(NamedKeyEvent(best->Key, std::uint8_t(best->Mods | mods)));
    return {best->Sequence.size()};
}

TInputDecoder::TStep TInputDecoder::DecodeChar(std::size_t p, bool final, std::uint8_t mods) {
    const std::size_t n = pending_.size();
    const auto b = std::uint8_t(pending_[p]);
    if (b < 0x80) {
        Push(CharKeyEvent(b, mods));
        return {1};
    }
    if (charset_ == TCharset::Latin1) {
        // One byte a character, its code the Unicode one; the C1 controls
        // (0x80 .. 0x9F) are no keys.
        if (b >= 0xA0) {
            const std::uint8_t c = UnicodeToCp437(b);
            if (c != '?') Push(GlyphKeyEvent(c, mods));
        }
        return {1};
    }
    // A lead byte that no continuation follows is a character with the meta
    // bit (Alt), where that makes an Alt key. Anything else that is not valid
    // UTF-8 is dropped: garbage must not turn into Alt shortcuts.
    auto meta = [&]() -> TStep {
        const std::uint8_t c = b & 0x7F;
        if (GetAltCode(char(c)) != kbNoKey) Push(CharKeyEvent(c, mods | tmAlt));
        return {1};
    };
    if (b < 0xC0) return {1};  // a stray continuation byte
    const std::size_t len = (b >= 0xC2 && b <= 0xDF)   ? 2
                            : (b >= 0xE0 && b <= 0xEF) ? 3
                            : (b >= 0xF0 && b <= 0xF4) ? 4
                                                       : 0;
    if (len == 0) {  // never valid in UTF-8: C0, C1, F5 .. FF
        // Whether garbage follows decides between dropping the byte and
        // reading it as a meta key, so a byte at the end of a read waits for
        // the next one (or the Esc delay) as a lead byte does.
        if (p + 1 == n && !final) return {0, true};
        const bool continued = p + 1 < n && (std::uint8_t(pending_[p + 1]) & 0xC0) == 0x80;
        return continued ? TStep{1} : meta();
    }
    const std::size_t have = std::min(len, n - p);
    for (std::size_t i = 1; i < have; ++i)
        if ((std::uint8_t(pending_[p + i]) & 0xC0) != 0x80) return i == 1 ? meta() : TStep{i};
    if (have < len) return final ? (have == 1 ? meta() : TStep{have}) : TStep{0, true};

    char32_t u = b & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) u = (u << 6) | (std::uint8_t(pending_[p + i]) & 0x3F);
    constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < kMinimum[len] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return {len};

    // A character that code page 437 lacks is no key: it is not taken.
    const std::uint8_t c = UnicodeToCp437(u);
    if (c != '?') Push(GlyphKeyEvent(c, mods));
    return {len};
}

TInputDecoder::TStep TInputDecoder::DecodeCsi(std::size_t p, bool final, std::uint8_t mods) {
    const std::size_t n = pending_.size();
    const std::size_t q = p + 2;
    if (q == n) {
        if (!final) return {0, true};
        Push(CharKeyEvent('[', mods | tmAlt));  // ESC [ alone is Alt-[
        return {2};
    }
    const auto first = std::uint8_t(pending_[q]);
    if (first == '[') {  // linux console: ESC [ [ A .. E are F1 .. F5
        if (q + 1 == n) return final ? TStep{n - p} : TStep{0, true};
        const auto f = std::uint8_t(pending_[q + 1]);
        if (f >= 'A' && f <= 'E') {
            Push(NamedKeyEvent(FunctionKey(f - 'A'), mods));
            return {4};
        }
        return {IsFinal(f) ? std::size_t(4) : std::size_t(3)};
    }
    if (first == 'M') return DecodeX10Mouse(p, final);

    std::size_t i = q;
    char privateMark = 0;
    if (first >= '<' && first <= '?') privateMark = char(pending_[i++]);
    std::vector<int> params;
    int current = -1;
    bool inSubParam = false;
    bool intermediate = false;
    char finalByte = 0;
    for (; i < n; ++i) {
        const auto c = std::uint8_t(pending_[i]);
        if (IsDigit(c) && !intermediate) {
            if (!inSubParam) current = std::min(kMaxParamValue, (current < 0 ? 0 : current) * 10 + (c - '0'));
        } else if (c == ';' && !intermediate) {
            if (params.size() < kMaxParams) params.push_back(current);
            current = -1;
            inSubParam = false;
        } else if (c == ':' && !intermediate) {
            inSubParam = true;
        } else if (c >= 0x30 && c <= 0x3F) {
            intermediate = true;  // a parameter byte out of place: not ours
        } else if (c >= 0x20 && c <= 0x2F) {
            if (c == '$' && !privateMark && !intermediate && current >= 0) {
                finalByte = '$';  // rxvt: Shift with a "CSI n ~" key
                break;
            }
            intermediate = true;
        } else if (IsFinal(c)) {
            finalByte = char(c);
            break;
        } else {
            return {i - p};  // a control byte breaks the sequence off
        }
    }
    if (i == n) {
        if (n - p > kMaxSequence) {
            skip_ = TSkip::Csi;
            return {n - p};
        }
        return final ? TStep{n - p} : TStep{0, true};
    }
    if (current >= 0 || !params.empty()) {
        if (params.size() < kMaxParams) params.push_back(current);
    }
    if (!intermediate) CsiKey(privateMark, params, finalByte, mods);
    return {i + 1 - p};
}

void TInputDecoder::CsiKey(char privateMark, const std::vector<int>& params, char final, std::uint8_t mods) {
    if (privateMark == '<') {
        if ((final == 'M' || final == 'm') && params.size() >= 3)
            MouseReport(Param(params, 0, -1), Param(params, 1, 1) - 1, Param(params, 2, 1) - 1, final == 'm');
        return;
    }
    if (cursorReportAwaited_ && privateMark == '?' && final == 'c') {
        cursorReportAwaited_ = false;  // the fence came first: no report will
        return;
    }
    if (cursorReportAwaited_ && !privateMark && final == 'R' && params.size() == 2 && !mods) {
        cursorReportAwaited_ = false;
        cursorReportColumn_ = std::max(1, Param(params, 1, 1));
        return;
    }
    if (privateMark) return;  // replies to queries we never make
    const int p0 = Param(params, 0, -1);
    std::uint8_t m = std::uint8_t(ModifiersFromParam(Param(params, 1, 1)) | mods);
    switch (final) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'H':
    case 'F': Push(NamedKeyEvent(CursorKey(final), m)); return;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        // Only "CSI 1 ; m P" is a key; "CSI r ; c R" with another row is a
        // cursor position report that arrived late.
        if (p0 <= 1) Push(NamedKeyEvent(FunctionKey(final - 'P'), m));
        return;
    case 'Z': Push(NamedKeyEvent(TTermKey::Tab, std::uint8_t(m | tmShift))); return;
    case 'a':
    case 'b':
    case 'c':
    case 'd': {  // rxvt: Shift with the arrows
        constexpr TTermKey kArrows[] = {TTermKey::Up, TTermKey::Down, TTermKey::Right, TTermKey::Left};
        if (params.empty()) Push(NamedKeyEvent(kArrows[final - 'a'], std::uint8_t(m | tmShift)));
        return;
    }
    case 'u': Push(CodePointKey(p0, m)); return;
    case '~':
    case '^':
    case '@':
    case '$': {
        if (p0 == 200 && final == '~' && params.size() == 1) {  // a bracketed paste begins
            paste_ = true;
            pasteBreak_ = false;
            pasted_ = 0;
            return;
        }
        if (p0 == 27 && final == '~') {  // xterm's modifyOtherKeys form
            Push(CodePointKey(Param(params, 2, -1), m));
            return;
        }
        if (final == '^') m |= tmCtrl;
        if (final == '@') m |= tmCtrl | tmShift;
        if (final == '$') m |= tmShift;
        const TTermKey key = TildeKey(p0, m);
        if (key != TTermKey::None) Push(NamedKeyEvent(key, m));
        return;
    }
    default: return;  // swallowed: focus reports, replies
    }
}

TInputDecoder::TStep TInputDecoder::DecodeSs3(std::size_t p, bool final, std::uint8_t mods) {
    const std::size_t n = pending_.size();
    const std::size_t q = p + 2;
    if (q == n) {
        if (!final) return {0, true};
        Push(CharKeyEvent('O', mods | tmAlt));  // ESC O alone is Alt-O
        return {2};
    }
    std::size_t i = q;
    int current = -1;
    for (; i < n && (IsDigit(std::uint8_t(pending_[i])) || pending_[i] == ';'); ++i) {
        if (i - q >= kMaxSs3Params) return {i - p};
        current = pending_[i] == ';' ? -1 : std::min(kMaxParamValue, std::max(current, 0) * 10 + (pending_[i] - '0'));
    }
    if (i == n) return final ? TStep{n - p} : TStep{0, true};
    const auto c = std::uint8_t(pending_[i]);
    if (!IsFinal(c)) return {i - p};
    const std::uint8_t m = std::uint8_t(ModifiersFromParam(current) | mods);
    static constexpr std::string_view kKeypad = "*+,-./0123456789";  // ESC O j .. y
    switch (c) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S': Push(NamedKeyEvent(FunctionKey(c - 'P'), m)); break;
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'H':
    case 'F': Push(NamedKeyEvent(CursorKey(char(c)), m)); break;
    case 'M': Push(NamedKeyEvent(TTermKey::Enter, m)); break;
    case 'a':
    case 'b':
    case 'c':
    case 'd': {  // rxvt: Ctrl with the arrows
        constexpr TTermKey kArrows[] = {TTermKey::Up, TTermKey::Down, TTermKey::Right, TTermKey::Left};
        Push(NamedKeyEvent(kArrows[c - 'a'], std::uint8_t(m | tmCtrl)));
        break;
    }
    case 'X': Push(CharKeyEvent('=', m)); break;
    default:
        if (c >= 'j' && c <= 'y') Push(CharKeyEvent(std::uint8_t(kKeypad[c - 'j']), m));
        break;
    }
    return {i + 1 - p};
}

// OSC and DCS strings: everything up to BEL or ST is dropped.
TInputDecoder::TStep TInputDecoder::DecodeString(std::size_t p, bool final, std::uint8_t mods) {
    const std::size_t n = pending_.size();
    const std::size_t q = p + 2;
    if (q == n) {
        if (!final) return {0, true};
        Push(CharKeyEvent(std::uint8_t(pending_[p + 1]), mods | tmAlt));  // Alt-] or Alt-P
        return {2};
    }
    for (std::size_t i = q; i < n; ++i) {
        const auto c = std::uint8_t(pending_[i]);
        if (c == 0x07 || c == 0x18 || c == 0x1A) return {i + 1 - p};
        if (c == 0x1B) {
            if (i + 1 == n) break;
            return {pending_[i + 1] == '\\' ? i + 2 - p : i - p};
        }
    }
    if (n - p > kMaxSequence) {
        skip_ = TSkip::String;
        skipSawEsc_ = pending_.back() == kEsc;
        return {n - p};
    }
    return final ? TStep{n - p} : TStep{0, true};
}

// The old mouse report ESC [ M b x y, with the three values as bytes + 32.
TInputDecoder::TStep TInputDecoder::DecodeX10Mouse(std::size_t p, bool final) {
    const std::size_t n = pending_.size();
    if (n - p < 6) return final ? TStep{n - p} : TStep{0, true};
    const int code = std::uint8_t(pending_[p + 3]) - 32;
    const int x = std::uint8_t(pending_[p + 4]) - 33;
    const int y = std::uint8_t(pending_[p + 5]) - 33;
    if (code >= 0) MouseReport(code, x, y, (code & 0x63) == 3);
    return {6};
}

void TInputDecoder::MouseReport(int code, int x, int y, bool release) {
    if (code < 0 || (code & 128)) return;  // buttons 8 to 11 are not ours
    TEvent e;
    e.Mouse.Where = {std::clamp(x, 0, 32767), std::clamp(y, 0, 32767)};
    std::uint8_t mods = 0;
    if (code & 4) mods |= tmShift;
    if (code & 8) mods |= tmAlt;
    if (code & 16) mods |= tmCtrl;
    e.Mouse.ControlKeyState = ControlStateFor(mods);
    const int low = code & 3;
    if (code & 64) {
        static constexpr std::uint8_t kWheel[] = {mwUp, mwDown, mwLeft, mwRight};
        e.What = evMouseWheel;
        e.Mouse.Wheel = kWheel[low];
        e.Mouse.Buttons = buttons_;
        Push(e);
        return;
    }
    static constexpr std::uint8_t kButton[] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    const std::uint8_t bit = kButton[low];
    if (code & 32) {
        buttons_ |= bit;
        e.What = evMouseMove;
    } else if (release) {
        buttons_ = bit ? std::uint8_t(buttons_ & ~bit) : 0;
        e.What = evMouseUp;
    } else {
        if (!bit) return;
        buttons_ |= bit;
        e.What = evMouseDown;
    }
    e.Mouse.Buttons = buttons_;
    Push(e);
}
