#include "viewer/text_window.h"

#include <algorithm>
#include <string>

#include "app/program.h"
#include "system/os_services.h"
#include "viewer/text_viewer.h"
#include "windows/frame.h"
#include "windows/scroll_bar.h"

namespace {

// The column where the horizontal bar starts in the bottom line, as the
// standard bar does.
constexpr int BarStart = 2;

}  // namespace

TTextWindow::TTextWindow(const std::string& fileName) : TNumberedWindow(Os().DisplayName(fileName)) {
    Attach(new TTextViewer(PaneBounds(), HScrollBar, VScrollBar, fileName));
}

TTextWindow::TTextWindow(const std::string& title, std::shared_ptr<TTextLines> lines) : TNumberedWindow(title) {
    Attach(new TTextViewer(PaneBounds(), HScrollBar, VScrollBar, std::move(lines)));
}

void TTextWindow::Attach(TTextViewer* viewer) {
    viewer_ = viewer;
    Insert(viewer_);
    viewer_->ProgressChanged = [this] { ShowProgress(); };
    ShowProgress();
}

void TTextWindow::ShowProgress() {
    // How far a search has come while it runs, else how far the reading.
    std::string note;
    if (viewer_->Search.Searching() || viewer_->Reading()) {
        note = ' ';
        note +=
            std::to_string(viewer_->Search.Searching() ? viewer_->Search.PercentDone() : viewer_->Reader.PercentDone());
        note += "% ";
    }
    if (note == Note) return;
    Note = note;
    TRect bar = HScrollBar->GetBounds();
    bar.A.X = std::min(BarStart + int(Note.size()), bar.B.X - 1);
    if (bar != HScrollBar->GetBounds()) HScrollBar->ChangeBounds(bar);
    if (Frame) Frame->DrawView();
}
