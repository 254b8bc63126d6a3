// The layout of a message text in a rectangle of rows: where each logical line
// starts, where it wraps and which lines are centred. A pure function, so the
// static text view and its tests share exactly one notion of what is shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Control characters of a message text.
constexpr char kTextLineEnd = '\x0D';  // ends a logical line
constexpr char kTextCentre = '\x03';   // at a line's start: centre the line

// The rows that text shows in an area width columns wide and at most maxRows
// high. Each row is the text of one screen row, with the blanks that indent a
// centred row in front and no blanks after it; it is never wider than width.
//
// A logical line starts a new row. A line longer than width wraps at the last
// blank that lets the row fit; the blanks at the break are dropped. A word
// longer than width is broken after width characters. A centred line is
// centred on each of its rows. Rows past maxRows are not produced.
std::vector<std::string> LayoutText(std::string_view text, int width, int maxRows);
