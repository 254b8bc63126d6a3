/*
 * Compares the low-memory message with a fixed expected text, its empty first line and centring
 * included.
 */
#include "viewer/low_memory_box.h"

#include <gtest/gtest.h>

#include "dialogs/message_text.h"

namespace {

TEST(LowMemoryText, IsAnEmptyLineAndThreeCentredLines) {
    // The literal is split after \xE1 because a hex escape would also take the following e as a
    // digit.
    EXPECT_EQ(LowMemoryText(),
              MessageText({"",
                           CentredLine("ACHTUNG: Es fehlt an Arbeitsspeicherplatz um die Operation korrekt "
                                       "durchf\x81hren zu k\x94nnen."),
                           CentredLine("Schlie\xE1"
                                       "en Sie bitte andere Anwendungen um mehr freien Speicher zu erhalten!"),
                           CentredLine("Freier Speicher in Bytes: 2.097.152.000")}));
}

}  // namespace
