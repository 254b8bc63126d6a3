#include "system/console_rows.h"

#include <algorithm>

#include "core/codepage437.h"

namespace {

// A row without the blanks at its end, so that rows compare alike whatever
// the buffer's width.
std::u16string_view Trimmed(std::u16string_view row) {
    std::size_t end = row.size();
    while (end > 0 && (row[end - 1] == u' ' || row[end - 1] == 0)) --end;
    return row.substr(0, end);
}

}  // namespace

int RunStartRow(const std::vector<std::u16string>& above, int start, const std::vector<std::u16string>& now,
                bool& lost) {
    const int count = int(above.size());  // rows start - count .. start - 1
    lost = false;
    for (int shift = 0; shift < start; ++shift) {
        // The rows above that a scroll by `shift` left in the buffer.
        bool match = false;
        for (int i = 0; i < count; ++i) {
            const int row = start - count + i - shift;
            if (row < 0) continue;
            if (row >= int(now.size()) || Trimmed(now[std::size_t(row)]) != Trimmed(above[std::size_t(i)])) {
                match = false;
                break;
            }
            match = true;
        }
        if (match) return start - shift;
    }
    // Nothing above was noted (the run started on the top row) and the top
    // row is where it started: only a run that cannot have scrolled keeps it.
    lost = start > 0 || !above.empty();
    return 0;
}

std::string ConsoleRowText(std::u16string_view row) {
    row = Trimmed(row);
    const std::size_t end = row.size();
    std::string text;
    text.reserve(end);
    for (std::size_t i = 0; i < end; ++i) {
        const char16_t c = row[i];
        if (c == 0) {
            text += ' ';
            continue;
        }
        // A surrogate half stands for a character outside the basic plane,
        // which code page 437 lacks.
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        const std::uint8_t b = surrogate ? std::uint8_t('?') : UnicodeToCp437(c);
        text += (b == '\n' || b == '\r' || b == 0x1A || b == 0) ? '?' : char(b);
    }
    return text;
}

std::string ConsoleRowsText(const std::vector<std::u16string>& now, int first, int last) {
    std::string text;
    last = std::min(last, int(now.size()) - 1);
    for (int row = std::max(first, 0); row <= last; ++row) {
        text += ConsoleRowText(now[std::size_t(row)]);
        text += '\n';
    }
    return text;
}
