/*
 * Puts together the text of the out-of-memory box apart from showing it, so the text can be had
 * without opening a box.
 */
#include "viewer/low_memory_box.h"

#include "core/codepage437.h"
#include "dialogs/message_box.h"
#include "dialogs/message_text.h"
#include "util/text_routines.h"

namespace {
// Not a measurement: the box always names this figure.
constexpr std::int32_t kShownFreeBytes = 2097152000;
}  // namespace

// Unlike LineCountText, this keeps whatever padding GroupThousands puts before the number.
std::string LowMemoryText() {
    return MessageText({"",
                        CentredLine("ACHTUNG: Es fehlt an Arbeitsspeicherplatz um die Operation korrekt "
                                    "durchführen zu können."_oem),
                        CentredLine("Schließen Sie bitte andere Anwendungen um mehr freien Speicher zu erhalten!"_oem),
                        CentredLine("Freier Speicher in Bytes: " + GroupThousands(kShownFreeBytes))});
}

void ShowLowMemory() { MessageBox(LowMemoryText(), mfError | mfOKButton); }
