// Command numbers of the framework. Applications number their own commands
// above these; only commands 0 to 255 can be disabled (see TCommandSet).
#pragma once

#include <cstdint>

using TCommand = std::uint16_t;

enum : TCommand {
    cmValid = 0,
    cmQuit = 1,
    cmError = 2,
    cmMenu = 3,
    cmClose = 4,
    cmZoom = 5,
    cmResize = 6,
    cmNext = 7,
    cmPrev = 8,
    cmHelp = 9,
    cmOK = 10,
    cmCancel = 11,
    cmYes = 12,
    cmNo = 13,
    cmDefault = 14,
    cmTile = 25,
    cmCascade = 26,

    // Broadcasts (evBroadcast) between views.
    cmReceivedFocus = 50,
    cmReleasedFocus = 51,
    cmCommandSetChanged = 52,
    cmScrollBarChanged = 53,
    cmScrollBarClicked = 54,
    cmSelectWindowNum = 55,
    cmScreenChanged = 56,  // the screen's size or mode changed
    cmDefaultButton = 57,  // a dialog asks its default button to press itself
};
