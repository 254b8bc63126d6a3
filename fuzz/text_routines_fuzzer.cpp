// Fuzzes the German text routines. The input is a text for UpStrGerman and,
// read four bytes at a time, numbers for GroupThousands.
//
// Checked: UpStrGerman maps every byte as the table says (a..z and the three
// umlauts of code page 437 to their capitals, everything else kept) and is
// idempotent; GroupThousands gives, for n >= 1000, groups of three digits
// after a first group of one to three without a leading zero, separated by
// dots, that read back as n; for n < 1000 the decimal number right-aligned in
// three columns.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "util/text_routines.h"

namespace {

void Fail(const char* what, long long n = 0) {
    std::fprintf(stderr, "text_routines_fuzzer: %s (%lld)\n", what, n);
    std::abort();
}

unsigned char ModelUpper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    switch (c) {
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x81: return 0x9A;  // ü
    default: return c;
    }
}

void CheckGrouped(std::int32_t n) {
    const std::string s = GroupThousands(n);
    if (n < 1000) {
        char want[16];
        std::snprintf(want, sizeof want, "%3d", int(n));
        if (s != want) Fail("number below 1000 not right-aligned decimal", n);
        return;
    }
    const std::size_t firstDot = s.find('.');
    const std::size_t lead = firstDot == std::string::npos ? s.size() : firstDot;
    if (lead < 1 || lead > 3 || s[0] == '0') Fail("bad first group", n);
    long long value = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool dotHere = i >= lead && (i - lead) % 4 == 0;
        if (dotHere != (c == '.')) Fail("dots not between groups of three", n);
        if (c == '.') continue;
        if (c < '0' || c > '9') Fail("not a digit", n);
        value = value * 10 + (c - '0');
    }
    if (s.back() == '.') Fail("trailing dot", n);
    if (value != n) Fail("grouped digits do not read back as the number", n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string upper = UpStrGerman(text);
    if (upper.size() != text.size()) Fail("length changed", static_cast<long long>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto want = ModelUpper(static_cast<unsigned char>(text[i]));
        if (static_cast<unsigned char>(upper[i]) != want)
            Fail("byte mapped wrong", static_cast<unsigned char>(text[i]));
        if (static_cast<unsigned char>(UpCaseGerman(text[i])) != want) Fail("UpCaseGerman differs", text[i]);
    }
    if (UpStrGerman(upper) != upper) Fail("not idempotent");

    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::int32_t n;
        std::memcpy(&n, data + i, 4);
        CheckGrouped(n);
        // The edges of each group of three, near the number read.
        CheckGrouped(n / 1000 * 1000);
        CheckGrouped(n == INT32_MIN ? n : -n);
    }
    CheckGrouped(INT32_MAX);
    CheckGrouped(INT32_MIN);
    return 0;
}
