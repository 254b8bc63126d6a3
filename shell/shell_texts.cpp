/*
 * Composes the German texts as plain strings, without reading or changing any shell state. Box
 * texts pass their lines through CentredLine and BoxText, while titles, notes and failure reasons
 * are bare strings that callers place themselves. A literal with an umlaut needs the _oem suffix
 * to be in code page 437; pure ASCII ones go without.
 */
#include "shell/shell_texts.h"

#include <cstdint>

#include "core/codepage437.h"
#include "dialogs/message_text.h"
#include "launch/launch_texts.h"
#include "util/text_routines.h"

namespace {

// Not a measurement: the free-memory box always names this figure (the
// viewer counts on another, ViewerMemoryFigure).
constexpr std::int32_t kFreeMemoryShown = 2030043136;

}  // namespace

std::string AboutText() {
    return BoxText({CentredLine("Tavrin - SAA Benutzeroberfläche"_oem),
                    CentredLine("für die Antivirenprogramme und Tools von Halvorn"_oem), "",
                    CentredLine("Bei Fragen lesen Sie bitte die Kurzanleitung TAVRIN.TXT!")});
}

// The position alone hides the address: taking out a line above it would move it into the sixth,
// visible row.
std::string CopyrightText() {
    // The web address, the seventh line, stays out of the box's view.
    return BoxText({"", CentredLine("Tavrin/Win32 - Dez. 2025"), "", CentredLine("Copyright (C) 2025 Halvorn"),
                    CentredLine("Programmiert von Halvorn Software"), "", CentredLine("www.halvorn.example")});
}

std::string FreeMemoryText() {
    return BoxText(
        {CentredLine("Speicherplatz:"), CentredLine("Sie haben noch maximal " + GroupThousands(kFreeMemoryShown) +
                                                    " Bytes Arbeitsspeicher zur freien Verfügung."_oem)});
}

std::string LinesNotSwitchedText() {
    return BoxText({"", CentredLine("Das Terminal hat die Zeilenzahl nicht umgestellt.")});
}

std::string NothingRunYetText() { return BoxText({"", CentredLine("Es wurde noch kein Programm ausgeführt."_oem)}); }

std::string OutputNotKeptText() {
    return BoxText({"", CentredLine("Die letzte Ausgabe ist auf diesem Terminal nicht verfügbar."_oem)});
}

std::string NotRecordedText(const std::string& failure) { return BoxText({"", CentredLine(failure)}); }
std::string NotStartedFailure() { return "Das Programm wurde nicht gestartet."; }
std::string NotRecordedFailure() { return "Die Ausgabe wurde nicht aufgezeichnet."; }
// The newline at the end makes the note a line of its own, ahead of the output's first line.
std::string NotKeptNote() { return "(Frühere Zeilen sind nicht mehr gespeichert.)\n"_oem; }
std::string ConsoleBufferNote() { return "(Frühere Zeilen sind nicht mehr im Puffer der Konsole.)\n"_oem; }

// A tool "KALMOOR.EXE C:" that ends with code 2 gives "Ausgabe: KALMOOR.EXE C: (Code 2)"; with
// exitCodeShown false the suffix is left off.
std::string RunTitle(const std::string& what, const TRunResult& run, bool exitCodeShown) {
    std::string title = "Ausgabe: " + what;
    // A run with a start error has no ending to tell of, so its title stays bare.
    if (run.Error != 0) return title;
    // A signal takes precedence over the exit code and shows whatever exitCodeShown says.
    if (run.Signal != 0) title += " (Signal " + std::to_string(run.Signal) + ")";
    else if (exitCodeShown && run.ExitCode != 0) title += " (Code " + std::to_string(run.ExitCode) + ")";
    return title;
}

std::string ShellRunName() { return "Befehlsshell"; }
