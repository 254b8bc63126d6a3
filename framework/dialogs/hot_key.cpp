/*
 * Matches the key's Alt code first, then, where plain letters count, its upper-cased character, so
 * hotKey must be upper case.
 */
#include "dialogs/hot_key.h"

#include "core/keys.h"

bool IsHotKey(const TKeyEvent& key, char hotKey, bool plainAllowed) {
    if (hotKey == 0) return false;
    if (key.KeyCode == GetAltCode(hotKey)) return true;
    return plainAllowed && !(key.ControlKeyState & (kbAltDown | kbCtrlDown | kbPasted)) &&
           UpperAscii(char(key.CharCode())) == hotKey;
}
