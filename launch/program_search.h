// Finding a tool or document named in the menus: the name as given, the
// directory of the program file, PATH, then a fixed set of DOS, Windows and
// NetWare directories; the first hit wins. Reads the file system and the
// environment only.
#pragma once

#include <string>
#include <vector>

#include "system/environment.h"  // EnvValue
#include "util/expand_path.h"

// The directory part of path's full form, up to and including its last
// separator; the current directory when it has none.
std::string DirOf(const std::string& path);

// The directories of a list separated by separator, in order. Empty entries
// are skipped; an entry that starts with '"' runs to the next '"' (or the
// end) and may hold the separator; the quotes are not part of it.
std::vector<std::string> SplitDirList(const std::string& list, char separator = ';');

// The full path of name itself when that exists, else of the first
// directory of list (separated by ';') that holds it; "" when none does.
std::string SearchDirList(const std::string& name, const std::string& list);

// Resolves a menu name ("KALMOOR.EXE", "TOOLS\ZOK.COM") to the full path of
// an existing file or directory, with the file name's letters as stored.
// True and the path in result when found; false and name unchanged in
// result otherwise. result may be the same string as name.
bool FindProgram(const std::string& name, std::string& result);
