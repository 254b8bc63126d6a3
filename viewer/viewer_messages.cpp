#include "viewer/viewer_messages.h"

#include "core/codepage437.h"
#include "dialogs/message_text.h"
#include "util/short_string.h"
#include "util/text_routines.h"

std::string NotFoundText(const std::string& path) {
    const TShortText text(
        MessageText({"", CentredLine("Achtung:"), "", CentredLine("Datei " + UpStrGerman(path) + " existiert nicht!"),
                     CentredLine("Bitte Pfadeinstellung kontrollieren!")}));
    return text;
}

std::string CannotOpenText(const std::string& name) {
    const TShortText text(
        MessageText({CentredLine("Achtung"), CentredLine("Kann Datei " + name + " nicht öffnen."_oem)}));
    return text;
}

std::string SearchNotFoundText() { return CentredLine("Der Suchtext wurde nicht gefunden."); }

std::string PatternFaultText(TRegexFault fault) {
    const char* reason = "";
    switch (fault) {
    case TRegexFault::None: break;
    case TRegexFault::OpenGroup: reason = "( ohne )"; break;
    case TRegexFault::CloseGroup: reason = ") ohne ("; break;
    case TRegexFault::OpenSet: reason = "[ ohne ]"; break;
    case TRegexFault::NothingToRepeat: reason = "Wiederholung ohne Zeichen davor"; break;
    case TRegexFault::BadCount: reason = "ungültige Anzahl in { }"; break;
    case TRegexFault::CountTooLarge: reason = "Anzahl über 255"; break;
    case TRegexFault::BadRange: reason = "Bereich in falscher Reihenfolge"; break;
    case TRegexFault::UnknownClass: reason = "unbekannte Zeichenklasse"; break;
    case TRegexFault::TrailingEscape: reason = "\\ am Ende"; break;
    case TRegexFault::TooLarge: reason = "Ausdruck zu groß"; break;
    }
    return Cp437FromUtf8(std::string("Der Suchtext ist kein gültiger regulärer Ausdruck: ") + reason);
}

std::string GoOnFromTheOtherEndText(bool backwards) {
    return backwards ? "Keine weiteren Treffer bis zum Anfang.\rAm Ende weitersuchen?"
                     : "Keine weiteren Treffer bis zum Ende.\rAm Anfang weitersuchen?";
}

bool DocumentTooLarge(std::uint64_t size) {
    const double required = double(size) + 8192.0;
    return required * 1.2 > DocumentMemoryLimit;
}
