// TConsoleReadBack: what a program run wrote in this console, read back from
// the screen buffer shown while it ran (the user's), where the console has
// interpreted it already. Made right before the program starts, it notes
// the cursor's row and the rows above it; Finish, once the program has
// ended, reads the rows from the run's first to the cursor's through the
// wide console calls (console_rows.h tells the lines and whether the buffer
// scrolled past the run's start).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "system/os_services.h"
#include "system/win32/win32_api.h"

class TConsoleReadBack {
public:
    TConsoleReadBack();
    ~TConsoleReadBack();
    TConsoleReadBack(const TConsoleReadBack&) = delete;
    TConsoleReadBack& operator=(const TConsoleReadBack&) = delete;

    std::shared_ptr<const TRunOutput> Finish();

private:
    // Rows [from, to) of the buffer, `width` cells each; false when the
    // console refuses.
    bool ReadRows(int from, int to, std::vector<std::u16string>& rows) const;

    HANDLE out_ = INVALID_HANDLE_VALUE;
    int width_ = 0;
    int start_ = 0;
    std::vector<std::u16string> above_;
    std::string failure_;
};
