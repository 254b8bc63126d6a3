/*
 * Builds menu trees by nested calls and searches them. Each builder takes the rest of the chain as
 * its last argument and returns the new head, so the calls list a menu from top to bottom and
 * NewMenu closes it. An item's Disabled is a copy of the command set's answer, taken in NewItem
 * and renewed by UpdateDisabled, so it goes stale until that runs after a change.
 */
#include "menus/menu.h"

#include "core/keys.h"
#include "views/view.h"

namespace {
std::string Cut(std::string_view text) { return std::string(text.substr(0, kMenuTextMax)); }
}  // namespace

TMenuItemPtr NewItem(std::string_view name, std::string_view param, TKeyCode keyCode, TCommand command,
                     std::uint16_t helpCtx, TMenuItemPtr next) {
    // Handing back the chain lets a caller drop one item in the middle of nested calls without
    // losing those behind it.
    if (name.empty() || command == 0) return next;
    auto item = std::make_unique<TMenuItem>();
    item->Next = std::move(next);
    item->Name = Cut(name);
    item->Command = command;
    item->Disabled = !TView::CommandEnabled(command);
    item->KeyCode = keyCode;
    item->HelpCtx = helpCtx;
    item->Param = Cut(param);
    return item;
}

TMenuItemPtr NewLine(TMenuItemPtr next) {
    auto item = std::make_unique<TMenuItem>();
    item->Next = std::move(next);
    return item;
}

TMenuItemPtr NewSubMenu(std::string_view name, std::uint16_t helpCtx, TMenuPtr subMenu, TMenuItemPtr next) {
    if (name.empty() || !subMenu) return next;
    auto item = std::make_unique<TMenuItem>();
    item->Next = std::move(next);
    item->Name = Cut(name);
    item->HelpCtx = helpCtx;
    item->SubMenu = std::move(subMenu);
    return item;
}

TMenuPtr NewMenu(TMenuItemPtr items) {
    auto menu = std::make_unique<TMenu>();
    // Read before the move empties items. It may be null or a separator; TMenuView::Execute then
    // starts at the first real item instead.
    menu->Default = items.get();
    menu->Items = std::move(items);
    return menu;
}

void UpdateDisabled(TMenu* menu) {
    if (!menu) return;
    for (TMenuItem* p = menu->Items.get(); p; p = p->Next.get()) {
        if (p->SubMenu) UpdateDisabled(p->SubMenu.get());
        else if (p->Command != 0) p->Disabled = !TView::CommandEnabled(p->Command);
    }
}

// Searches depth first in menu order: of two items with the same key the first wins, even when it
// is disabled, so callers test the command themselves.
TMenuItem* FindShortcut(TMenu* menu, TKeyCode keyCode) {
    if (!menu || keyCode == kbNoKey) return nullptr;
    for (TMenuItem* p = menu->Items.get(); p; p = p->Next.get()) {
        if (p->IsSeparator()) continue;
        if (p->SubMenu) {
            if (TMenuItem* found = FindShortcut(p->SubMenu.get(), keyCode)) return found;
        } else if (p->Command != 0 && p->KeyCode == keyCode) {
            return p;
        }
    }
    return nullptr;
}

TMenuItem* FindHotLetter(TMenu* menu, char c) {
    if (!menu || c == 0) return nullptr;
    for (TMenuItem* p = menu->Items.get(); p; p = p->Next.get()) {
        char hot = p->IsSeparator() ? 0 : HotLetterOf(p->Name);
        if (hot != 0 && hot == UpperAscii(c)) return p;
    }
    return nullptr;
}
