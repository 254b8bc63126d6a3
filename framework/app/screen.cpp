#include "app/screen.h"

#include <stdexcept>

int ScreenWidth = 80;
int ScreenHeight = 25;
std::uint16_t ScreenMode = smCO80;
bool HiResScreen = false;
bool ShowMarkers = false;

namespace {
TDriver* driver = nullptr;
}

TDriver& CurrentDriver() {
    if (!driver) throw std::logic_error("no screen driver set");
    return *driver;
}
void SetDriver(TDriver* d) { driver = d; }
bool HasDriver() { return driver != nullptr; }

std::uint16_t ModeForLines(int lines) { return std::uint16_t(smCO80 | ((lines == 43 || lines == 50) ? smFont8x8 : 0)); }

void ReadScreenSize() {
    TPoint size = CurrentDriver().Size();
    ScreenWidth = size.X;
    ScreenHeight = size.Y;
    ScreenMode = ModeForLines(size.Y);
    HiResScreen = CurrentDriver().CanSwitchLines();
}
