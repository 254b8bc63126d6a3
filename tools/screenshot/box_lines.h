// The box-drawing characters of code page 437 as line segments, so that a
// picture of the screen shows frames that join up whatever font draws the
// text.
#pragma once

#include <vector>

struct TLineSegment {
    double X1, Y1, X2, Y2;
};

// The segments of character c drawn in the cell whose top-left corner is
// (left, top), width w and height h; false (and no segments) when c is not
// one of the single or double box-drawing lines.
bool BoxLines(char32_t c, double left, double top, double w, double h, std::vector<TLineSegment>& out);
