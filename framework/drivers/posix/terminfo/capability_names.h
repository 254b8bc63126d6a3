// Where a standard capability stands in a compiled terminfo entry.
#pragma once

enum class TCapabilityKind { Boolean, Number, String };

struct TCapabilityName {
    const char* Name;
    int Index;
};

// The place of a standard capability of that kind, or -1 when the name is
// not one (an extended capability, say).
int StandardCapability(TCapabilityKind kind, const char* name);
