#include "shell/info_boxes.h"

#include <cstdint>

#include "core/codepage437.h"
#include "dialogs/message_box.h"
#include "util/text_routines.h"

namespace {

// Not a measurement: the box always names this figure.
constexpr std::int32_t kShownFreeBytes = 2030043136;

constexpr std::uint16_t kInfoBox = mfInformation | mfOKButton;

// A logical line of a message text, centred, and one left as it is.
std::string Centred(const std::string& text) { return "\x03" + text + "\r"; }
std::string Plain(const std::string& text) { return text + "\r"; }

// The text without the line end after its last line.
std::string Lines(std::string text) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

}  // namespace

std::string AboutText() {
    return Lines(Centred("Tavrin - SAA Benutzeroberfläche"_oem) +
                 Centred("für die Antivirenprogramme und Tools von Halvorn"_oem) + Plain("") +
                 Centred("Bei Fragen lesen Sie bitte die Kurzanleitung TAVRIN.TXT!"));
}

std::string CopyrightText() {
    // Seven lines, of which the box's six rows show the first six: the web
    // address stays out of view.
    return Lines(Plain("") + Centred("Tavrin/Win32 - Dez. 2025") + Plain("") + Centred("Copyright (C) 2025 Halvorn") +
                 Centred("Programmiert von Halvorn Software") + Plain("") + Centred("www.halvorn.example"));
}

std::string FreeMemoryText() {
    return Lines(Centred("Speicherplatz:") + Centred("Sie haben noch maximal " + GroupThousands(kShownFreeBytes) +
                                                     " Bytes Arbeitsspeicher zur freien Verfügung."_oem));
}

void ShowAbout() { MessageBox(AboutText(), kInfoBox); }
void ShowCopyright() { MessageBox(CopyrightText(), kInfoBox); }
void ShowFreeMemory() { MessageBox(FreeMemoryText(), kInfoBox); }
