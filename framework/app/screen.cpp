/*
 * Reaches the driver through the pointer in Framework and copies its size and abilities into the
 * global screen variables, so SetDriver has to come before ReadScreenSize.
 */
#include "app/screen.h"

#include <stdexcept>

TDriver& CurrentDriver() {
    if (!Framework.Driver) throw std::logic_error("no screen driver set");
    return *Framework.Driver;
}
void SetDriver(TDriver* d) { Framework.Driver = d; }
bool HasDriver() { return Framework.Driver != nullptr; }

std::uint16_t ModeForLines(int lines) { return std::uint16_t(smCO80 | ((lines == 43 || lines == 50) ? smFont8x8 : 0)); }

void ReadScreenSize() {
    TPoint size = CurrentDriver().Size();
    ScreenWidth = size.X;
    ScreenHeight = size.Y;
    ScreenMode = ModeForLines(size.Y);
    // Swaps only the low byte, so the 50-line mode 0x0103 becomes 0x0107.
    if (CurrentDriver().Monochrome()) ScreenMode = std::uint16_t((ScreenMode & ~0xFF) | smMono);
    HiResScreen = CurrentDriver().CanSwitchLines();
}
