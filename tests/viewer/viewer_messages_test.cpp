/*
 * Pins down the wording of the viewer's error boxes and the size from which a document is refused.
 * Expected texts are mostly put together with the same MessageText and CentredLine helpers, so
 * these cases check words, line order and letter case, not how a centred line is encoded.
 */
#include "viewer/viewer_messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "dialogs/message_text.h"

namespace {

TEST(ViewerMessages, NotFoundNamesThePathUpperCased) {
    EXPECT_EQ(NotFoundText("/docs/kalmoor.txt"),
              MessageText({"", CentredLine("Achtung:"), "", CentredLine("Datei /DOCS/KALMOOR.TXT existiert nicht!"),
                           CentredLine("Bitte Pfadeinstellung kontrollieren!")}));
}

TEST(ViewerMessages, NotFoundKeepsATrailingBlank) {
    // Two blanks come before "existiert": the name's own trailing one and the one in the sentence.
    EXPECT_NE(NotFoundText("kalmoor.doc ").find("Datei KALMOOR.DOC  existiert nicht!"), std::string::npos);
}

TEST(ViewerMessages, NotFoundUpperCasesUmlauts) {
    // ä ö ü (0x84 0x94 0x81) become Ä Ö Ü (0x8E 0x99 0x9A); ß (0xE1) stays.
    EXPECT_NE(NotFoundText("gr\x84"
                           "\x94"
                           "\x81"
                           "\xE1"
                           ".txt")
                  .find("GR\x8E\x99\x9A\xE1.TXT"),
              std::string::npos);
}

TEST(ViewerMessages, CannotOpenKeepsTheNameAsGiven) {
    // The literal is split after \x94 because the following f is a hex digit and would be read as
    // part of the escape.
    EXPECT_EQ(CannotOpenText("/docs/Seltamor.doc"),
              MessageText({CentredLine("Achtung"), CentredLine("Kann Datei /docs/Seltamor.doc nicht \x94"
                                                               "ffnen.")}));
}

TEST(ViewerMessages, TextsAreCutAt255Characters) {
    const std::string longName(300, 'a');
    EXPECT_EQ(NotFoundText(longName).size(), 255u);
    // The first 23 characters end at the fourth A of the name, so the cut takes from the end and
    // the heading survives.
    EXPECT_EQ(NotFoundText(longName).substr(0, 23),
              MessageText({"", CentredLine("Achtung:"), "", CentredLine("Datei AAAA")}));
    EXPECT_EQ(CannotOpenText(longName).size(), 255u);
}

TEST(LowMemoryText, IsAnEmptyLineAndThreeCentredLines) {
    EXPECT_EQ(LowMemoryText(),
              MessageText({"",
                           CentredLine("ACHTUNG: Es fehlt an Arbeitsspeicherplatz um die Operation korrekt "
                                       "durchf\x81hren zu k\x94nnen."),
                           CentredLine("Schlie\xE1"
                                       "en Sie bitte andere Anwendungen um mehr freien Speicher zu erhalten!"),
                           CentredLine("Freier Speicher in Bytes: 2.097.152.000")}));
}

TEST(ViewerMessages, SizeThreshold) {
    struct {
        std::uint64_t Size;
        bool Refused;
    } cases[] = {
        {0, false},
        {1747618474, false},
        {1747618475, true},
        {std::uint64_t(1) << 31, true},
        // As a 32-bit number this would wrap to a few bytes and pass.
        {(std::uint64_t(1) << 32) + 5, true},
        {std::numeric_limits<std::uint64_t>::max(), true},
    };
    // The limit is inclusive: 1747618474 passes and one byte more is refused. 2^31 would turn
    // negative as a signed 32-bit number.
    for (const auto& c : cases) EXPECT_EQ(DocumentTooLarge(c.Size), c.Refused) << c.Size;
}

}  // namespace
