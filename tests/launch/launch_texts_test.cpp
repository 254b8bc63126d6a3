/*
 * Checks the wording of the box for a program that was not found, and the limit of 255 characters
 * that a box text is cut to.
 */
#include "launch/launch_texts.h"

#include <gtest/gtest.h>

#include "dialogs/message_text.h"

namespace {

TEST(ProgramNotFoundText, NamesTheProgramInCapitals) {
    EXPECT_EQ(ProgramNotFoundText("tools\\zok.com"),
              MessageText({"", CentredLine("Achtung:"), "", CentredLine("Programm TOOLS\\ZOK.COM existiert nicht!"),
                           CentredLine("Bitte Pfadeinstellung kontrollieren!")}));
    // The byte 0x81 has to become 0x9A, so the capitals reach past the ASCII letters.
    EXPECT_NE(ProgramNotFoundText("m\x81ll.exe").find("Programm M\x9ALL.EXE existiert"), std::string::npos);
}

TEST(BoxText, IsTheLinesCutAt255Characters) {
    const std::string longName(300, 'a');
    EXPECT_EQ(ProgramNotFoundText(longName).size(), 255u);
    EXPECT_EQ(ProgramNotFoundText(longName).substr(0, 26),
              MessageText({"", CentredLine("Achtung:"), "", CentredLine("Programm AAAA")}));
    EXPECT_EQ(BoxText({"", CentredLine("kurz")}), MessageText({"", CentredLine("kurz")}));
}

}  // namespace
