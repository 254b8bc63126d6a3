// The search keys of every window that shows lines (a document, the list of
// all matches, a run's output), one set with one request for the whole
// program: Ctrl-F asks for a text or pattern ("Suchen") and finds it, or
// opens the list of all the lines that hold it when the dialog asks for
// that; Ctrl-L finds the same again in the direction last chosen (and asks
// first while nothing has been searched for); Ctrl-G asks for a line. What
// finding and going to a line mean is the window's own.
#pragma once

#include <functional>

#include "core/event.h"
#include "viewer/find_dialog.h"

// What a window does for the search keys.
struct TSearchKeyActions {
    // Ends whatever search or go-to the window has under way; before any key.
    std::function<void()> Cancel;
    // Finds request's text: again, on from the last match found; otherwise
    // from what is in sight.
    std::function<void(const TFindRequest& request, bool again)> Find;
    // Opens the list of all the lines that hold request's text.
    std::function<void(const TFindRequest& request)> ListAll;
    // Asks for a line and goes there.
    std::function<void()> GoToLine;
};

// The search text and options the next search starts with, the same in
// every window.
extern TFindRequest SharedFindRequest;

// Acts on Ctrl-F, Ctrl-L and Ctrl-G; true when key was one of them.
bool HandleSearchKey(TKeyCode key, const TSearchKeyActions& actions);
