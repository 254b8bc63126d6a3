// Whether a key press asks for a control's hot letter (HotLetterOf in
// core/keys.h). Shared by buttons, labels and clusters so that they agree on
// when a plain letter counts.
#pragma once

#include "core/event.h"

// True when key asks for the hot letter: Alt with it from anywhere, or the
// plain letter (no Ctrl, no Alt, not pasted) when plainAllowed, which a
// control sets when the focused control left the key alone.
bool IsHotKey(const TKeyEvent& key, char hotKey, bool plainAllowed);
