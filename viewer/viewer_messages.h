// Every text of the viewer that the user reads in a box, a title or a line:
// the boxes of document viewing and of the search, the list's title and the
// go-to dialog's line; and the size test that decides whether a document may
// be opened at all. Pure functions, so that the exact bytes can be tested
// without a screen. Texts are code page 437; a box text holds at most 255
// characters (BoxText, launch/launch_texts.h).
#pragma once

#include <cstdint>
#include <string>

#include "viewer/document/regex_program.h"

// "not found": an empty line, "Achtung:" centred, an empty line, then
// "Datei <PATH> existiert nicht!" and "Bitte Pfadeinstellung kontrollieren!",
// both centred; the path upper-cased the German way.
std::string NotFoundText(const std::string& path);

// "cannot open": "Achtung" centred, then "Kann Datei <name> nicht öffnen."
// centred, with the name as given.
std::string CannotOpenText(const std::string& name);

// The one report of exhausted memory: an empty line, then three centred
// lines that ask the user to close other applications, the last with the
// memory figure.
std::string LowMemoryText();

// "Der Suchtext wurde nicht gefunden.", centred: a search text that no line
// holds, in the document or in the list.
std::string SearchNotFoundText();

// "Der Suchtext ist kein gültiger regulärer Ausdruck: " and the fault, in
// short.
std::string PatternFaultText(TRegexFault fault);

// The question when a search found no more matches before the end ("... bis
// zum Ende. Am Anfang weitersuchen?") or, backwards, the start.
std::string GoOnFromTheOtherEndText(bool backwards);

// The list's row was chosen after its document's window was closed.
std::string DocumentClosedText();

// The title of the list of the lines that hold text: "Treffer: <text>", and
// the count when it is known ("Treffer: Virus (1.234)").
std::string MatchListTitle(const std::string& text, int count, bool known);

// The go-to dialog's line: "Das Dokument hat 1.234 Zeilen.", and
// " (wird noch gelesen)" while it is still read.
std::string LineCountText(int lineCount, bool stillReading);

// The words of the "Suchen" dialog: its title, its input's label and its
// five options, and the "Gehe zu Zeile" dialog's title and label; both
// dialogs' buttons ("O~K~", "Abbrechen"); the go-on question's ("~J~a",
// "~N~ein"). A "~" marks a hot letter.
struct TViewerDialogTexts {
    std::string FindTitle, FindLabel, MatchCase, WholeWords, Pattern, Backwards, ListAll;
    std::string GoToTitle, GoToLabel;
    std::string Ok, Cancel, Yes, No;
};
const TViewerDialogTexts& ViewerDialogTexts();

// The memory the viewer counts on having: not a measurement. The size test
// holds a document against it and the low-memory box names it.
inline constexpr std::int32_t ViewerMemoryFigure = 2097152000;

// True when a document of size bytes is refused unread: its size plus a margin
// of 8192 bytes, times 1.2, exceeds the memory figure. Sizes are taken whole
// (64 bits), so files of 2 GiB and more are refused too.
bool DocumentTooLarge(std::uint64_t size);
