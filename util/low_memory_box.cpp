#include "util/low_memory_box.h"

#include "core/codepage437.h"
#include "dialogs/message_box.h"
#include "util/text_routines.h"

namespace {
// Not a measurement: the box always names this figure.
constexpr std::int32_t kShownFreeBytes = 2097152000;
}  // namespace

std::string LowMemoryText() {
    // In a message text 13 ends a line and 3 at a line's start centres it.
    const std::string nextCentredLine = "\r\x03";
    return nextCentredLine +
           "ACHTUNG: Es fehlt an Arbeitsspeicherplatz um die Operation korrekt durchführen zu können."_oem +
           nextCentredLine + "Schließen Sie bitte andere Anwendungen um mehr freien Speicher zu erhalten!"_oem +
           nextCentredLine + "Freier Speicher in Bytes: " + GroupThousands(kShownFreeBytes);
}

void ShowLowMemory() { MessageBox(LowMemoryText(), mfError | mfOKButton); }
