// The key sequences that the terminal's terminfo entry names (kf1, kcuu1,
// kLFT ...), turned into named keys with modifiers. Building the table is a
// pure function of a capability lookup, so that it can be tested with the
// strings of any terminal.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drivers/posix/input/pc_keys.h"

struct TKeyString {
    std::string Sequence;
    TTermKey Key = TTermKey::None;
    std::uint8_t Mods = 0;
};

// Looks up a string capability by its terminfo name; empty when absent.
using TCapabilityLookup = std::function<std::string(const char* name)>;

// The key sequences of a terminal. Only sequences that start with Esc and are
// at least two bytes long are kept: single bytes are decoded as characters.
// Where terminfo gives one sequence for two keys the first one named wins.
std::vector<TKeyString> KeyStringsFrom(const TCapabilityLookup& lookup);
