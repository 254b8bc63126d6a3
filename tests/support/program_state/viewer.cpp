// The viewer's program-wide state: the next window's number, the size of a
// search's slice, the last search and the texts given in the search and go-to
// dialogs.
#include "support/program_state.h"
#include "viewer/document_search.h"
#include "viewer/find_dialog.h"
#include "viewer/text_window.h"

namespace {

const bool registered = KeepAsAtStart(NextWindowNumber) && KeepAsAtStart(TDocumentSearch::SliceBytes) &&
                        KeepAsAtStart(TDocumentSearch::LastRequest) && KeepAsAtStart(FindHistory) &&
                        KeepAsAtStart(GoToHistory);

}  // namespace
