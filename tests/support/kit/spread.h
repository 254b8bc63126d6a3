// The benchmarks' timing: milliseconds since a start, and the spread of a
// set of runs (lowest, quartiles, median, highest), for medians with their
// spread as the benchmarks report them.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

inline double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct TSpread {
    double Min, Low, Median, High, Max;
};

inline TSpread SpreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return {v.front(), v[n / 4], v[n / 2], v[(3 * n) / 4], v.back()};
}
