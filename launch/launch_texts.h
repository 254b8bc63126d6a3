// Every text of the launch layer that the user reads: the box for a program
// found nowhere, the lines written on the console around a tool's run and the
// prompt after it. Texts are code page 437. The builders every layer's boxes
// share are here too: the one cut of a box text to 255 characters and the one
// "not found" box.
#pragma once

#include <initializer_list>
#include <string>

#include "system/os_services.h"

// A message box's text: the logical lines (see dialogs/message_text.h) as one
// text, cut to the 255 characters that a message text holds.
std::string BoxText(std::initializer_list<std::string> lines);

// "not found": an empty line, "Achtung:" centred, an empty line, then
// "<kind> <NAME> existiert nicht!" and "Bitte Pfadeinstellung
// kontrollieren!", both centred; the name upper-cased the German way.
std::string NotFoundBoxText(const std::string& kind, const std::string& name);

// The box for a program that was found nowhere; name is the name that was
// searched, shown in capitals.
std::string ProgramNotFoundText(const std::string& name);

// The console's line before a run: "Programm: <shown> Parameter: <params>".
std::string ProgramLineText(const std::string& shown, const std::string& params);

// The prompt after a run: ">> <program name> >>  Bitte eine Taste drücken ...".
std::string KeyPromptText();

// The reason a program could not be started, in German: from the kind of
// failure, else "Fehler <code>".
std::string StartFailureReason(TStartError failure, std::uint32_t error);

// "Das Programm konnte nicht gestartet werden: <reason>".
std::string StartFailureLine(TStartError failure, std::uint32_t error);

// How a started program ended, when not cleanly: its exit code (codes with
// the top bit set, the exceptions of Windows, in hexadecimal), or the signal
// that ended it. Empty for a clean end.
std::string ProgramEndLine(const TRunResult& run);

// The line the launcher writes before its prompt for a run: its start failure
// or how it ended; empty for a clean run.
std::string RunReportLine(const TRunResult& run);
