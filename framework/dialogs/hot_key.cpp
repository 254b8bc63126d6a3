#include "dialogs/hot_key.h"

#include "core/keys.h"

char HotKeyOf(std::string_view title) {
    const std::size_t tilde = title.find('~');
    if (tilde == std::string_view::npos || tilde + 1 >= title.size() || title[tilde + 1] == '~') return 0;
    return UpperAscii(title[tilde + 1]);
}

bool IsHotKey(const TKeyEvent& key, char hotKey, bool plainAllowed) {
    if (hotKey == 0) return false;
    if (key.KeyCode == GetAltCode(hotKey)) return true;
    return plainAllowed && !(key.ControlKeyState & (kbAltShift | kbCtrlShift | kbPasted)) &&
           UpperAscii(char(key.CharCode())) == hotKey;
}
