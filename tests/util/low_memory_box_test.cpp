/*
 * Pins the low-memory message byte for byte in code page 437.
 */
#include "util/low_memory_box.h"

#include <gtest/gtest.h>

namespace {

TEST(LowMemoryText, IsAnEmptyLineAndThreeCentredLines) {
    // The literal is split after \xE1 because the hex escape would otherwise swallow the e.
    EXPECT_EQ(LowMemoryText(),
              "\r\x03"
              "ACHTUNG: Es fehlt an Arbeitsspeicherplatz um die Operation korrekt durchf\x81hren zu k\x94nnen."
              "\r\x03"
              "Schlie\xE1"
              "en Sie bitte andere Anwendungen um mehr freien Speicher zu erhalten!"
              "\r\x03"
              "Freier Speicher in Bytes: 2.097.152.000");
}

}  // namespace
