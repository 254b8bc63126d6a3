// Points and rectangles in character cells. A rectangle runs from its top-left
// corner A (inclusive) to its bottom-right corner B (exclusive).
#pragma once

#include <algorithm>

// Cell arithmetic for placing and clipping: points add and subtract by component, while rectangles
// are moved, grown and cut in place and return themselves, so calls can be chained. Nothing here
// puts the corners in order, so a rectangle can end up inverted.
struct TPoint {
    int X = 0;
    int Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
    TPoint operator+(TPoint o) const { return {X + o.X, Y + o.Y}; }
    TPoint operator-(TPoint o) const { return {X - o.X, Y - o.Y}; }
    TPoint& operator+=(TPoint o) {
        X += o.X;
        Y += o.Y;
        return *this;
    }
    TPoint& operator-=(TPoint o) {
        X -= o.X;
        Y -= o.Y;
        return *this;
    }
};

struct TRect {
    TPoint A;
    TPoint B;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
    TRect(TPoint a, TPoint b) : A(a), B(b) {}

    friend bool operator==(const TRect&, const TRect&) = default;

    int Width() const { return B.X - A.X; }
    int Height() const { return B.Y - A.Y; }
    TPoint Size() const { return {Width(), Height()}; }

    TRect& Move(int dx, int dy) {
        A.X += dx;
        A.Y += dy;
        B.X += dx;
        B.Y += dy;
        return *this;
    }
    TRect& Grow(int dx, int dy) {
        A.X -= dx;
        A.Y -= dy;
        B.X += dx;
        B.Y += dy;
        return *this;
    }
    // Rectangles that don't meet leave B before A, not a zero size: (0,0,2,2) cut with (5,0,8,2)
    // becomes (5,0,2,2), whose Width is -3. Test Empty before using the size.
    TRect& Intersect(const TRect& r) {
        A.X = std::max(A.X, r.A.X);
        A.Y = std::max(A.Y, r.A.Y);
        B.X = std::min(B.X, r.B.X);
        B.Y = std::min(B.Y, r.B.Y);
        return *this;
    }
    bool Contains(TPoint p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }
    bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }
};
