// Full-path expansion as the program search and the program path use it.
#pragma once

#include <string>

// The full path of path against the current directory, "." and ".."
// resolved, by the platform's rules (which drop blanks and dots at the end
// of the last component). An empty path gives the current directory; a path
// that cannot be resolved comes back unchanged. A path that ends in a dot
// (other than "." and "..") keeps one dot at its end. Letter case is kept,
// and nothing is cut.
std::string ExpandPath(const std::string& path);
