// The screen as the program sees it: its size and mode, the driver that shows
// it, and the frame the views are composed into.
#pragma once

#include <cstdint>

#include "core/framework_state.h"
#include "core/screen_buffer.h"
#include "drivers/driver.h"

// Screen modes (ScreenMode).
enum : std::uint16_t {
    smBW80 = 0x0002,
    smCO80 = 0x0003,
    smMono = 0x0007,
    smFont8x8 = 0x0100,  // 43 or 50 lines
};

// The screen's part of the framework's state.
inline int& ScreenWidth = Framework.ScreenWidth;
inline int& ScreenHeight = Framework.ScreenHeight;
inline std::uint16_t& ScreenMode = Framework.ScreenMode;
// True when the screen can switch between its normal and its high line count.
inline bool& HiResScreen = Framework.HiResScreen;
inline bool& ShowMarkers = Framework.ShowMarkers;

// The driver that shows the screen and delivers input. Must be set (and
// started) before the application is constructed.
TDriver& CurrentDriver();
void SetDriver(TDriver* driver);
bool HasDriver();

// The screen mode that a screen of the given line count is in.
std::uint16_t ModeForLines(int lines);
// Reads the driver's size and mode into the globals above.
void ReadScreenSize();
