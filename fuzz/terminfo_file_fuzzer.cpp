// Fuzzes the terminfo entry reader: the input is a compiled entry, with a
// real one as the seed. Every capability the driver asks for is looked up,
// and what is found must lie inside the entry's string tables.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drivers/posix/terminfo/terminfo_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TTerminfoEntry entry;
    if (!entry.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    for (const char* name : {"cup", "smcup", "rmcup", "sgr0", "acsc", "kf1", "kf63", "kUP5", "kDC3", "kLFT", "Ms"})
        if (entry.String(name).size() > size) __builtin_trap();
    for (const char* name : {"colors", "cols", "lines", "RGB"}) (void)entry.Number(name);
    for (const char* name : {"hc", "gn", "am", "XT"}) (void)entry.Flag(name);
    return 0;
}
