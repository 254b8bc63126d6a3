/*
 * Builds the fixed German texts of the shell's information boxes and shows them. Each text
 * function lists its lines, an empty string standing for a blank row, and MessageText joins them;
 * the matching Show function passes the result to MessageBox. No state is kept here, so the boxes
 * can be shown in any order.
 */
#include "shell/info_boxes.h"

#include <cstdint>

#include "core/codepage437.h"
#include "dialogs/message_box.h"
#include "dialogs/message_text.h"
#include "util/text_routines.h"

namespace {

// Not a measurement: the box always names this figure.
constexpr std::int32_t kShownFreeBytes = 2030043136;

constexpr std::uint16_t kInfoBox = mfInformation | mfOKButton;

}  // namespace

std::string AboutText() {
    return MessageText({CentredLine("Tavrin - SAA Benutzeroberfläche"_oem),
                        CentredLine("für die Antivirenprogramme und Tools von Halvorn"_oem), "",
                        CentredLine("Bei Fragen lesen Sie bitte die Kurzanleitung TAVRIN.TXT!")});
}

std::string CopyrightText() {
    // Seven lines, of which the box's six rows show the first six: the web
    // address stays out of view.
    return MessageText({"", CentredLine("Tavrin/Win32 - Dez. 2025"), "", CentredLine("Copyright (C) 2025 Halvorn"),
                        CentredLine("Programmiert von Halvorn Software"), "", CentredLine("www.halvorn.example")});
}

std::string FreeMemoryText() {
    // The figure 2030043136 fits a signed 32-bit integer, whose limit is 2147483647; a larger one
    // would need a wider type.
    return MessageText(
        {CentredLine("Speicherplatz:"), CentredLine("Sie haben noch maximal " + GroupThousands(kShownFreeBytes) +
                                                    " Bytes Arbeitsspeicher zur freien Verfügung."_oem)});
}

// TShellApp::ToggleVideoMode shows this when ScreenHeight is the same after the mode change as
// before it.
std::string LinesNotSwitchedText() {
    return MessageText({"", CentredLine("Das Terminal hat die Zeilenzahl nicht umgestellt.")});
}

void ShowAbout() { MessageBox(AboutText(), kInfoBox); }
void ShowCopyright() { MessageBox(CopyrightText(), kInfoBox); }
void ShowFreeMemory() { MessageBox(FreeMemoryText(), kInfoBox); }
void ShowLinesNotSwitched() { MessageBox(LinesNotSwitchedText(), kInfoBox); }
