/*
 * Builds the chains from the tail forwards: each call makes one node in front of the chain it is
 * given, so nested calls read in list order.
 */
#include "menus/status_def.h"

TStatusItemPtr NewStatusKey(std::string_view text, TKeyCode keyCode, TCommand command, TStatusItemPtr next) {
    auto item = std::make_unique<TStatusItem>();
    item->Next = std::move(next);
    item->Text = std::string(text);
    item->KeyCode = keyCode;
    item->Command = command;
    return item;
}

TStatusDefPtr NewStatusDef(std::uint16_t min, std::uint16_t max, TStatusItemPtr items, TStatusDefPtr next) {
    auto def = std::make_unique<TStatusDef>();
    def->Next = std::move(next);
    def->Min = min;
    def->Max = max;
    def->Items = std::move(items);
    return def;
}
