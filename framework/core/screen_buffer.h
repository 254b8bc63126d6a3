// The frame that views compose: a grid of cells, row by row. Drivers compare
// it with what they last sent and write only the difference.
#pragma once

#include <vector>

#include "core/geometry.h"
#include "core/screen_cell.h"

class TScreenBuffer {
public:
    void Resize(int width, int height) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        cells_.assign(std::size_t(width_) * std::size_t(height_), TScreenCell{' ', 0x07});
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    TScreenCell& At(int x, int y) { return cells_[std::size_t(y) * width_ + x]; }
    const TScreenCell& At(int x, int y) const { return cells_[std::size_t(y) * width_ + x]; }
    const TScreenCell* Row(int y) const { return cells_.data() + std::size_t(y) * width_; }
    TScreenCell* Row(int y) { return cells_.data() + std::size_t(y) * width_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TScreenCell> cells_;
};
