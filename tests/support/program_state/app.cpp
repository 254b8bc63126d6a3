// The application layer's program-wide state.
#include "app/background_work.h"
#include "memory/low_memory.h"
#include "support/program_state.h"

namespace {

const bool registered = KeepAsAtStart(BackgroundBudgetMs) && AddStateReset(RefreshMemoryFigure);

}  // namespace
