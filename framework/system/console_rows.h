// What a run left in a console's screen buffer, told from the buffer's rows:
// the console has interpreted the run's output already (line ends, CR,
// cursor moves), so its rows are the lines the user saw. Pure functions of
// the rows, so that the platform side only reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where the run's first row stands once it has ended. Before the run,
// `above` held the rows right above its first row `start` (the last one
// next to it); `now` holds the buffer's rows from the top as they are after
// it. A buffer that scrolled moved all of them up by the same count: the
// smallest shift under which the rows above that are still in the buffer
// stand where they stood is taken. Rows compare without their blanks at the
// end, so that a buffer made wider or narrower meanwhile (mode con) still
// matches. lost: the rows above have all left the
// buffer, or none matches, so that the run's first rows may have gone too;
// the run then starts at the buffer's top.
int RunStartRow(const std::vector<std::u16string>& above, int start, const std::vector<std::u16string>& now,
                bool& lost);

// One row as a line of code page 437 text: blanks at its end dropped, "?"
// for a character code page 437 lacks and for those that would end or split
// a line of a document (LF, CR, Ctrl-Z), a blank for an empty cell (0).
std::string ConsoleRowText(std::u16string_view row);

// The lines of rows [first, last] of `now`, each ended by '\n'.
std::string ConsoleRowsText(const std::vector<std::u16string>& now, int first, int last);
