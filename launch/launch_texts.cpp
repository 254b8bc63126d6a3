/*
 * Turns names, parameters and run results into the German texts for boxes and the console. Box
 * texts pass through BoxText, which limits their length; console lines come back uncut and without
 * a line end, which the caller adds. RunReportLine joins the two reports on a run, where an empty
 * string means there is nothing to tell.
 */
#include "launch/launch_texts.h"

#include <cstdio>

#include "core/codepage437.h"
#include "dialogs/message_text.h"
#include "util/program_identity.h"
#include "util/short_string.h"
#include "util/text_routines.h"

std::string BoxText(std::initializer_list<std::string> lines) { return ShortText(MessageText(lines)); }

std::string NotFoundBoxText(const std::string& kind, const std::string& name) {
    // The cut applies to the joined text, so a very long name costs the end of the box, not just
    // its own line.
    return BoxText({"", CentredLine("Achtung:"), "", CentredLine(kind + " " + UpStrGerman(name) + " existiert nicht!"),
                    CentredLine("Bitte Pfadeinstellung kontrollieren!")});
}

std::string ProgramNotFoundText(const std::string& name) { return NotFoundBoxText("Programm", name); }

std::string ProgramLineText(const std::string& shown, const std::string& params) {
    return "Programm: " + shown + " Parameter: " + params;
}

std::string KeyPromptText() { return ">> " + ProgName.Str() + " >>  Bitte eine Taste drücken ..."_oem; }

std::string StartFailureReason(TStartError failure, std::uint32_t error) {
    switch (failure) {
    case TStartError::NotFound: return "Datei nicht mehr vorhanden";
    case TStartError::NoPermission: return "keine Berechtigung zum Ausführen"_oem;
    case TStartError::BadFormat: return "kein ausführbares Dateiformat"_oem;
    case TStartError::NoInterpreter: return "Interpreter nicht gefunden";
    case TStartError::OutOfMemory: return "nicht genug Arbeitsspeicher";
    // Without a wording of their own, these end in the number: error 5 gives "Fehler 5".
    case TStartError::None:
    case TStartError::Other: break;
    }
    return "Fehler " + std::to_string(error);
}

std::string StartFailureLine(TStartError failure, std::uint32_t error) {
    return "Das Programm konnte nicht gestartet werden: " + StartFailureReason(failure, error);
}

std::string ProgramEndLine(const TRunResult& run) {
    // Tested before the exit code, so a signal is reported even when ExitCode is 0.
    if (run.Signal != 0)
        return "Das Programm wurde durch das Signal " + std::to_string(run.Signal) + " (" + run.SignalName +
               ") beendet.";
    if (run.ExitCode == 0) return {};
    std::string code;
    // 3221225477 has the top bit set and becomes 0xC0000005; 3 stays "3".
    if (run.ExitCode & 0x80000000u) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", unsigned(run.ExitCode));
        code = hex;
    } else {
        code = std::to_string(run.ExitCode);
    }
    return "Das Programm endete mit dem Code " + code + ".";
}

std::string RunReportLine(const TRunResult& run) {
    // Error alone decides whether the start failed; Failure only picks the wording.
    if (run.Error != 0) return StartFailureLine(run.Failure, run.Error);
    return ProgramEndLine(run);
}
