// What the fuzz targets derive from their input besides the bytes
// themselves: a hash of the input and a small generator seeded with it, so
// that read splits and sizes follow from the input and runs repeat.
#pragma once

#include <cstddef>
#include <cstdint>

// A small generator (xorshift).
struct TRandom {
    std::uint64_t State;
    explicit TRandom(std::uint64_t seed) : State(seed | 1) {}
    std::uint32_t Next() {
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        return std::uint32_t(State >> 32);
    }
};

// FNV-1a over the input.
inline std::uint64_t Hash(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}
