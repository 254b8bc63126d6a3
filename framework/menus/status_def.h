// The data behind the status line: keys chained into definitions, each
// definition valid for a range of help contexts. A definition owns its keys
// and the definitions after it; the status line owns the first definition.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/commands.h"
#include "core/keys.h"

struct TStatusItem {
    std::unique_ptr<TStatusItem> Next;
    std::string Text;            // with ~highlighted~ parts; empty for a key that is not shown
    TKeyCode KeyCode = kbNoKey;  // the key that sends Command, kbNoKey for none
    TCommand Command = 0;
};

struct TStatusDef {
    std::unique_ptr<TStatusDef> Next;
    std::uint16_t Min = 0;  // the help contexts Min to Max (inclusive) show Items
    std::uint16_t Max = 0;
    std::unique_ptr<TStatusItem> Items;
};

// Both take ownership of the chains passed to them and hand what they make
// to the caller (in the end to the status line).
using TStatusItemPtr = std::unique_ptr<TStatusItem>;
using TStatusDefPtr = std::unique_ptr<TStatusDef>;
TStatusItemPtr NewStatusKey(std::string_view text, TKeyCode keyCode, TCommand command, TStatusItemPtr next = nullptr);
TStatusDefPtr NewStatusDef(std::uint16_t min, std::uint16_t max, TStatusItemPtr items, TStatusDefPtr next = nullptr);
