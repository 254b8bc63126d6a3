/*
 * Wraps the platform's full-path call with fallbacks for empty input and an empty result.
 */
#include "util/expand_path.h"

#include "system/os_services.h"

std::string ExpandPath(const std::string& path) {
    if (path.empty()) return Os().CurrentDirectory();
    std::string full = Os().FullPath(path);
    if (full.empty()) return path;
    // Checking the result first keeps a dot from being doubled.
    if (path != "." && path != ".." && path.back() == '.' && full.back() != '.') full += '.';
    return full;
}
