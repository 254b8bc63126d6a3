/*
 * Lays out and creates a dialog's row of buttons. InsertButtonRow gathers the titles, lets
 * ButtonRowBounds compute equal, centred rectangles, and then pairs specs and bounds by index.
 */
#include "dialogs/button_row.h"

#include <algorithm>

#include "core/draw_buffer.h"
#include "dialogs/button.h"
#include "dialogs/dialog.h"

// "~C~ancel" needs 6 + 2 + 1 = 9 columns and so gets 10; a title of 12 characters gets 15.
int ButtonWidth(const std::string& title) { return std::max(kMinButtonWidth, CStrLen(title) + 2 + 1); }

std::vector<TRect> ButtonRowBounds(TPoint dialogSize, const std::vector<std::string>& titles) {
    int width = kMinButtonWidth;
    for (const std::string& title : titles) width = std::max(width, ButtonWidth(title));
    const int count = int(titles.size());
    // Three buttons of width 10 take 30 + 2 * 2 = 34 columns, so in a dialog 40 wide the first
    // starts at column 3. With no titles the total is 0 and the result is empty.
    const int total = count * width + std::max(0, count - 1) * kButtonGap;
    int x = (dialogSize.X - total) / 2;
    const int y = dialogSize.Y - 3;
    std::vector<TRect> bounds;
    for (int i = 0; i < count; ++i, x += width + kButtonGap) bounds.emplace_back(x, y, x + width, y + 2);
    return bounds;
}

std::vector<TButton*> InsertButtonRow(TDialog& dialog, const std::vector<TButtonSpec>& buttons) {
    std::vector<std::string> titles;
    for (const TButtonSpec& b : buttons) titles.push_back(b.Title);
    const std::vector<TRect> bounds = ButtonRowBounds(dialog.Size, titles);
    std::vector<TButton*> inserted;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = new TButton(bounds[i], buttons[i].Title, buttons[i].Command, i == 0 ? bfDefault : bfNormal);
        dialog.Insert(button);
        inserted.push_back(button);
    }
    return inserted;
}
