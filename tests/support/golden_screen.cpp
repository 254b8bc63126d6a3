/*
 * Compares a block of the screen with golden rows written in UTF-8 and, where given, with rows of
 * attribute letters that a legend translates. The golden rows are first turned into code page 437
 * cells and checked for faults of their own and for leaving the screen; only then are cells
 * compared. The first cell that differs ends the comparison with a message showing the row, a
 * marker under the column and the surrounding block. Characters go back to UTF-8 for these
 * messages.
 */
#include "support/golden_screen.h"

#include <algorithm>
#include <cstdio>

#include "core/codepage437.h"

namespace {

std::string Utf8Of(const std::string& cp437) {
    std::string out;
    // Unsigned, because codes from 0x80 up, such as the frame character 0xBA, would turn negative
    // where plain char is signed.
    for (unsigned char c : cp437) AppendUtf8(out, c);
    return out;
}

std::string Hex(std::uint8_t attr) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", attr);
    return text;
}

// The legend letter of an attribute, '?' when the legend has none.
char LetterOf(const TAttrLegend& legend, std::uint8_t attr) {
    // If several letters stand for the same value, the first in the legend's order is shown, which
    // may not be the one the test wrote.
    for (const auto& [letter, value] : legend)
        if (value == attr) return letter;
    return '?';
}

// One golden row as cells: its text in code page 437, and the attributes to
// check (-1: unchecked).
struct TCells {
    // One byte for each cell, so an index here is a column; in the UTF-8 text a frame character
    // takes three bytes.
    std::string Chars;
    std::vector<int> Attrs;
};

// Converts golden row y; a character the code page lacks or a letter the
// legend lacks is a fault of the test, reported as such.
bool ToCells(const TGoldenRows& textRows, const TGoldenRows& attrRows, std::size_t y, const TAttrLegend& legend,
             TCells& cells, std::string& fault) {
    const std::string& text = textRows[y];
    cells.Chars = Cp437FromUtf8(text);
    // The way back must give the same text: a character replaced or dropped by the conversion
    // shows up as a difference here.
    if (Utf8Of(cells.Chars) != text) {
        fault = "golden row " + std::to_string(y) + " holds a character that code page 437 lacks: " + text;
        return false;
    }
    // An attribute is 0 to 255, so -1 cannot be mistaken for one.
    cells.Attrs.assign(cells.Chars.size(), -1);
    // Attribute rows may end before the text rows do; the remaining rows are then checked for
    // their characters alone.
    const std::string letters = y < attrRows.size() ? attrRows[y] : "";
    if (letters.size() > cells.Chars.size()) {
        fault = "attribute row " + std::to_string(y) + " is wider than its text row";
        return false;
    }
    for (std::size_t x = 0; x < letters.size(); ++x) {
        // A blank leaves the cell unchecked, so a legend entry for the blank would have no effect.
        if (letters[x] == ' ') continue;
        const auto found = legend.find(letters[x]);
        if (found == legend.end()) {
            fault = std::string("attribute letter '") + letters[x] + "' is not in the legend";
            return false;
        }
        cells.Attrs[x] = found->second;
    }
    return true;
}

}  // namespace

std::string Utf8Rows(const TScreenBuffer& screen, const TRect& area) {
    std::string out;
    // The area's B lies just outside it. Parts beyond the right and bottom edges are cut off, but
    // A is not checked and must not be negative.
    for (int y = area.A.Y; y < area.B.Y && y < screen.Height(); ++y) {
        for (int x = area.A.X; x < area.B.X && x < screen.Width(); ++x) AppendUtf8(out, screen.At(x, y).Char);
        out += '\n';
    }
    return out;
}

::testing::AssertionResult ScreenShows(const TScreenBuffer& screen, TPoint at, const TGoldenRows& text,
                                       const TGoldenRows& attrs, const TAttrLegend& legend) {
    // The loops below run over the text rows, so surplus attribute rows would otherwise go
    // unnoticed.
    if (attrs.size() > text.size()) return ::testing::AssertionFailure() << "more attribute rows than text rows";
    std::vector<TCells> rows(text.size());
    for (std::size_t y = 0; y < rows.size(); ++y) {
        std::string fault;
        if (!ToCells(text, attrs, y, legend, rows[y], fault)) return ::testing::AssertionFailure() << fault;
        // The column test compares an end, the row test an index, hence > and >=. A row of 52
        // cells at column 14 ends at 66 and fits 80 columns; at column 28 it ends at 80 and still
        // fits.
        if (at.X < 0 || at.Y < 0 || at.X + int(rows[y].Chars.size()) > screen.Width() ||
            at.Y + int(y) >= screen.Height())
            return ::testing::AssertionFailure()
                   << "golden row " << y << " at (" << at.X << ", " << at.Y << ") leaves the " << screen.Width()
                   << " x " << screen.Height() << " screen";
    }

    // The first differing cell, row by row.
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const TCells& want = rows[y];
        const int sy = at.Y + int(y);
        for (std::size_t x = 0; x < want.Chars.size(); ++x) {
            const TScreenCell& cell = screen.At(at.X + int(x), sy);
            // Without the cast a golden 0xBA could be -70 and never equal the screen's 186.
            const bool charDiffers = cell.Char != std::uint8_t(want.Chars[x]);
            const bool attrDiffers = want.Attrs[x] >= 0 && cell.Attr != want.Attrs[x];
            if (!charDiffers && !attrDiffers) continue;

            std::string shownText, shownLetters;
            for (std::size_t i = 0; i < want.Chars.size(); ++i) {
                const TScreenCell& c = screen.At(at.X + int(i), sy);
                AppendUtf8(shownText, c.Char);
                shownLetters += LetterOf(legend, c.Attr);
            }
            auto failure = ::testing::AssertionFailure();
            failure << "golden row " << y << " differs at its column " << x << " (screen column " << at.X + int(x)
                    << ", row " << sy << "): ";
            // Where both differ, the character is reported here; the attribute rows below still
            // show the other difference.
            if (charDiffers) {
                failure << "'" << Utf8Of(std::string(1, want.Chars[x])) << "' expected, '"
                        << Utf8Of(std::string(1, char(cell.Char))) << "' shown\n";
            } else {
                failure << "attribute " << Hex(std::uint8_t(want.Attrs[x])) << " expected, " << Hex(cell.Attr) << " ('"
                        << LetterOf(legend, cell.Attr) << "') shown\n";
            }
            // x counts cells, and a cell prints as one character, so the marker lines up although
            // the UTF-8 strings are longer in bytes.
            const std::string marker = std::string(x, ' ') + "^";
            failure << "  expected: " << text[y] << "\n"
                    << "  shown:    " << shownText << "\n"
                    << "            " << marker << "\n";
            if (y < attrs.size()) {
                failure << "  expected attributes: " << attrs[y] << "\n"
                        << "  shown attributes:    " << shownLetters << "\n"
                        << "                       " << marker << "\n";
            }
            // Rows may differ in length; the widest sets the block, so shorter ones show some
            // screen to their right.
            int width = 0;
            for (const TCells& r : rows) width = std::max(width, int(r.Chars.size()));
            failure << "all rows shown there:\n"
                    << Utf8Rows(screen, TRect(at.X, at.Y, at.X + width, at.Y + int(rows.size())));
            return failure;
        }
    }
    // Also reached with no golden rows at all, when nothing was compared.
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenShows(THeadlessSession& session, TPoint at, const TGoldenRows& text,
                                       const TGoldenRows& attrs, const TAttrLegend& legend) {
    return ScreenShows(session.Driver().Screen(), at, text, attrs, legend);
}
