// The screen as an SVG picture: cell backgrounds as rectangles, shades and
// block characters as patterns and rectangles, box-drawing lines as strokes,
// and the rest as monospace text in the PC colours of each cell's attribute.
#pragma once

#include <string>

#include "core/screen_buffer.h"

struct TSvgOptions {
    int CellWidth = 9;
    int CellHeight = 18;
    int FontSize = 15;
    std::string Title = "Tavrin";
};

std::string ScreenToSvg(const TScreenBuffer& screen, const TSvgOptions& options = {});

// "#RRGGBB" of one of the 16 PC text colours.
const char* PcColour(int index);
