// Fuzzes TInputDecoder with what a terminal might send. The first byte picks
// the set-up (bit 0: with a terminfo key table; bits 1-3: how often the Esc
// delay runs out between reads), the rest are the bytes read, split into
// reads of sizes drawn from a generator seeded by the input.
//
// Checked: every event is one the framework can take (a key with a code, a
// mouse event with coordinates on the screen's range, known buttons and shift
// bits); Alt-X, which ends the program, comes only from input that spells it
// (ESC x, a meta byte for x, or a "CSI 120 ; m u" / "CSI 27 ; m ; 88 ~"
// report); after the delay runs out nothing is left waiting; and, where no
// delay ran out between the reads and the input is no longer than the
// decoder keeps of one sequence, the events do not depend on how the bytes
// were split into reads.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/posix/input/input_decoder.h"
#include "drivers/posix/input/terminfo_keys.h"
#include "fuzz_random.h"

namespace {

void Fail(const char* what, std::size_t index = 0) {
    std::fprintf(stderr, "input_decoder_fuzzer: %s (event %zu)\n", what, index);
    std::abort();
}

// Key sequences as an xterm-like terminfo entry names them, with a few from
// the linux console and rxvt and one that overlaps the built-in forms.
std::vector<TKeyString> TerminfoKeys() {
    static const std::map<std::string, std::string> caps = {
        {"kf1", "\x1bOP"},     {"kf2", "\x1bOQ"},      {"kf3", "\x1b[[C"},    {"kf4", "\x1b[14~"},
        {"kf5", "\x1b[15~"},   {"kf6", "\x1b[17~"},    {"kf10", "\x1b[21~"},  {"kf12", "\x1b[24~"},
        {"kf13", "\x1b[1;2P"}, {"kf14", "\x1b[1;2Q"},  {"kf49", "\x1b[1;4P"}, {"kcuu1", "\x1bOA"},
        {"kcud1", "\x1bOB"},   {"kcub1", "\x1b[D"},    {"kcuf1", "\x1b[C"},   {"khome", "\x1b[1~"},
        {"kend", "\x1b[4~"},   {"kpp", "\x1b[5~"},     {"knp", "\x1b[6~"},    {"kich1", "\x1b[2~"},
        {"kdch1", "\x1b[3~"},  {"kcbt", "\x1b[Z"},     {"kent", "\x1bOM"},    {"kbs", "\x7f"},
        {"kLFT", "\x1b[1;2D"}, {"kRIT", "\x1b[1;2C"},  {"kUP5", "\x1b[1;5A"}, {"kDN3", "\x1b[1;3B"},
        {"kDC5", "\x1b[3;5~"}, {"kHOM5", "\x1b[1;5H"}, {"kNXT", "\x1b[6;2~"}, {"kind", "\x1b[a"},
    };
    return KeyStringsFrom([](const char* name) {
        const auto it = caps.find(name);
        return it == caps.end() ? std::string() : it->second;
    });
}

void Drain(TInputDecoder& decoder, std::vector<TEvent>& events) {
    TEvent e;
    while (decoder.Next(e)) events.push_back(e);
}

constexpr std::uint16_t kModifierBits = kbShiftDown | kbCtrlDown | kbAltDown;
constexpr std::uint16_t kKeyStateBits = kModifierBits | kbPasted;

void CheckEvent(const TEvent& e, std::size_t i) {
    switch (e.What) {
    case evKeyDown:
        if (e.KeyDown.KeyCode == kbNoKey) Fail("key event without a key code", i);
        if (e.KeyDown.ControlKeyState & ~kKeyStateBits) Fail("unknown shift bits on a key", i);
        return;
    case evMouseDown:
    case evMouseUp:
    case evMouseMove:
    case evMouseWheel:
        if (e.Mouse.Where.X < 0 || e.Mouse.Where.Y < 0) Fail("negative mouse coordinates", i);
        if (e.Mouse.Where.X > 32767 || e.Mouse.Where.Y > 32767) Fail("mouse coordinates out of range", i);
        if (e.Mouse.Buttons & ~(mbLeftButton | mbRightButton | mbMiddleButton)) Fail("unknown mouse buttons", i);
        if (e.Mouse.ControlKeyState & ~kModifierBits) Fail("unknown shift bits on a mouse event", i);
        if ((e.What == evMouseWheel) != (e.Mouse.Wheel != mwNone)) Fail("wheel direction on the wrong event", i);
        if (e.Mouse.Wheel > mwRight) Fail("unknown wheel direction", i);
        if (e.What == evMouseDown && e.Mouse.Buttons == 0) Fail("button press with no button held", i);
        return;
    default: Fail("event of an unknown kind", i);
    }
}

bool SameEvent(const TEvent& a, const TEvent& b) {
    if (a.What != b.What) return false;
    if (a.What == evKeyDown)
        return a.KeyDown.KeyCode == b.KeyDown.KeyCode && a.KeyDown.ControlKeyState == b.KeyDown.ControlKeyState;
    return a.Mouse.Where.X == b.Mouse.Where.X && a.Mouse.Where.Y == b.Mouse.Where.Y &&
           a.Mouse.Buttons == b.Mouse.Buttons && a.Mouse.Wheel == b.Mouse.Wheel &&
           a.Mouse.ControlKeyState == b.Mouse.ControlKeyState;
}

// Whether the bytes hold something a terminal sends for Alt-X.
bool SpellsAltX(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = std::uint8_t(bytes[i]);
        if (b == 0xF8 || b == 0xD8) return true;  // meta bit with x or X
        if (b == 0x1B && i + 1 < bytes.size() && (bytes[i + 1] == 'x' || bytes[i + 1] == 'X')) return true;
    }
    // Code-point reports: "120" or "88" among the parameters.
    return bytes.find("120") != std::string_view::npos || bytes.find("88") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t setup = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    static const std::vector<TKeyString> terminfo = TerminfoKeys();
    const bool withTerminfo = setup & 1;
    const unsigned timeOutRate = (setup >> 1) & 7;  // out of 8 reads; 0 never
    TRandom random(Hash(data, size));

    TInputDecoder decoder(withTerminfo ? terminfo : std::vector<TKeyString>{});
    std::vector<TEvent> events;
    bool timedOut = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::uint32_t r = random.Next();
        const std::size_t read = std::min<std::size_t>(1 + (r & 15) % ((r >> 4) & 1 ? 3 : 16), bytes.size() - pos);
        decoder.Feed(bytes.substr(pos, read));
        pos += read;
        if (timeOutRate && ((r >> 8) & 7) < timeOutRate) {
            decoder.TimeOut();
            timedOut = true;
            if (decoder.HasPartial()) Fail("something left waiting after the delay");
        }
        Drain(decoder, events);
    }
    decoder.TimeOut();
    if (decoder.HasPartial()) Fail("something left waiting after the delay");
    Drain(decoder, events);

    const bool altXSpelled = SpellsAltX(bytes);
    for (std::size_t i = 0; i < events.size(); ++i) {
        CheckEvent(events[i], i);
        if (events[i].What == evKeyDown && events[i].KeyDown.KeyCode == kbAltX && !altXSpelled)
            Fail("Alt-X from input that does not spell it", i);
    }

    if (!timedOut && bytes.size() <= TInputDecoder::kMaxSequence) {
        TInputDecoder whole(withTerminfo ? terminfo : std::vector<TKeyString>{});
        whole.Feed(bytes);
        whole.TimeOut();
        std::vector<TEvent> wholeEvents;
        Drain(whole, wholeEvents);
        if (wholeEvents.size() != events.size()) Fail("split reads give a different number of events");
        for (std::size_t i = 0; i < events.size(); ++i)
            if (!SameEvent(events[i], wholeEvents[i])) Fail("split reads give a different event", i);
    }

    // Reset forgets everything, and the decoder goes on working.
    decoder.Feed(bytes.substr(0, std::min<std::size_t>(bytes.size(), 8)));
    decoder.Reset();
    TEvent e;
    if (decoder.HasPartial() || decoder.Next(e)) Fail("Reset left something behind");
    decoder.Feed("a");
    if (!decoder.Next(e) || e.What != evKeyDown || e.KeyDown.CharCode() != 'a') Fail("no key after Reset");
    return 0;
}
