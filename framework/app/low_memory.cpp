#include "app/low_memory.h"

#include "system/os_services.h"

namespace {

// Asking the system costs a few file reads on POSIX; these bounds keep that to
// about one question per 4 MiB a reader takes, and keep a figure from going
// stale under allocations nobody noted.
constexpr std::uint64_t RefreshAfterBytes = std::uint64_t(4) << 20;
constexpr std::uint32_t RefreshAfterAnswers = 1u << 16;

struct TMemoryFigure {
    bool Known = false;
    std::uint64_t Available = 0;   // as the system last reported it
    std::uint64_t TakenSince = 0;  // noted by callers since then
    std::uint32_t AnswersSince = 0;
};

TMemoryFigure figure;

}  // namespace

bool LowMemory() {
    if (!figure.Known || figure.TakenSince >= RefreshAfterBytes ||
        figure.AnswersSince >= RefreshAfterAnswers) {
        figure.Available = Os().AvailableMemory();
        figure.TakenSince = 0;
        figure.AnswersSince = 0;
        figure.Known = true;
    }
    ++figure.AnswersSince;
    const std::uint64_t left =
        figure.Available > figure.TakenSince ? figure.Available - figure.TakenSince : 0;
    return left < LowMemoryReserve;
}

void NoteMemoryTaken(std::uint64_t bytes) { figure.TakenSince += bytes; }

void RefreshMemoryFigure() { figure.Known = false; }
