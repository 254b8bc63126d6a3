// The framework's program-wide state: the old names refer into the one
// struct, and one reset puts all of it back.
#include "core/framework_state.h"

#include <gtest/gtest.h>

TEST(FrameworkState, OneResetPutsEverythingBack) {
    Framework.ScreenWidth = 132;
    Framework.ScreenMode = 0x0107;
    Framework.ShadowSize = {0, 0};
    Framework.RedrawRequested = false;
    Framework.Commands.EnableCmd(cmZoom);
    Framework.CommandSetChanged = true;
    Framework.Driver = reinterpret_cast<TDriver*>(&Framework);
    Framework.Os = reinterpret_cast<TOsServices*>(&Framework);

    ResetFrameworkState();
    EXPECT_EQ(Framework.ScreenWidth, 80);
    EXPECT_EQ(Framework.ScreenHeight, 25);
    EXPECT_EQ(Framework.ScreenMode, 0x0003);
    EXPECT_EQ(Framework.ShadowSize, TPoint(2, 1));
    EXPECT_TRUE(Framework.RedrawRequested);
    EXPECT_EQ(Framework.Commands, InitialCommandSet());
    EXPECT_FALSE(Framework.Commands.Has(cmZoom));
    EXPECT_TRUE(Framework.Commands.Has(cmQuit));
    EXPECT_FALSE(Framework.CommandSetChanged);
    EXPECT_EQ(Framework.Driver, nullptr);
    EXPECT_EQ(Framework.Os, nullptr);
}
