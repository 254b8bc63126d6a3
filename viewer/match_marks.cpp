/*
 * Recolours the cells of a drawn row, turning each match's text columns into buffer columns cut to
 * the row.
 */
#include "viewer/match_marks.h"

#include <algorithm>

#include "core/draw_buffer.h"
#include "viewer/document/line_matcher.h"

void MarkMatches(TDrawBuffer& buffer, const TLineMatcher& matcher, std::string_view text, const TRowMarks& marks) {
    int apartFrom = 0, apartTo = 0;
    matcher.EachIn(text, [&](int column, int length) {
        // With TextAt -5, a match at column 3 of length 4 covers -2 to 2 and is cut to 0 to 2.
        const int from = std::max(0, marks.TextAt + column);
        const int to = std::min(marks.Width, marks.TextAt + column + length);
        if (column == marks.ApartColumn) {
            apartFrom = from;
            apartTo = to;
        } else if (to > from) {
            buffer.PutAttribute(from, marks.OtherColor, to - from);
        }
    });
    if (apartTo > apartFrom) buffer.PutAttribute(apartFrom, marks.ApartColor, apartTo - apartFrom);
}
