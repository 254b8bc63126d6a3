// TOutputWindow: what one program run printed, as a document window: a file
// window in all but its source, titled after the run and knowing which run
// it shows, so that the run's output is opened once and the run before it
// can be found from it.
#pragma once

#include <memory>
#include <string>

#include "viewer/text_window.h"

class TOutputWindow : public TTextWindow {
public:
    TOutputWindow(int run, const std::string& title, std::shared_ptr<TTextLines> lines)
        : TTextWindow(title, std::move(lines)), Run(run) {}

    // The run's number in the history of runs.
    const int Run;
};
