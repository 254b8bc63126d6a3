/*
 * Defines the shared state and its starting commands, 0 to 255 less five window commands.
 */
#include "core/framework_state.h"

TCommandSet InitialCommandSet() {
    TCommandSet s;
    for (int c = 0; c < 256; ++c) s.EnableCmd(TCommand(c));
    for (TCommand c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) s.DisableCmd(c);
    return s;
}

TFrameworkState Framework;

// Assigns in place, so references bound to the fields stay valid.
void ResetFrameworkState() { Framework = TFrameworkState{}; }
