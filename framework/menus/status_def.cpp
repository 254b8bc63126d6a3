#include "menus/status_def.h"

TStatusItem* NewStatusKey(std::string_view text, TKeyCode keyCode, TCommand command, TStatusItem* next) {
    auto* item = new TStatusItem;
    item->Next.reset(next);
    item->Text = std::string(text);
    item->KeyCode = keyCode;
    item->Command = command;
    return item;
}

TStatusDef* NewStatusDef(std::uint16_t min, std::uint16_t max, TStatusItem* items, TStatusDef* next) {
    auto* def = new TStatusDef;
    def->Next.reset(next);
    def->Min = min;
    def->Max = max;
    def->Items.reset(items);
    return def;
}
