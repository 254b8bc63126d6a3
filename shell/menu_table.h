// The shell's status line and menu bar: its whole compiled-in configuration.
// Every tool it starts and every document it shows is an item of the menu
// tree, with the command line or file name as the item's parameter.
#pragma once

#include <memory>

#include "core/geometry.h"
#include "menus/menu_bar.h"
#include "menus/status_line.h"

// The status line on r, showing ProgName as its first key; ProgName must be
// set before.
std::unique_ptr<TStatusLine> NewShellStatusLine(TRect r);
// The menu bar on r with the six pull-downs.
std::unique_ptr<TMenuBar> NewShellMenuBar(TRect r);
