#include "system/win32/console_read_back.h"

#include <algorithm>

#include "core/codepage437.h"
#include "system/console_rows.h"
#include "system/run_output_texts.h"

namespace {

// How many rows above the run are noted to find its start again: enough that
// the run's own output will not repeat them by chance.
constexpr int kRowsAbove = 16;

// The most cells one read asks for: consoles cap what a call may move.
constexpr int kCellsARead = 16384;

}  // namespace

TConsoleReadBack::TConsoleReadBack() {
    // The buffer shown now, the user's, whatever the standard output is.
    out_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (out_ == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(out_, &info)) {
        failure_ = ConsoleNotReadBack();
        return;
    }
    width_ = info.dwSize.X;
    // A row begun already (the cursor past its start) is the run's first.
    start_ = info.dwCursorPosition.Y;
    if (!ReadRows(std::max(0, start_ - kRowsAbove), start_, above_)) failure_ = ConsoleNotReadBack();
}

TConsoleReadBack::~TConsoleReadBack() {
    if (out_ != INVALID_HANDLE_VALUE) CloseHandle(out_);
}

bool TConsoleReadBack::ReadRows(int from, int to, std::vector<std::u16string>& rows) const {
    rows.clear();
    if (width_ <= 0) return to <= from;
    const int perRead = std::max(1, kCellsARead / width_);
    std::vector<wchar_t> cells;
    for (int row = from; row < to; row += perRead) {
        const int count = std::min(perRead, to - row);
        cells.assign(std::size_t(count) * std::size_t(width_), L' ');
        DWORD read = 0;
        if (!ReadConsoleOutputCharacterW(out_, cells.data(), DWORD(cells.size()), COORD{0, SHORT(row)}, &read))
            return false;
        for (int i = 0; i < count; ++i) {
            const wchar_t* begin = cells.data() + std::size_t(i) * std::size_t(width_);
            rows.emplace_back(begin, begin + width_);
        }
    }
    return true;
}

std::shared_ptr<const TRunOutput> TConsoleReadBack::Finish() {
    auto output = std::make_shared<TRunOutput>();
    CONSOLE_SCREEN_BUFFER_INFO info;
    std::vector<std::u16string> now;
    if (failure_.empty()) {
        // A tool may have sized the buffer (mode con): its rows are read as
        // they are now.
        const bool sized = GetConsoleScreenBufferInfo(out_, &info) != 0;
        if (sized) width_ = info.dwSize.X;
        const COORD cursor = sized ? info.dwCursorPosition : COORD{0, 0};
        const int last = cursor.X > 0 ? cursor.Y : cursor.Y - 1;
        const int rows = sized ? std::min<int>(std::max(last, start_) + 1, info.dwSize.Y) : 0;
        if (!sized || !ReadRows(0, rows, now)) {
            failure_ = ConsoleNotReadBack();
        } else {
            bool lost = false;
            const int first = RunStartRow(above_, start_, now, lost);
            output->Text = ConsoleRowsText(now, first, last);
            if (lost) output->Loss = TRunOutput::TLoss::ConsoleBuffer;
        }
    }
    output->Recorded = failure_.empty();
    output->Failure = failure_;
    return output;
}
