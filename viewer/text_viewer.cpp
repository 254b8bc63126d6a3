#include "viewer/text_viewer.h"

#include <algorithm>
#include <cstddef>

#include "app/low_memory.h"
#include "core/draw_buffer.h"
#include "dialogs/message_box.h"
#include "util/low_memory_box.h"
#include "viewer/read_document.h"
#include "viewer/viewer_messages.h"

TTextViewer::TTextViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         const std::string& fileName)
    : TScroller(bounds, hScrollBar, vScrollBar), Lines(std::make_unique<TTextLines>()) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    const TDocumentLoad load = ReadDocument(fileName, *Lines);
    if (!load.Opened) {
        MessageBox(CannotOpenText(fileName), mfError | mfOKButton);
        Usable = false;
    }
    if (load.CutShort || LowMemory()) ShowLowMemory();
    SetLimit(Lines->LongestLine(), Lines->Count());
}

TTextViewer::~TTextViewer() {
    Lines.reset();
    // The lines' memory is back: the next low-memory answer must see it.
    RefreshMemoryFigure();
}

void TTextViewer::Draw() {
    const std::uint8_t color = MapColor(1);
    const std::uint8_t matchColor = MapColor(2);
    const int width = Size.X;
    const std::size_t left = Delta.X > 0 ? std::size_t(Delta.X) : 0;
    TDrawBuffer buffer(width);
    for (int y = 0; y < Size.Y; ++y) {
        buffer.MoveChar(0, ' ', color, width);
        const int line = Delta.Y + y;
        if (line >= 0 && line < Lines->Count()) {
            const std::string_view text = Lines->At(line);
            if (text.size() > left) buffer.MoveStr(0, text.substr(left, std::size_t(width)), color);
            if (const TTextMatch* match = Search.MarkOn(*this, line)) {
                const int from = std::max(0, match->Column - Delta.X);
                const int to = std::min(width, match->Column + match->Length - Delta.X);
                if (to > from) buffer.PutAttribute(from, matchColor, to - from);
            }
        }
        WriteLine(0, y, width, 1, buffer);
    }
}

void TTextViewer::HandleEvent(TEvent& event) {
    TScroller::HandleEvent(event);
    Search.HandleEvent(*this, *Lines, event);
}

TPalette TTextViewer::GetPalette() const { return "\x03\x07"; }

bool TTextViewer::Valid(TCommand) { return Usable; }
