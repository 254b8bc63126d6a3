/*
 * Checks how text is drawn into a one-row cell buffer, looking at both characters and attributes,
 * and which command numbers a command set can hold.
 */
#include <gtest/gtest.h>

#include "core/command_set.h"
#include "core/draw_buffer.h"

namespace {
std::string Chars(const TDrawBuffer& b) {
    std::string s;
    for (int i = 0; i < b.Width(); ++i) s.push_back(char(b[i].Char));
    return s;
}
}  // namespace

TEST(DrawBuffer, TildeTextTakesTwoColours) {
    TDrawBuffer b(8);
    b.MoveChar(0, ' ', 0x70, 8);
    // The low byte 0x70 colours plain text and the high byte 0x74 the part between tildes; the
    // tildes take no cell, so nine characters fill seven.
    int n = b.MoveCStr(1, "~F1~ Info", 0x7470);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(Chars(b), " F1 Info");
    EXPECT_EQ(b[1].Attr, 0x74);
    EXPECT_EQ(b[2].Attr, 0x74);
    EXPECT_EQ(b[3].Attr, 0x70);
    EXPECT_EQ(CStrLen("~F1~ Info"), 7);
}

TEST(DrawBuffer, WritesPastTheEndAreDropped) {
    TDrawBuffer b(4);
    b.MoveChar(0, '.', 0x07, 4);
    b.MoveStr(2, "abcdef", 0);
    EXPECT_EQ(Chars(b), "..ab");
    EXPECT_EQ(b[3].Attr, 0x07);  // attribute 0 keeps the cell's
    // This asks for columns -2 to 0, so just cell 0 changes.
    b.MoveChar(-2, 'x', 0x1F, 3);
    EXPECT_EQ(Chars(b), "x.ab");
}

TEST(CommandSet, OnlyCommandsUpTo255CanBeMembers) {
    TCommandSet s{cmZoom, 255, 256, 2003};
    EXPECT_TRUE(s.Has(cmZoom));
    EXPECT_TRUE(s.Has(255));
    EXPECT_FALSE(s.Has(256));
    EXPECT_FALSE(s.Has(2003));
    s.DisableCmd(TCommandSet{cmZoom});
    EXPECT_FALSE(s.Has(cmZoom));
}
