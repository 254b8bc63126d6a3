#include "screenshot/box_lines.h"

#include <array>

namespace {

// Arm weights of a box-drawing character: 0 none, 1 single, 2 double.
struct TArms {
    int Up, Down, Left, Right;
};

bool ArmsOf(char32_t c, TArms& a) {
    struct TEntry {
        char32_t C;
        TArms A;
    };
    // U D L R
    static constexpr std::array<TEntry, 40> kTable{{
        {U'─', {0, 0, 1, 1}}, {U'│', {1, 1, 0, 0}}, {U'┌', {0, 1, 0, 1}}, {U'┐', {0, 1, 1, 0}}, {U'└', {1, 0, 0, 1}},
        {U'┘', {1, 0, 1, 0}}, {U'├', {1, 1, 0, 1}}, {U'┤', {1, 1, 1, 0}}, {U'┬', {0, 1, 1, 1}}, {U'┴', {1, 0, 1, 1}},
        {U'┼', {1, 1, 1, 1}}, {U'═', {0, 0, 2, 2}}, {U'║', {2, 2, 0, 0}}, {U'╒', {0, 1, 0, 2}}, {U'╓', {0, 2, 0, 1}},
        {U'╔', {0, 2, 0, 2}}, {U'╕', {0, 1, 2, 0}}, {U'╖', {0, 2, 1, 0}}, {U'╗', {0, 2, 2, 0}}, {U'╘', {1, 0, 0, 2}},
        {U'╙', {2, 0, 0, 1}}, {U'╚', {2, 0, 0, 2}}, {U'╛', {1, 0, 2, 0}}, {U'╜', {2, 0, 1, 0}}, {U'╝', {2, 0, 2, 0}},
        {U'╞', {1, 1, 0, 2}}, {U'╟', {2, 2, 0, 1}}, {U'╠', {2, 2, 0, 2}}, {U'╡', {1, 1, 2, 0}}, {U'╢', {2, 2, 1, 0}},
        {U'╣', {2, 2, 2, 0}}, {U'╤', {0, 1, 2, 2}}, {U'╥', {0, 2, 1, 1}}, {U'╦', {0, 2, 2, 2}}, {U'╧', {1, 0, 2, 2}},
        {U'╨', {2, 0, 1, 1}}, {U'╩', {2, 0, 2, 2}}, {U'╪', {1, 1, 2, 2}}, {U'╫', {2, 2, 1, 1}}, {U'╬', {2, 2, 2, 2}},
    }};
    for (const TEntry& e : kTable) {
        if (e.C == c) {
            a = e.A;
            return true;
        }
    }
    return false;
}

// How far from the centre, along the arm, a line of the arm starts: positive
// stops short of the centre (at the inner line of a double crossing arm),
// negative runs past it (to the outer line, closing a corner).
//   single arm: crossing doubles on both sides +g, on one side -g, else 0;
//   double arm, the line on side s: no crossing double 0, a crossing double
//   on side s +g, only on the other side -g.
double SingleStart(int sideA, int sideB, double g) {
    const bool a = sideA == 2, b = sideB == 2;
    if (a && b) return g;
    if (a || b) return -g;
    return 0;
}

double DoubleStart(int sameSide, int otherSide, double g) {
    if (sameSide != 2 && otherSide != 2) return 0;
    return sameSide == 2 ? g : -g;
}

}  // namespace

bool BoxLines(char32_t c, double left, double top, double w, double h, std::vector<TLineSegment>& out) {
    TArms a{};
    if (!ArmsOf(c, a)) return false;
    // Centres on half pixels and a gap of 2 keep 1-pixel strokes crisp.
    const double cx = left + double(int(w / 2)) + 0.5;
    const double cy = top + double(int(h / 2)) - 0.5;
    const double g = 2;
    const double right = left + w, bottom = top + h;

    // Horizontal arms: their crossing arms are Up (side -1, the upper line) and Down.
    auto horizontal = [&](int weight, int dir, double edge) {
        if (weight == 1) {
            const double s = SingleStart(a.Up, a.Down, g);
            out.push_back({cx + dir * s, cy, edge, cy});
        } else if (weight == 2) {
            const double su = DoubleStart(a.Up, a.Down, g), sd = DoubleStart(a.Down, a.Up, g);
            out.push_back({cx + dir * su, cy - g, edge, cy - g});
            out.push_back({cx + dir * sd, cy + g, edge, cy + g});
        }
    };
    auto vertical = [&](int weight, int dir, double edge) {
        if (weight == 1) {
            const double s = SingleStart(a.Left, a.Right, g);
            out.push_back({cx, cy + dir * s, cx, edge});
        } else if (weight == 2) {
            const double sl = DoubleStart(a.Left, a.Right, g), sr = DoubleStart(a.Right, a.Left, g);
            out.push_back({cx - g, cy + dir * sl, cx - g, edge});
            out.push_back({cx + g, cy + dir * sr, cx + g, edge});
        }
    };
    horizontal(a.Right, +1, right);
    horizontal(a.Left, -1, left);
    vertical(a.Down, +1, bottom);
    vertical(a.Up, -1, top);
    return true;
}
