/*
 * Lays the text out afresh at each draw for the view's current size, so no rows are stored that a
 * resize could outdate.
 */
#include "dialogs/static_text.h"

#include "dialogs/text_layout.h"

namespace {
// Index 1: the dialog's static-text entry.
constexpr TPalette cpStaticText = "\x06";
}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string text) : TView(bounds), text_(std::move(text)) {}

void TStaticText::Draw() {
    std::uint8_t color = MapColor(1);
    std::vector<std::string> rows = LayoutText(text_, Size.X, Size.Y);
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b(Size.X);
        b.MoveChar(0, ' ', color, Size.X);
        // The row is already blank, so rows below the text's last one erase what stood there
        // before.
        if (y < int(rows.size())) b.MoveStr(0, rows[y], color);
        WriteLine(0, y, Size.X, 1, b);
    }
}

TPalette TStaticText::GetPalette() const { return cpStaticText; }

void TStaticText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    DrawView();
}
