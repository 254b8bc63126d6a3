#include "dialogs/text_layout.h"

#include <cstddef>

namespace {

// Lays out one logical line (without its control characters) onto rows,
// until the line is used up or rows holds maxRows rows.
void WrapLine(std::string_view line, std::size_t width, bool centre, std::size_t maxRows,
              std::vector<std::string>& rows) {
    std::size_t p = 0;
    do {
        std::size_t take, next;
        if (line.size() - p <= width) {
            take = line.size() - p;
            next = line.size();
        } else {
            // Break at the last blank that keeps the row within width, but
            // only behind a word: blanks that merely indent the line's start
            // are no place to break, so then the word itself is cut.
            std::size_t firstWord = line.find_first_not_of(' ', p);
            std::size_t brk = std::string_view::npos;
            for (std::size_t i = p + width; firstWord != std::string_view::npos && i > firstWord; --i) {
                if (line[i] == ' ') {
                    brk = i;
                    break;
                }
            }
            take = brk != std::string_view::npos ? brk - p : width;
            next = p + take;
        }
        std::string_view row = line.substr(p, take);
        if (std::size_t last = row.find_last_not_of(' '); last != std::string_view::npos) row = row.substr(0, last + 1);
        else row = {};
        std::size_t indent = centre && !row.empty() ? (width - row.size()) / 2 : 0;
        rows.push_back(std::string(indent, ' ') + std::string(row));
        // A continuation row starts with the next word, not with the blanks
        // of the break.
        next = line.find_first_not_of(' ', next);
        p = next == std::string_view::npos ? line.size() : next;
    } while (p < line.size() && rows.size() < maxRows);
}

}  // namespace

std::vector<std::string> LayoutText(std::string_view text, int width, int maxRows) {
    std::vector<std::string> rows;
    if (width <= 0 || maxRows <= 0) return rows;
    std::size_t pos = 0;
    while (pos < text.size() && rows.size() < std::size_t(maxRows)) {
        std::size_t end = text.find(kTextLineEnd, pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        bool centre = !line.empty() && line.front() == kTextCentre;
        if (centre) line.remove_prefix(1);
        WrapLine(line, std::size_t(width), centre, std::size_t(maxRows), rows);
        // A line end as the text's last character starts no further line.
        pos = end + 1;
    }
    return rows;
}
