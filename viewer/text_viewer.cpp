#include "viewer/text_viewer.h"

#include <algorithm>
#include <cstddef>

#include "core/draw_buffer.h"
#include "core/keys.h"
#include "dialogs/message_box.h"
#include "memory/low_memory.h"
#include "system/os_services.h"
#include "viewer/low_memory_box.h"
#include "viewer/match_list.h"
#include "viewer/viewer_messages.h"

TTextViewer::TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         std::shared_ptr<TTextLines> lines)
    : TScroller(bounds, hScrollBar, vScrollBar),
      Lines(std::move(lines)),
      Reader(*Lines),
      Search(*this, *Lines, [this] { return Reading(); }) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Search.ProgressChanged = [this] {
        if (ProgressChanged) ProgressChanged();
    };
    Search.ListAll = [this](const TFindRequest& request) { OpenMatchList(Lines, request); };
    TakeLines();
}

TTextViewer::TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         const std::string& fileName)
    : TTextViewer(bounds, hScrollBar, vScrollBar, std::make_shared<TTextLines>()) {
    if (!Reader.Open(fileName)) {
        MessageBox(CannotOpenText(Os().DisplayName(fileName)), mfError | mfOKButton);
        Usable = false;
    }
    // A first short slice comes at once, so that the window opens with its
    // first page; the rest is read while the program is idle.
    if (Reader.ReadSlice(FirstSliceBytes)) Start();
    else if (Reader.CutShort() || LowMemory()) ShowLowMemory();
    TakeLines();
}

TTextViewer::~TTextViewer() {
    // The window is being torn down around the pane: stopping a search must
    // not call back into it.
    ProgressChanged = nullptr;
    Search.ProgressChanged = nullptr;
    // Reading and searching stop with the pane: no slice may run on lines
    // that are gone.
    Stop();
    Search.Cancel();
    // A worker still splitting the text stops before the text goes.
    Reader.Stop();
    Lines.reset();
    // The lines' memory is back: the next low-memory answer must see it.
    RefreshMemoryFigure();
}

bool TTextViewer::RunSlice() {
    const bool more = Reader.ReadSlice();
    TakeLines();
    if (ProgressChanged) ProgressChanged();
    if (!more) {
        Stop();
        if (Reader.CutShort() || LowMemory()) ShowLowMemory();
    }
    return more;
}

void TTextViewer::TakeLines() {
    SetLimit(Lines->LongestLine(), Lines->Count());
    Search.LinesGrew();
    if (!followEnd_) return;
    // Scrolling elsewhere meanwhile ends the following.
    if (Delta.Y != followedY_) followEnd_ = false;
    else GoToEnd(Delta.X);
    if (!Reading()) followEnd_ = false;
}

void TTextViewer::GoToEnd(int x) {
    ScrollTo(x, Limit.Y - Size.Y);
    followedY_ = Delta.Y;
}

void TTextViewer::HandleEvent(TEvent& event) {
    TScroller::HandleEvent(event);
    Search.HandleEvent(event);
    if (event.What != evKeyDown) return;
    switch (event.KeyDown.KeyCode) {
    case kbCtrlHome:
    case kbCtrlPgUp:
        followEnd_ = false;
        ScrollTo(0, 0);
        break;
    case kbCtrlEnd:
    case kbCtrlPgDn:
        GoToEnd(0);
        followEnd_ = Reading();
        break;
    default: return;
    }
    ClearEvent(event);
}

void TTextViewer::Draw() {
    const std::uint8_t color = MapColor(1);
    const std::uint8_t foundColor = MapColor(2);
    const std::uint8_t matchColor = MapColor(3);
    const int width = Size.X;
    const std::size_t left = Delta.X > 0 ? std::size_t(Delta.X) : 0;
    TDrawBuffer buffer(width);
    for (int y = 0; y < Size.Y; ++y) {
        buffer.MoveChar(0, ' ', color, width);
        const int line = Delta.Y + y;
        if (line >= 0 && line < Lines->Count()) {
            const std::string_view text = Lines->At(line);
            if (text.size() > left) buffer.MoveStr(0, text.substr(left, std::size_t(width)), color);
            // The other matches first, so that the found one shows whole
            // where matches overlap.
            int foundFrom = 0, foundTo = 0;
            Search.MarksOn(line, text, [&](int column, int length, bool found) {
                const int from = std::max(0, column - Delta.X);
                const int to = std::min(width, column + length - Delta.X);
                if (found) {
                    foundFrom = from;
                    foundTo = to;
                } else if (to > from) {
                    buffer.PutAttribute(from, matchColor, to - from);
                }
            });
            if (foundTo > foundFrom) buffer.PutAttribute(foundFrom, foundColor, foundTo - foundFrom);
        }
        WriteLine(0, y, width, 1, buffer);
    }
}

TPalette TTextViewer::GetPalette() const { return "\x03\x07\x08"; }

bool TTextViewer::Valid(TCommand) { return Usable; }
