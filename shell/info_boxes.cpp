/*
 * Builds a box's text anew on every call and passes it to MessageBox with one shared flag set,
 * keeping no state between calls.
 */
#include "shell/info_boxes.h"

#include <cstdint>

#include "dialogs/message_box.h"
#include "shell/shell_texts.h"

namespace {

constexpr std::uint16_t kInfoBox = mfInformation | mfOKButton;

}  // namespace

void ShowAbout() { MessageBox(AboutText(), kInfoBox); }
void ShowCopyright() { MessageBox(CopyrightText(), kInfoBox); }
void ShowFreeMemory() { MessageBox(FreeMemoryText(), kInfoBox); }
void ShowLinesNotSwitched() { MessageBox(LinesNotSwitchedText(), kInfoBox); }
