/*
 * Builds the viewer's German texts for boxes, titles and dialogs, and tests whether a document
 * fits in memory. The functions only return text; showing it is left to the caller. Literals with
 * umlauts are converted by _oem or, in one case, as a whole sentence by Cp437FromUtf8.
 * ViewerMemoryFigure is the one outside value read, by the low-memory text and the size test.
 */
#include "viewer/viewer_messages.h"

#include "core/codepage437.h"
#include "dialogs/message_text.h"
#include "launch/launch_texts.h"
#include "util/text_routines.h"

namespace {

// A count with its thousands grouped, without the boxes' padding.
std::string Grouped(int n) {
    std::string digits = GroupThousands(n);
    digits.erase(0, digits.find_first_not_of(' '));
    return digits;
}

}  // namespace

std::string NotFoundText(const std::string& path) { return NotFoundBoxText("Datei", path); }

// The suffix _oem converts only its own literal; name is joined unconverted, so it must already be
// in the code page shown.
std::string CannotOpenText(const std::string& name) {
    return BoxText({CentredLine("Achtung"), CentredLine("Kann Datei " + name + " nicht öffnen."_oem)});
}

std::string LowMemoryText() {
    return BoxText({"",
                    CentredLine("ACHTUNG: Es fehlt an Arbeitsspeicherplatz um die Operation korrekt "
                                "durchführen zu können."_oem),
                    CentredLine("Schließen Sie bitte andere Anwendungen um mehr freien Speicher zu erhalten!"_oem),
                    CentredLine("Freier Speicher in Bytes: " + GroupThousands(ViewerMemoryFigure))});
}

std::string SearchNotFoundText() { return BoxText({CentredLine("Der Suchtext wurde nicht gefunden.")}); }

std::string DocumentClosedText() { return BoxText({CentredLine("Das Fenster des Dokuments ist geschlossen.")}); }

std::string MatchListTitle(const std::string& text, int count, bool known) {
    std::string title = "Treffer: " + text;
    // Until known is true, count is ignored; then "abc" with 12 gives "Treffer: abc (12)".
    if (known) title += " (" + Grouped(count) + ")";
    return title;
}

std::string LineCountText(int lineCount, bool stillReading) {
    // Only exactly 1 takes the singular; 0 gives "Zeilen".
    std::string text = "Das Dokument hat " + Grouped(lineCount) + (lineCount == 1 ? " Zeile." : " Zeilen.");
    if (stillReading) text += " (wird noch gelesen)";
    return text;
}

const TViewerDialogTexts& ViewerDialogTexts() {
    // Built on the first call and kept, so the reference stays valid. Tildes enclose the hot
    // letter, which must stay distinct among the labels of one dialog.
    static const TViewerDialogTexts texts{
        .FindTitle = "Suchen",
        .FindLabel = "~S~uchtext",
        .MatchCase = "~G~roß-/Kleinschreibung beachten"_oem,
        .WholeWords = "~N~ur ganze Wörter"_oem,
        .Pattern = "Reguläre A~u~sdrücke"_oem,
        .Backwards = "~R~ückwärts suchen"_oem,
        .ListAll = "~A~lle Treffer auflisten"_oem,
        .GoToTitle = "Gehe zu Zeile",
        .GoToLabel = "~Z~eile",
        .Ok = "O~K~",
        .Cancel = "Abbrechen",
        .Yes = "~J~a",
        .No = "~N~ein",
    };
    return texts;
}

std::string PatternFaultText(TRegexFault fault) {
    // The reasons stay UTF-8 here because the joined sentence is converted once below; adding _oem
    // to one would convert it twice. None leaves the reason empty.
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
    // Doubles keep a huge size from wrapping round. A size of 1,000,000 requires 1,008,192, times
    // 1.2 is 1,209,830.4, so a figure of 1,209,830 refuses it and 1,209,831 lets it pass.
    const double required = double(size) + 8192.0;
    return required * 1.2 > double(ViewerMemoryFigure);
}
