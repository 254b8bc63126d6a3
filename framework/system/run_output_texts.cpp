/*
 * Builds the German messages, four of them by joining a reason to one shared opening.
 */
#include "system/run_output_texts.h"

#include "core/codepage437.h"

namespace {

// This opening is joined without _oem, so it must stay plain ASCII; a reason with umlauts carries
// _oem itself.
std::string NotRecorded(const std::string& why) { return "Die Ausgabe wurde nicht aufgezeichnet: " + why; }

}  // namespace

std::string NotRecordedNoMemory() { return NotRecorded("zu wenig Speicher."); }
std::string NotRecordedNoThread() { return NotRecorded("kein Thread für die Aufzeichnung verfügbar."_oem); }
std::string NotRecordedNoTerminal() { return NotRecorded("das Programm läuft nicht in einem Terminal."_oem); }
std::string NotRecordedNoPseudoTerminal() { return NotRecorded("kein Pseudo-Terminal verfügbar."_oem); }
std::string ConsoleNotReadBack() { return "Die Konsole lässt sich nicht zurücklesen."_oem; }
