#include "viewer/text_viewer.h"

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
    const std::uint8_t color = MapColor(3);
    const int width = Size.X;
    const std::size_t left = Delta.X > 0 ? std::size_t(Delta.X) : 0;
    TDrawBuffer buffer(width);
    for (int y = 0; y < Size.Y; ++y) {
        buffer.MoveChar(0, ' ', color, width);
        const int line = Delta.Y + y;
        if (line >= 0 && line < Lines->Count()) {
            const std::string_view text = Lines->At(line);
            if (text.size() > left) buffer.MoveStr(0, text.substr(left, std::size_t(width)), color);
        }
        WriteLine(0, y, width, 1, buffer);
    }
}

TPalette TTextViewer::GetPalette() const { return {}; }

bool TTextViewer::Valid(TCommand) { return Usable; }
