// The two POSIX calls that the OS services and the terminal driver both make:
// writing every byte to a descriptor and reading the monotonic clock.
#pragma once

#include <cstdint>
#include <string_view>

namespace posix_io {

// Writes all bytes, waiting where the other end is slow. False when it is
// gone (or the descriptor fails otherwise).
bool WriteAll(int fd, std::string_view bytes);

// Milliseconds of a clock that never goes back.
std::int64_t MonotonicMs();

}  // namespace posix_io
