// The largest screen the framework draws. A terminal can report any size up
// to 65535 x 65535 cells (a broken one, or a hostile program in between);
// frames and the drivers' copies of them grow with the screen, so a size
// beyond these bounds is drawn at the bounds, and the memory for the screen
// stays a few megabytes at most.
#pragma once

#include "core/geometry.h"

constexpr int kMaxScreenColumns = 2000;
constexpr int kMaxScreenRows = 1000;

// The size to draw for a reported size of at least one cell each way.
constexpr TPoint BoundScreenSize(TPoint size) {
    return {size.X < kMaxScreenColumns ? size.X : kMaxScreenColumns, size.Y < kMaxScreenRows ? size.Y : kMaxScreenRows};
}
