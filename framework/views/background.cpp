/*
 * Fills the view with one pattern character: Draw builds a single row and writes it over the full
 * height.
 */
#include "views/background.h"

using namespace std::string_view_literals;

TBackground::TBackground(const TRect& bounds, char pattern) : TView(bounds), Pattern(pattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b(Size.X);
    b.MoveChar(0, Pattern, std::uint8_t(GetColor(1)), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

TPalette TBackground::GetPalette() const { return "\x01"sv; }
