#include "memory/low_memory.h"

#include "memory/memory_reserve.h"
#include "system/os_services.h"

namespace {

// Asking the system costs a few file reads on POSIX; these bounds keep that to
// about one question per 4 MiB a reader takes, and keep a figure from going
// stale under allocations nobody noted.
constexpr std::uint64_t RefreshAfterBytes = std::uint64_t(4) << 20;
constexpr std::uint32_t RefreshAfterAnswers = 1u << 16;

struct TMemoryFigure {
    std::uint64_t Available = 0;   // as the system last reported it
    std::uint64_t TakenSince = 0;  // noted by callers since then
    // Answers that may still be given from the figure; 0 asks the system.
    std::uint32_t AnswersLeft = 0;
    bool Low = false;
};

TMemoryFigure figure;

void Judge() {
    const std::uint64_t left = figure.Available > figure.TakenSince ? figure.Available - figure.TakenSince : 0;
    figure.Low = left < LowMemoryReserve;
}

}  // namespace

bool LowMemory() {
    // An allocation already failed: the reserve went to let the box show.
    if (SafetyPoolExhausted()) return true;
    if (figure.AnswersLeft == 0) {
        figure.Available = Os().AvailableMemory();
        figure.TakenSince = 0;
        figure.AnswersLeft = RefreshAfterAnswers;
        Judge();
    }
    --figure.AnswersLeft;
    return figure.Low;
}

void NoteMemoryTaken(std::uint64_t bytes) {
    figure.TakenSince += bytes;
    if (figure.TakenSince >= RefreshAfterBytes) figure.AnswersLeft = 0;
    else Judge();
}

void RefreshMemoryFigure() { figure.AnswersLeft = 0; }
