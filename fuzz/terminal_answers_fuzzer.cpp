// Fuzzes TAnswerFilter, which tells the terminal's answers from keys while the
// prompt after a tool waits, with what a terminal might send, split into reads
// of sizes drawn from a generator seeded by the input.
//
// Checked: whether a key was seen does not depend on how the bytes were split
// into reads (for input no longer than the filter keeps of one sequence);
// input without any Esc is keys; nothing is left begun after the time-out.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "drivers/posix/input/terminal_answers.h"
#include "fuzz_random.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "terminal_answers_fuzzer: %s\n", what);
    std::abort();
}

// Sequences no longer than this are judged whole, however they are split.
constexpr std::size_t kSplitFree = 16 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    TAnswerFilter whole;
    whole.Feed(bytes);
    const bool wholeKey = whole.TimeOut();
    if (whole.HasPartial()) Fail("a sequence is left begun after the time-out");

    TAnswerFilter split;
    TRandom random(Hash(data, size));
    for (std::size_t at = 0; at < size;) {
        const std::size_t n = 1 + random.Next() % 16;
        split.Feed(bytes.substr(at, n));
        at += n;
    }
    const bool splitKey = split.TimeOut();
    if (size <= kSplitFree && splitKey != wholeKey) Fail("the split into reads changed the verdict");

    if (size > 0 && bytes.find('\x1b') == std::string_view::npos && !wholeKey) Fail("plain bytes were no key");
    return 0;
}
