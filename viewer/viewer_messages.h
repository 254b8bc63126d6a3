// The texts of the boxes that document viewing shows, and the size test that
// decides whether a document may be opened at all. Pure functions, so that
// the exact bytes can be tested without a screen.
#pragma once

#include <cstdint>
#include <string>

#include "viewer/document/regex_program.h"

// "not found": an empty line, "Achtung:" centred, an empty line, then
// "Datei <PATH> existiert nicht!" and "Bitte Pfadeinstellung kontrollieren!",
// both centred; the path upper-cased the German way. Like every message text
// it holds at most 255 characters.
std::string NotFoundText(const std::string& path);

// "cannot open": "Achtung" centred, then "Kann Datei <name> nicht öffnen."
// centred, with the name as given. At most 255 characters.
std::string CannotOpenText(const std::string& name);

// "Der Suchtext wurde nicht gefunden.", centred: a search text that no line
// holds.
std::string SearchNotFoundText();

// "Der Suchtext ist kein gültiger regulärer Ausdruck: " and the fault, in
// short.
std::string PatternFaultText(TRegexFault fault);

// The question when a search found no more matches before the end ("... bis
// zum Ende. Am Anfang weitersuchen?") or, backwards, the start.
std::string GoOnFromTheOtherEndText(bool backwards);

// The memory figure that the size test holds a document against.
inline constexpr double DocumentMemoryLimit = 2097152000.0;

// True when a document of size bytes is refused unread: its size plus a margin
// of 8192 bytes, times 1.2, exceeds the memory figure. Sizes are taken whole
// (64 bits), so files of 2 GiB and more are refused too.
bool DocumentTooLarge(std::uint64_t size);
