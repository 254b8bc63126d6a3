// The parameter of the menu item chosen last, read from the menu state: the
// menu bar's root menu, its Default (the entry whose pull-down was open
// last), that entry's submenu and its Default (the item current when the
// pull-down last closed).
#pragma once

#include <string>

// Sets param and returns true when the path leads to an item with a
// parameter; returns false, leaving param empty, when any step is missing
// (no menu bar, no Default, an entry without a submenu, an item without a
// parameter), so that the command can be ignored.
bool ChosenItemParam(std::string& param);
// The parameter, or an empty string when the path is broken.
std::string ChosenItemParam();
