// The viewer's program-wide state: the next window's number, the size of a
// search's slice and the last search.
#include "support/program_state.h"
#include "viewer/document_search.h"
#include "viewer/text_window.h"

namespace {

const bool registered = KeepAsAtStart(NextWindowNumber) && KeepAsAtStart(TDocumentSearch::SliceBytes) &&
                        KeepAsAtStart(TDocumentSearch::LastRequest);

}  // namespace
