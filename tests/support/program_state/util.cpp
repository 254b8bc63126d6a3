// The program's name and path (util/program_identity.h).
#include "support/program_state.h"
#include "util/program_identity.h"

namespace {

const bool registered = KeepAsAtStart(ProgName) && KeepAsAtStart(ProgPath);

}  // namespace
