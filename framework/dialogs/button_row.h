// The row of push buttons at the foot of a dialog, built the same way in
// every dialog: each button as wide as the row's widest title needs, at
// least 10 columns, the row centred on the third row from the bottom (the
// face there, its shadow below it, then the frame).
#pragma once

#include <string>
#include <vector>

#include "core/commands.h"
#include "core/geometry.h"

class TButton;
class TDialog;

// Face and shadow of a button for title: 10 columns, or the title ("~"
// marks not counted), the two columns of the focus markers beside it and the
// shadow where that is more.
constexpr int kMinButtonWidth = 10;
int ButtonWidth(const std::string& title);
// Between one button's shadow and the next one's face.
constexpr int kButtonGap = 2;

// The bounds of a row of buttons with these titles in a dialog of the given
// size (the dialog's coordinates), left to right.
std::vector<TRect> ButtonRowBounds(TPoint dialogSize, const std::vector<std::string>& titles);

struct TButtonSpec {
    std::string Title;
    TCommand Command;
};

// Inserts the row into dialog; the first button is the default one. Returns
// the buttons in their order.
std::vector<TButton*> InsertButtonRow(TDialog& dialog, const std::vector<TButtonSpec>& buttons);
