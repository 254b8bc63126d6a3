/*
 * Turns a screen of character cells into SVG text in one pass over the rows. Each cell yields a
 * ground and perhaps an overlay, which are merged into runs along the row, and box-drawing
 * characters add strokes to a path kept per colour. A second walk along the same row gathers the
 * remaining characters into text runs. The pieces collect in separate strings and are joined at
 * the end in painting order, with the patterns noted on the way defined ahead of their use.
 */
#include "screenshot/svg_picture.h"

#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "core/codepage437.h"
#include "screenshot/box_lines.h"

namespace {

// The colours of the PC text modes.
constexpr const char* kPalette[16] = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

int Fore(std::uint8_t attr) { return attr & 0x0F; }
int Back(std::uint8_t attr) { return (attr >> 4) & 0x0F; }

// Codes 0x00 and 0xFF count as blanks beside the space, so text output writes all three as a plain
// space.
bool IsBlank(std::uint8_t c) { return c == ' ' || c == 0x00 || c == 0xFF; }
bool IsShadeOrBlock(std::uint8_t c) { return (c >= 0xB0 && c <= 0xB2) || (c >= 0xDB && c <= 0xDF); }

// %g drops trailing zeros, so 18.0 gives "18" and 13.5 stays "13.5"; it keeps six significant
// digits.
std::string Num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

void AppendEscaped(std::string& out, char32_t u) {
    switch (u) {
    case U'&': out += "&amp;"; return;
    case U'<': out += "&lt;"; return;
    case U'>': out += "&gt;"; return;
    default: break;
    }
    // UTF-8
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        // U+00E4 becomes C3 A4: the upper bits give 3, the lower six 0x24.
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        // U+2265 becomes E2 89 A5.
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

// One filled area of a cell: the cell's ground, or what a shade or block
// character puts on it. Fill is a colour or a pattern reference.
struct TFill {
    std::string Fill;
    // The order X0, X1, Y0, Y1 matters to the brace initialisers in CellFills.
    double X0 = 0, X1 = 1, Y0 = 0, Y1 = 1;  // fractions of the cell
};

// The name is a prefix plus the palette index, and PatternDefs reads the index back out of it, so
// the two must change together.
std::string ShadeId(int colour) { return "shade" + std::to_string(colour); }
std::string HalfId(int colour) { return "half" + std::to_string(colour); }

// The ground and the overlay of cell (c, attr); patterns used are noted.
void CellFills(std::uint8_t c, std::uint8_t attr, std::set<std::string>& patterns, TFill& ground, TFill& overlay) {
    const int fg = Fore(attr), bg = Back(attr);
    ground.Fill = kPalette[bg];
    // An empty fill means no overlay; AddToRun skips it.
    overlay.Fill.clear();
    switch (c) {
    case 0xB0:  // light shade: a quarter of the dots in the foreground colour
        overlay.Fill = "url(#" + ShadeId(fg) + ")";
        patterns.insert(ShadeId(fg));
        break;
    case 0xB1:  // medium shade: every other dot
        overlay.Fill = "url(#" + HalfId(fg) + ")";
        patterns.insert(HalfId(fg));
        break;
    case 0xB2:  // dark shade: a light shade in the background colour on the foreground
        ground.Fill = kPalette[fg];
        overlay.Fill = "url(#" + ShadeId(bg) + ")";
        patterns.insert(ShadeId(bg));
        break;
    // A full block is just a ground in the foreground colour, so it can merge with neighbours
    // whose background has that colour.
    case 0xDB: ground.Fill = kPalette[fg]; break;
    case 0xDC: overlay = {kPalette[fg], 0, 1, 0.5, 1}; break;
    case 0xDD: overlay = {kPalette[fg], 0, 0.5, 0, 1}; break;
    case 0xDE: overlay = {kPalette[fg], 0.5, 1, 0, 1}; break;
    case 0xDF: overlay = {kPalette[fg], 0, 1, 0, 0.5}; break;
    default: break;
    }
}

// Width cells from column X sharing one fill; a fill that covers only part of the cell's width
// stays at Width 1.
struct TRectRun {
    int X = 0, Width = 0;
    TFill Fill;
};

// Rectangles for one row: neighbouring cells with the same fill merge.
void EmitRuns(std::string& out, const std::vector<TRectRun>& runs, int y, const TSvgOptions& o) {
    for (const TRectRun& r : runs) {
        const double x0 = (r.X + r.Fill.X0) * o.CellWidth;
        // X1 applies to the last cell of the run. With cells 9 wide, X 3 and Width 4 span 27 to
        // 63; a right half block at X 3 spans 31.5 to 36.
        const double x1 = (r.X + r.Width - 1 + r.Fill.X1) * o.CellWidth;
        const double y0 = (y + r.Fill.Y0) * o.CellHeight;
        const double y1 = (y + r.Fill.Y1) * o.CellHeight;
        out += "<rect x=\"" + Num(x0) + "\" y=\"" + Num(y0) + "\" width=\"" + Num(x1 - x0) + "\" height=\"" +
               Num(y1 - y0) + "\" fill=\"" + r.Fill.Fill + "\"/>\n";
    }
}

// Cells must arrive from left to right, since only the last run is tried for merging.
void AddToRun(std::vector<TRectRun>& runs, int x, const TFill& f) {
    if (f.Fill.empty()) return;
    if (!runs.empty()) {
        TRectRun& last = runs.back();
        // Only whole-width fills can merge with their neighbour.
        if (last.X + last.Width == x && last.Fill.Fill == f.Fill && last.Fill.Y0 == f.Y0 && last.Fill.Y1 == f.Y1 &&
            f.X0 == 0 && f.X1 == 1 && last.Fill.X0 == 0 && last.Fill.X1 == 1) {
            ++last.Width;
            return;
        }
    }
    runs.push_back({x, 1, f});
}

std::string PatternDefs(const std::set<std::string>& patterns) {
    std::string out;
    for (const std::string& id : patterns) {
        // "half12" gives colour 12 after four characters, "shade7" gives 7 after five.
        const bool half = id.rfind("half", 0) == 0;
        const int colour = std::stoi(id.substr(half ? 4 : 5));
        const std::string fill = kPalette[colour];
        if (half) {
            // Two dots on a tile of four make half the area. Tiles are laid in the picture's
            // coordinates, not the rectangle's, so the dots continue across adjoining cells.
            out += "<pattern id=\"" + id +
                   "\" width=\"2\" height=\"2\" patternUnits=\"userSpaceOnUse\">"
                   "<rect width=\"1\" height=\"1\" fill=\"" +
                   fill +
                   "\"/><rect x=\"1\" y=\"1\" width=\"1\" "
                   "height=\"1\" fill=\"" +
                   fill + "\"/></pattern>\n";
        } else {
            // Two dots on a tile of eight make a quarter of the area.
            out += "<pattern id=\"" + id +
                   "\" width=\"4\" height=\"2\" patternUnits=\"userSpaceOnUse\">"
                   "<rect width=\"1\" height=\"1\" fill=\"" +
                   fill +
                   "\"/><rect x=\"2\" y=\"1\" width=\"1\" "
                   "height=\"1\" fill=\"" +
                   fill + "\"/></pattern>\n";
        }
    }
    return out;
}

}  // namespace

// The mask keeps the index inside the table, so 16 gives the colour of 0.
const char* PcColour(int index) { return kPalette[index & 0x0F]; }

std::string ScreenToSvg(const TScreenBuffer& screen, const TSvgOptions& o) {
    const int w = screen.Width(), h = screen.Height();
    std::set<std::string> patterns;
    std::string grounds, overlays, text;
    std::map<int, std::string> lines;  // colour -> path data

    for (int y = 0; y < h; ++y) {
        std::vector<TRectRun> groundRuns, overlayRuns;
        for (int x = 0; x < w; ++x) {
            const TScreenCell& cell = screen.At(x, y);
            TFill ground, overlay;
            CellFills(cell.Char, cell.Attr, patterns, ground, overlay);
            AddToRun(groundRuns, x, ground);
            AddToRun(overlayRuns, x, overlay);

            std::vector<TLineSegment> segments;
            if (BoxLines(Cp437ToUnicode(cell.Char), x * o.CellWidth, y * o.CellHeight, o.CellWidth, o.CellHeight,
                         segments)) {
                // Segments of one colour share a single path, each starting with its own move, so
                // they need not touch.
                std::string& path = lines[Fore(cell.Attr)];
                // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict)
                // about a chain of operator+ that starts at a literal.
                for (const TLineSegment& s : segments) {
                    path += 'M';
                    path += Num(s.X1);
                    path += ' ';
                    path += Num(s.Y1);
                    path += 'L';
                    path += Num(s.X2);
                    path += ' ';
                    path += Num(s.Y2);
                }
            }
        }
        EmitRuns(grounds, groundRuns, y, o);
        EmitRuns(overlays, overlayRuns, y, o);

        // Text: runs of one foreground colour; blanks join any run.
        auto isText = [&](int x) {
            // Only the yes or no of BoxLines counts here, and that depends on the character alone,
            // so a dummy cell of size 1 will do.
            const std::uint8_t c = screen.At(x, y).Char;
            std::vector<TLineSegment> none;
            return !IsShadeOrBlock(c) && !BoxLines(Cp437ToUnicode(c), 0, 0, 1, 1, none);
        };
        int x = 0;
        while (x < w) {
            const TScreenCell& first = screen.At(x, y);
            // Leading blanks are passed over, so a run starts on a visible character.
            if (IsBlank(first.Char) || !isText(x)) {
                ++x;
                continue;
            }
            const int colour = Fore(first.Attr);
            int last = x;
            for (int i = x + 1; i < w && isText(i); ++i) {
                const TScreenCell& cell = screen.At(i, y);
                if (IsBlank(cell.Char)) continue;
                if (Fore(cell.Attr) != colour) break;
                // Moves only on a visible character, so blanks inside a run are kept and trailing
                // ones are dropped: "AB  C  " ends at C. A change of colour likewise leaves the
                // run ending at its last visible character.
                last = i;
            }
            std::string content;
            for (int i = x; i <= last; ++i) {
                const std::uint8_t c = screen.At(i, y).Char;
                AppendEscaped(content, IsBlank(c) ? U' ' : Cp437ToUnicode(c));
            }
            const int cells = last - x + 1;
            // textLength stretches or squeezes the run to its exact cell width, which keeps
            // columns aligned in whatever font is found. The baseline lies three quarters down the
            // cell, at 13.5 in the first row for a height of 18.
            text += "<text x=\"" + Num(x * o.CellWidth) + "\" y=\"" + Num(y * o.CellHeight + o.CellHeight * 0.75) +
                    "\" textLength=\"" + Num(cells * o.CellWidth) + "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" +
                    kPalette[colour] + "\">" + content + "</text>\n";
            // Always moves past at least one cell, as last starts at x.
            x = last + 1;
        }
    }

    const int pw = w * o.CellWidth, ph = h * o.CellHeight;
    std::string out;
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(pw) + "\" height=\"" + Num(ph) +
           "\" viewBox=\"0 0 " + Num(pw) + " " + Num(ph) + "\">\n";
    std::string title;
    for (char ch : o.Title) AppendEscaped(title, char32_t(static_cast<unsigned char>(ch)));
    out += "<title>" + title + "</title>\n";
    if (!patterns.empty()) out += "<defs>\n" + PatternDefs(patterns) + "</defs>\n";
    // Later elements cover earlier ones, so overlays must follow grounds, and strokes and text
    // come after both.
    out += "<g shape-rendering=\"crispEdges\">\n" + grounds + overlays + "</g>\n";
    if (!lines.empty()) {
        out += "<g fill=\"none\" stroke-width=\"1\" shape-rendering=\"crispEdges\">\n";
        for (const auto& [colour, path] : lines)
            out += "<path stroke=\"" + std::string(kPalette[colour]) + "\" d=\"" + path + "\"/>\n";
        out += "</g>\n";
    }
    // Preserved white space keeps several blanks within a run from collapsing into one, which
    // would shift the characters after them.
    out +=
        "<g font-family=\"'DejaVu Sans Mono','Cascadia Mono',Consolas,'Liberation Mono','Courier New',"
        "monospace\" font-size=\"" +
        Num(o.FontSize) + "\" xml:space=\"preserve\" style=\"white-space:pre\">\n";
    out += text;
    out += "</g>\n</svg>\n";
    return out;
}
