#include "viewer/text_window.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/program.h"
#include "system/os_services.h"
#include "viewer/text_viewer.h"
#include "windows/frame.h"
#include "windows/scroll_bar.h"

namespace {

// The column where the horizontal bar starts in the bottom line, as the
// standard bar does.
constexpr int BarStart = 2;

// The end of path that fits room: "..." and the last directories with the
// name, or the name's start where not even "...\" and the name fit.
std::string FittedPath(const std::string& path, int room) {
    if (room <= 0) return {};
    const std::size_t fits = std::size_t(room);
    if (path.size() <= fits) return path;
    const std::string_view cut = "...";
    const char* separators = "/\\";
    for (std::size_t at = path.find_first_of(separators); at != std::string::npos;
         at = path.find_first_of(separators, at + 1))
        if (cut.size() + path.size() - at <= fits) return std::string(cut) + path.substr(at);
    const std::size_t last = path.find_last_of(separators);
    const std::string name = last == std::string::npos ? path : path.substr(last + 1);
    return name.substr(0, fits);
}

}  // namespace

TTextWindow::TTextWindow(const std::string& fileName)
    : TNumberedWindow(Os().DisplayName(fileName)), path_(Os().DisplayName(fileName)) {
    Attach(new TTextViewer(PaneBounds(), HScrollBar, VScrollBar, fileName));
}

std::string TTextWindow::GetTitle(int maxSize) const {
    if (path_.empty()) return TNumberedWindow::GetTitle(maxSize);
    return FittedPath(path_, std::min(maxSize, int(kMaxWindowTitle)));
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
    // How far a search has come while it runs, else how far the reading;
    // then where the match in sight stands among all.
    std::string note;
    if (viewer_->Search.Searching()) note = " Suche " + std::to_string(viewer_->Search.PercentDone()) + "% ";
    else if (viewer_->Reading()) note = " gelesen " + std::to_string(viewer_->Reader.PercentDone()) + "% ";
    const std::string place = viewer_->Search.PlaceText();
    if (!place.empty()) note += (note.empty() ? " " : "") + place + " ";
    if (note == Note) return;
    Note = note;
    TRect bar = HScrollBar->GetBounds();
    bar.A.X = std::min(BarStart + int(Note.size()), bar.B.X - 1);
    if (bar != HScrollBar->GetBounds()) HScrollBar->ChangeBounds(bar);
    if (Frame) Frame->DrawView();
}
