#include "util/program_identity.h"

#include "system/os_services.h"
#include "util/expand_path.h"

TShortString<16> ProgName = std::string_view("Tavrin");
std::string ProgPath;

void InitUtilities() {
    // An unknown program file leaves ProgPath empty: expanding "" would give
    // the current directory, which is not where the program lives.
    const std::string module = Os().ModulePath();
    ProgPath = module.empty() ? std::string() : ExpandPath(module);
}
