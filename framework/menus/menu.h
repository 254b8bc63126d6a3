// The data behind menus: items chained into menus, menus hanging below items,
// and the builder functions that make them. A menu owns its items, an item
// owns the items after it and the submenu it opens; the menu bar owns the
// root menu and so the whole tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/commands.h"
#include "core/keys.h"

struct TMenu;

// Longest label and parameter a menu item keeps; longer texts are cut.
constexpr std::size_t kMenuTextMax = 31;

struct TMenuItem {
    std::unique_ptr<TMenuItem> Next;  // the following item of the same menu
    std::string Name;                 // label with ~hot letter~; empty for a separator
    TCommand Command = 0;             // 0 for a separator or an entry that opens SubMenu
    bool Disabled = false;            // greyed, cannot be chosen
    TKeyCode KeyCode = kbNoKey;       // shortcut key, kbNoKey for none
    std::uint16_t HelpCtx = 0;
    std::string Param;               // for a command item: shown at the right end of its row
    std::unique_ptr<TMenu> SubMenu;  // for an entry with command 0

    bool IsSeparator() const { return Name.empty(); }
};

struct TMenu {
    std::unique_ptr<TMenuItem> Items;  // the first item
    TMenuItem* Default = nullptr;      // highlighted when the menu opens; an item of Items
};

// The builders take ownership of every item and menu passed to them and hand
// what they make to the caller (in the end to NewMenu and the menu bar).
using TMenuItemPtr = std::unique_ptr<TMenuItem>;
using TMenuPtr = std::unique_ptr<TMenu>;
//
// Makes a command item in front of next; returns next unchanged when name is
// empty or command is 0. Disabled follows the command set of this moment.
TMenuItemPtr NewItem(std::string_view name, std::string_view param, TKeyCode keyCode, TCommand command,
                     std::uint16_t helpCtx = 0, TMenuItemPtr next = nullptr);
// Makes a separator line in front of next.
TMenuItemPtr NewLine(TMenuItemPtr next = nullptr);
// Makes an entry that opens subMenu; returns next unchanged (and frees
// subMenu) when name is empty or subMenu is missing.
TMenuItemPtr NewSubMenu(std::string_view name, std::uint16_t helpCtx, TMenuPtr subMenu, TMenuItemPtr next = nullptr);
// Makes a menu of items whose Default is its first item.
TMenuPtr NewMenu(TMenuItemPtr items);

// Sets Disabled of every command item in menu and its submenus from the
// current command set; entries that open submenus are never disabled.
void UpdateDisabled(TMenu* menu);
// The first command item of menu or its submenus with the given shortcut
// key, or nullptr.
TMenuItem* FindShortcut(TMenu* menu, TKeyCode keyCode);
// The item of menu (not its submenus) whose hot letter is c, matched
// without regard to the case of a to z, or nullptr.
TMenuItem* FindHotLetter(TMenu* menu, char c);
