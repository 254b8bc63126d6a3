// The two dialogs of a document window: "Suchen" asks for a search text and
// whether letter case counts, "Gehe zu Zeile" for a line number. Each is
// built, run modally on the desktop and destroyed by one call.
#pragma once

#include <string>

// What the "Suchen" dialog asks for.
struct TFindRequest {
    std::string Text;
    bool MatchCase = false;
    bool Backwards = false;
    // Lists every line that holds the text in a window of its own instead;
    // for that one search only.
    bool ListAll = false;
};

// Shows "Suchen" filled with request (the text selected) and, on OK, stores
// what the user chose there and returns true. Cancelled, or with no desktop
// to show it on, it returns false and leaves request alone.
bool RunFindDialog(TFindRequest& request);

// Shows "Gehe zu Zeile", its input filled with topLine (counted from 1) and
// a line that tells how many lines the document has, or knows so far while
// it is still read. On OK returns the number typed (counted from 1, capped at
// the largest int), 0 for an empty field; -1 when cancelled.
int RunGoToLineDialog(int topLine, int lineCount, bool stillReading);
