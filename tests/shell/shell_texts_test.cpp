#include "shell/shell_texts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/message_text.h"

namespace {

TEST(ShellTexts, AreTheLogicalLinesInCodePage437) {
    // The literal breaks off after \x84 because a hex escape takes in every hex digit behind it,
    // and the c of "che" is one.
    EXPECT_EQ(AboutText(), MessageText({CentredLine("Tavrin - SAA Benutzeroberfl\x84"
                                                    "che"),
                                        CentredLine("f\x81r die Antivirenprogramme und Tools von Halvorn"), "",
                                        CentredLine("Bei Fragen lesen Sie bitte die Kurzanleitung TAVRIN.TXT!")}));
    EXPECT_EQ(FreeMemoryText(),
              MessageText({CentredLine("Speicherplatz:"),
                           CentredLine("Sie haben noch maximal 2.030.043.136 Bytes Arbeitsspeicher zur freien "
                                       "Verf\x81gung.")}));
}

TEST(ShellTexts, CopyrightHasSevenLinesTheLastOneTheWebAddress) {
    std::string text = CopyrightText();
    EXPECT_EQ(std::count(text.begin(), text.end(), kTextLineEnd), 6);
    // The 27 bytes are two line ends and 25 for the centred line, one more than its 24 characters
    // of wording.
    EXPECT_EQ(text.substr(0, 27), MessageText({"", CentredLine("Tavrin/Win32 - Dez. 2025"), ""}));
    EXPECT_EQ(text.substr(text.rfind(kTextLineEnd)), MessageText({"", CentredLine("www.halvorn.example")}));
}

}  // namespace
