// A compiled terminfo entry, read from the terminal database on disk as the
// system's terminfo compiler writes it: the standard capabilities in their
// fixed places and the extended ones (the modified cursor keys, say) by name.
// Reading it here costs a few file look-ups; the terminfo library took a
// tenth of the program's start-up to load and set itself up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/posix/terminfo/capability_names.h"

class TTerminfoEntry {
public:
    enum class TFound { Yes, NoDatabase, Unknown };

    // Finds the entry of `term` where the terminfo library would: in
    // $TERMINFO, $HOME/.terminfo, the folders of $TERMINFO_DIRS (an empty one
    // standing for the system's), then the system's folders.
    TFound Load(const std::string& term) { return LoadFrom(term, SearchFolders()); }
    // The same in the given folders, in order. A name with a '/' or of more
    // than 128 bytes is no terminal type; NoDatabase when none of the
    // folders is there.
    TFound LoadFrom(const std::string& term, const std::vector<std::string>& folders);
    // The folders Load looks in, from the environment.
    static std::vector<std::string> SearchFolders();
    // Takes a compiled entry; false when the bytes are not one.
    bool Parse(std::string_view bytes);

    // The capability, or empty / -1 / false where the entry lacks it or
    // cancels it.
    std::string String(const char* name) const;
    int Number(const char* name) const;
    bool Flag(const char* name) const;

private:
    struct TExtended {
        std::string Name;
        TCapabilityKind Kind = TCapabilityKind::Boolean;
        int Value = 0;     // a boolean's or a number's
        std::string Text;  // a string's
        bool Present = false;
    };

    std::vector<std::uint8_t> booleans_;
    std::vector<int> numbers_;
    std::vector<int> strings_;  // offsets into text_, -1 absent or cancelled
    std::string text_;          // the standard string table
    std::vector<TExtended> extended_;
};
