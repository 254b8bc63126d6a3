/*
 * Looks the variable up through Os() on each call, caching nothing.
 */
#include "system/environment.h"

#include "core/keys.h"
#include "system/os_services.h"

std::string EnvValue(const std::string& name) {
    for (const auto& entry : Os().EnvironmentStrings()) {
        // For "PATH", the entry "PATHEXT=.EXE" has 'E' at index 4 and is skipped.
        if (entry.size() <= name.size() || entry[name.size()] != '=') continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = UpperAscii(entry[i]) == UpperAscii(name[i]);
        if (same) return entry.substr(name.size() + 1);
    }
    return {};
}
