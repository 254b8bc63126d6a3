// The marks of a search on one drawn row, the same in every window that
// shows lines: every match of the row's text in the other-match colour, then
// the one match set apart (the match found, or the match that Enter shows)
// on top in a colour of its own, so that it shows whole where matches
// overlap.
#pragma once

#include <cstdint>
#include <string_view>

class TDrawBuffer;
class TLineMatcher;

struct TRowMarks {
    int TextAt = 0;  // the buffer column where the text's first byte would stand (may be off the left)
    int Width = 0;   // the buffer's columns
    std::uint8_t OtherColor = 0;
    // The match that starts at this column is the one set apart; -1 for none.
    int ApartColumn = -1;
    std::uint8_t ApartColor = 0;
};

void MarkMatches(TDrawBuffer& buffer, const TLineMatcher& matcher, std::string_view text, const TRowMarks& marks);
