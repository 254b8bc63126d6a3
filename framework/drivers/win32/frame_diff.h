// The changed part of one screen row: what the console driver writes instead
// of the whole row.
#pragma once

#include "core/screen_cell.h"

// Finds the first and last column in which the two rows differ. False when
// the rows are equal.
inline bool FindChangedSpan(const TScreenCell* before, const TScreenCell* after, int width, int& first, int& last) {
    first = 0;
    while (first < width && before[first] == after[first]) ++first;
    if (first == width) return false;
    last = width - 1;
    while (before[last] == after[last]) --last;
    return true;
}
