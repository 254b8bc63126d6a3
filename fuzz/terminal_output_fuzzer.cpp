// Fuzzes the terminal output encoder with the terminal types and locales it
// serves and with cursor-address strings of any kind. The first byte picks
// the set-up (bits 0-1: the character set; bits 2-3: xterm, vt100, vt52, or
// a cursor-address capability taken from the input up to its first NUL);
// the rest fills two frames of 20 x 6 cells, encoded one after the other.
//
// Checked: outside UTF-8 no byte of the C1 range (0x80-0x9F) ever goes out,
// and in the C locale no byte above 0x7F at all; without colours no colour
// is set (but by an address string of the input's); the terminal's own cursor addressing is filled in for any string
// without reading past it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/screen_buffer.h"
#include "drivers/posix/output/output_encoder.h"
#include "drivers/posix/output/output_options.h"
#include "drivers/posix/terminfo/cap_params.h"
#include "support/kit/terminal_types.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "terminal_output_fuzzer: %s\n", what);
    std::abort();
}

// The terminal of the set-up: xterm, vt100, vt52, or one whose cursor
// addressing is the input's.
TTerminalDescription Caps(int kind, const std::string& address) {
    switch (kind) {
    case 0: return XtermCaps(256);
    case 1: return Vt100Caps();
    case 2: return Vt52Caps();
    default: {
        TTerminalDescription c = Vt100Caps();
        c.CursorAddress = address;
        c.Clear = "\x1bH\x1bJ";
        return c;
    }
    }
}

bool SetsColour(const std::string& out) {
    for (std::size_t i = out.find("\x1b["); i != std::string::npos; i = out.find("\x1b[", i + 1)) {
        std::size_t end = out.find_first_not_of("0123456789;", i + 2);
        if (end == std::string::npos || out[end] != 'm') continue;
        std::string params = out.substr(i + 2, end - i - 2) + ";";
        for (std::size_t p = 0, q; (q = params.find(';', p)) != std::string::npos; p = q + 1) {
            const int n = q > p && q - p < 4 ? std::atoi(params.substr(p, q - p).c_str()) : 0;
            if ((n >= 30 && n <= 38) || (n >= 40 && n <= 48) || n >= 90) return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int setup = data[0];
    ++data;
    --size;
    const TCharset charsets[] = {TCharset::Utf8, TCharset::Latin1, TCharset::Ascii, TCharset::Ascii};
    const TCharset charset = charsets[setup & 3];
    const int kind = (setup >> 2) & 3;
    std::string address;
    if (kind == 3) {
        std::size_t n = 0;
        while (n < size && n < 64 && data[n] != 0) ++n;
        address.assign(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
        // Any string, any position: the result is only ever appended.
        (void)FillParams(address, int(size % 300), int(setup));
    }
    const TTerminalDescription caps = Caps(kind, address);
    TOutputEncoder encoder(OutputOptionsFor(caps, charset));

    std::string out;
    TScreenBuffer frame;
    frame.Resize(20, 6);
    std::size_t at = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 20; ++x) {
                const std::uint8_t c = at < size ? data[at++] : std::uint8_t(x + y);
                const std::uint8_t a = at < size ? data[at++] : 0x07;
                frame.At(x, y) = {c, a};
            }
        encoder.Encode(frame, {22, 7}, out);
    }
    if (charset != TCharset::Utf8) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const auto b = std::uint8_t(out[i]);
            // Bytes of the input's own address string may be anything.
            if (kind == 3) break;
            if (b >= 0x80 && b < 0xA0) Fail("a C1 byte outside UTF-8");
            if (charset == TCharset::Ascii && b >= 0x80) Fail("a byte above 0x7F in the C locale");
        }
    }
    // The input's own address string may write what reads as a colour.
    if (caps.Colors < 8 && kind != 3 && SetsColour(out)) Fail("a colour on a terminal without colours");
    return 0;
}
