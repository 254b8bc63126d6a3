/*
 * Builds each box text from centred lines held in a TShortText, and judges document size by
 * arithmetic alone, without touching the file.
 */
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

bool DocumentTooLarge(std::uint64_t size) {
    // Converted before adding, so a size near the 64-bit maximum cannot wrap round to a small one.
    const double required = double(size) + 8192.0;
    // 1747618474 bytes still pass; one more gives 2097152000.4 and is refused.
    return required * 1.2 > DocumentMemoryLimit;
}
