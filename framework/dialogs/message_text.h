// Builders of message texts in the control codes of text_layout.h, so that a
// text reads as its lines: MessageText({"", CentredLine("Achtung:"), "x"}).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "dialogs/text_layout.h"

// A logical line that the box centres.
inline std::string CentredLine(std::string_view text) { return kTextCentre + std::string(text); }

// The logical lines as one message text: a line end between each two of
// them, none after the last.
inline std::string MessageText(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (&line != lines.begin()) text += kTextLineEnd;
        text += line;
    }
    return text;
}
