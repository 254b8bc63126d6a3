/*
 * Turns the menu's remembered choice into a parameter for the shell's commands, looking exactly
 * two levels deep, so an item that itself opens a submenu yields nothing.
 */
#include "shell/chosen_item.h"

#include "app/program.h"
#include "menus/menu_bar.h"
#include "util/short_string.h"

bool ChosenItemParam(std::string& param) {
    param.clear();
    if (!MenuBar || !MenuBar->Menu) return false;
    const TMenuItem* entry = MenuBar->Menu->Default;
    if (!entry || !entry->SubMenu) return false;
    const TMenuItem* item = entry->SubMenu->Default;
    if (!item || item->IsSeparator() || item->SubMenu || item->Param.empty()) return false;
    param = ShortText(item->Param);  // a parameter is a short string
    return true;
}

std::string ChosenItemParam() {
    std::string param;
    // The result can be dropped because a failed look-up leaves param cleared.
    ChosenItemParam(param);
    return param;
}
