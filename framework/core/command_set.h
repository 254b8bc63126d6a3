// A set of commands. Commands above 255 are never members of a set and always
// count as enabled, so they cannot be disabled.
#pragma once

#include <bitset>
#include <initializer_list>

#include "core/commands.h"

class TCommandSet {
public:
    TCommandSet() = default;
    TCommandSet(std::initializer_list<TCommand> cmds) {
        for (auto c : cmds) EnableCmd(c);
    }

    bool Has(TCommand cmd) const { return cmd < 256 && bits_[cmd]; }
    void EnableCmd(TCommand cmd) {
        if (cmd < 256) bits_.set(cmd);
    }
    void DisableCmd(TCommand cmd) {
        if (cmd < 256) bits_.reset(cmd);
    }
    void EnableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
    void DisableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }

    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

private:
    std::bitset<256> bits_;
};
