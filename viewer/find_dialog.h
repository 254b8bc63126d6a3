// The dialogs of a window that shows lines: "Suchen" asks for a search text
// (or pattern) and how to match it, "Gehe zu Zeile" for a line number, and a
// box asks whether a search that ran to the end goes on from the top. Each is
// built, run modally on the desktop and destroyed by one call. The input
// lines of "Suchen" and "Gehe zu Zeile" keep the texts given there during
// the program's run.
#pragma once

#include <memory>
#include <string>

#include "dialogs/history_list.h"
#include "viewer/document/line_matcher.h"

// What the "Suchen" dialog asks for: the text and how it matches, then where
// to look.
struct TFindRequest : TSearchOptions {
    bool Backwards = false;
    // Lists every line that holds the text in a window of its own instead;
    // for that one search only.
    bool ListAll = false;
};

// Shows "Suchen" filled with request (the text selected) and, on OK, stores
// what the user chose there and returns true. A pattern that is not one gets
// a box that names the fault, and the dialog opens again with the text.
// Cancelled, or with no desktop to show it on, it returns false and leaves
// request alone.
bool RunFindDialog(TFindRequest& request);

// Shows "Gehe zu Zeile", its input filled with topLine (counted from 1) and
// a line that tells how many lines the document has, or knows so far while
// it is still read; lineCount, asked again while the dialog is open, keeps
// that line up to date. On OK returns the number typed (counted from 1,
// capped at the largest int), 0 for an empty field; -1 when cancelled.
int RunGoToLineDialog(int topLine, const std::function<int()>& lineCount, const std::function<bool()>& stillReading);
int RunGoToLineDialog(int topLine, int lineCount, bool stillReading);

// What every window that shows lines does when a search found no more
// matches up to the end (the start, backwards): where nothing can stand at
// the other end (the search began there, or no match is anywhere), the box
// "Der Suchtext wurde nicht gefunden." and false; otherwise the question
// whether to go on from the other end, true for "Ja".
bool GoOnFromTheOtherEnd(bool backwards, bool nothingThere);

// The texts given in the two dialogs, most recent first.
extern THistory FindHistory;
extern THistory GoToHistory;
