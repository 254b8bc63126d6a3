// Fuzzes LayoutText, the layout of message-box texts. Byte 0 gives the
// width, byte 1 the row limit (both from -2 up, so that the empty and
// negative areas come up too), the rest is the text.
//
// Checked: no more rows than the limit, no row wider than the area, no blank
// at a row's end; the visible characters come out in the text's order, all of
// them unless the rows ran out; every logical line gives at least one row;
// and where every line fits the width, each row is exactly its line, centred
// where the line asks for it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/text_layout.h"

namespace {

void Fail(const char* what, std::size_t row = 0) {
    std::fprintf(stderr, "text_layout_fuzzer: %s (row %zu)\n", what, row);
    std::abort();
}

struct TLogicalLine {
    std::string_view Text;
    bool Centre = false;
};

// The logical lines of a message text, as its control characters split them.
std::vector<TLogicalLine> LogicalLines(std::string_view text) {
    std::vector<TLogicalLine> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(kTextLineEnd, pos);
        if (end == std::string_view::npos) end = text.size();
        TLogicalLine line{text.substr(pos, end - pos)};
        if (!line.Text.empty() && line.Text.front() == kTextCentre) {
            line.Centre = true;
            line.Text.remove_prefix(1);
        }
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

std::string Visible(std::string_view s) {
    std::string v;
    for (char c : s)
        if (c != ' ') v += c;
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int width = int(data[0]) - 2;
    const int maxRows = int(data[1]) - 2;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::vector<std::string> rows = LayoutText(text, width, maxRows);
    if (width <= 0 || maxRows <= 0) {
        if (!rows.empty()) Fail("rows in an empty area");
        return 0;
    }
    if (rows.size() > std::size_t(maxRows)) Fail("more rows than the limit");

    std::string shown;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& row = rows[i];
        if (row.size() > std::size_t(width)) Fail("row wider than the area", i);
        if (!row.empty() && row.back() == ' ') Fail("blank at the end of a row", i);
        shown += Visible(row);
    }

    const std::vector<TLogicalLine> lines = LogicalLines(text);
    std::string all;
    std::size_t longest = 0;
    for (const auto& line : lines) {
        all += Visible(line.Text);
        longest = std::max(longest, line.Text.size());
    }
    const bool complete = rows.size() < std::size_t(maxRows);
    if (complete ? shown != all : all.compare(0, shown.size(), shown) != 0)
        Fail("visible characters lost, added or out of order");
    if (complete && rows.size() < lines.size()) Fail("a logical line without a row");

    if (longest <= std::size_t(width)) {
        const std::size_t expected = std::min(lines.size(), std::size_t(maxRows));
        if (rows.size() != expected) Fail("lines that fit did not give one row each");
        for (std::size_t i = 0; i < expected; ++i) {
            std::string_view body = lines[i].Text;
            const std::size_t last = body.find_last_not_of(' ');
            body = last == std::string_view::npos ? std::string_view() : body.substr(0, last + 1);
            std::string want;
            if (lines[i].Centre && !body.empty()) want.assign((std::size_t(width) - body.size()) / 2, ' ');
            want += body;
            if (rows[i] != want) Fail("a line that fits is not shown as it is", i);
        }
    }
    return 0;
}
