/*
 * Keeps up to 32 on/off items as bits of Value, which the base class draws through Mark and
 * changes through Press.
 */
#include "dialogs/check_boxes.h"

void TCheckBoxes::Draw() { DrawBox(" [ ] ", 2, 'X'); }

// The range test comes first because shifting a 32-bit value by 32 or more is undefined.
bool TCheckBoxes::Mark(int item) const { return item >= 0 && item < 32 && (Value >> item & 1u) != 0; }

void TCheckBoxes::Press(int item) {
    if (item >= 0 && item < 32) Value ^= std::uint32_t(1) << item;
}

void TCheckBoxes::SetChecked(int item, bool on) {
    if (item < 0 || item >= 32) return;
    if (on) Value |= std::uint32_t(1) << item;
    else Value &= ~(std::uint32_t(1) << item);
    DrawView();
}
