// Hot letters of control texts: the letter after the first "~", and whether
// a key press asks for it. Shared by buttons, labels and clusters so that
// they agree on when a plain letter counts.
#pragma once

#include <string_view>

#include "core/event.h"

// The letter after the first "~", upper-cased; 0 when there is none.
char HotKeyOf(std::string_view title);

// True when key asks for the hot letter: Alt with it from anywhere, or the
// plain letter (no Ctrl, no Alt, not pasted) when plainAllowed, which a
// control sets when the focused control left the key alone.
bool IsHotKey(const TKeyEvent& key, char hotKey, bool plainAllowed);
