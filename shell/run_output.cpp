#include "shell/run_output.h"

#include <new>

#include "app/program.h"
#include "dialogs/message_box.h"
#include "dialogs/message_text.h"
#include "memory/low_memory.h"
#include "shell/last_output.h"
#include "shell/run_history.h"
#include "shell/shell_texts.h"
#include "viewer/document/text_document.h"
#include "viewer/low_memory_box.h"
#include "viewer/output_window.h"
#include "viewer/viewer_messages.h"
#include "views/desktop.h"

namespace {

TOutputWindow* WindowOf(int run) {
    for (TView* v = Desktop->First(); v; v = v->NextView())
        if (auto* window = dynamic_cast<TOutputWindow*>(v); window && window->Run == run) return window;
    return nullptr;
}

void Open(const TKeptRun& run) {
    // A command chosen after a pause: the memory figure may be old.
    RefreshMemoryFigure();
    if (LowMemory() || DocumentTooLarge(run.Note.size() + run.Text().size())) {
        ShowLowMemory();
        return;
    }
    bool cutShort = false;
    std::shared_ptr<TTextLines> lines = TextDocument(run.Note, run.Text(), cutShort);
    TOutputWindow* window = lines ? new (std::nothrow) TOutputWindow(run.Number, run.Title, std::move(lines)) : nullptr;
    if (!window) {
        ShowLowMemory();
        return;
    }
    Desktop->Insert(window);
    if (cutShort) ShowLowMemory();
}

}  // namespace

void ShowRunOutput(const TRunHistory& history) {
    if (!Desktop) return;
    const TKeptRun* run = history.Last();
    if (!run) {
        MessageBox(NothingRunYetText(), mfInformation | mfOKButton);
        return;
    }
    // A run whose window was never opened is news wherever the user is;
    // once it is open, a run's window steps back to the run before it.
    auto* shown = dynamic_cast<TOutputWindow*>(Desktop->Current);
    if (shown && WindowOf(run->Number)) {
        run = history.Before(shown->Run);
        // The oldest run kept is shown already.
        if (!run) return;
    }
    if (TOutputWindow* window = WindowOf(run->Number)) {
        window->Select();
        return;
    }
    if (!run->Recorded) {
        MessageBox(NotRecordedText(run->Failure), mfInformation | mfOKButton);
        return;
    }
    Open(*run);
}
