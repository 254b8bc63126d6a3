// Fuzzes TTranscript, which turns what a tool printed to its terminal into
// the lines the user saw, with random bytes: the first two pick the
// terminal's size and the character set, the rest is the output, fed whole
// and again split into reads of sizes drawn from a generator seeded by the
// input, a third time with resizes between the reads.
//
// Checked: the lines of text without escape sequences do not depend on how
// the output was split into reads (libvterm's own reading of a broken
// sequence may); the text is whole lines of code page 437 with no control
// byte but the line ends, and never longer than the limit; no input makes
// the interpreter crash or loop.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_random.h"
#include "system/posix/transcript/transcript.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "transcript_fuzzer: %s\n", what);
    std::abort();
}

constexpr std::size_t kLimit = 4096;  // small, so that the cut is reached

void CheckText(const std::string& text) {
    if (text.size() > kLimit) Fail("more text than the limit");
    if (!text.empty() && text.back() != '\n') Fail("the last line has no end");
    for (unsigned char c : text)
        if (c < 0x20 && c != '\n') Fail("a control byte in the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int rows = 1 + data[0] % 40, cols = 1 + (data[1] & 0x3F) * 2;
    const TTranscriptCharset charset = data[1] >> 6 == 1   ? TTranscriptCharset::Latin1
                                       : data[1] >> 6 == 2 ? TTranscriptCharset::Ascii
                                                           : TTranscriptCharset::Utf8;
    const std::string_view output(reinterpret_cast<const char*>(data) + 2, size - 2);

    TTranscript whole(rows, cols, charset, kLimit);
    whole.Feed(output);
    const std::string expected = whole.Finish();
    CheckText(expected);

    TRandom random(Hash(data, size));
    TTranscript split(rows, cols, charset, kLimit);
    for (std::size_t i = 0; i < output.size();) {
        const std::size_t n = 1 + random.Next() % 16;
        split.Feed(output.substr(i, n));
        i += n;
    }
    const bool plain = output.find('\x1b') == std::string_view::npos;
    if (split.Finish() != expected && plain) Fail("the lines depend on how the output was split");

    TTranscript resized(rows, cols, charset, kLimit);
    for (std::size_t i = 0; i < output.size();) {
        const std::size_t n = 1 + random.Next() % 64;
        resized.Feed(output.substr(i, n));
        i += n;
        if (random.Next() % 4 == 0) resized.Resize(1 + int(random.Next() % 50), 1 + int(random.Next() % 150));
    }
    CheckText(resized.Finish());
    return 0;
}
