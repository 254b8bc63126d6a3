// The console driver on a real console (wine's, in a pseudo terminal of the
// test's own; see CMakeLists.txt). The user's screen buffer is watched
// through a handle of the test's own, opened while that buffer is shown: the
// standard output handle would follow the desktop's buffer once it is shown.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "drivers/win32/win32_console_driver.h"

namespace {

HANDLE OpenShownBuffer() {
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

COORD CursorOf(HANDLE buffer) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    return GetConsoleScreenBufferInfo(buffer, &info) ? info.dwCursorPosition : COORD{-1, -1};
}

TEST(Win32ConsoleDriver, StartsTheDesktopOnALineOfItsOwn) {
    HANDLE user = OpenShownBuffer();
    CONSOLE_SCREEN_BUFFER_INFO info;
    ASSERT_TRUE(GetConsoleScreenBufferInfo(user, &info)) << "no console: the test runs in a console of its own";
    const int width = info.dwSize.X;
    const struct {
        const char* Name;
        std::wstring Before;  // written on a row of its own before Start
        bool LineEnded;
    } cases[] = {
        {"the cursor at the start of a line", L"", false},
        {"the cursor after a prompt", L"C:\\>", true},
        {"the cursor in the last column", std::wstring(std::size_t(width - 1), L'x'), true},
    };
    for (const auto& c : cases) {
        SetConsoleCursorPosition(user, {0, 2});
        DWORD written = 0;
        WriteConsoleW(user, c.Before.data(), DWORD(c.Before.size()), &written, nullptr);
        const COORD before = CursorOf(user);

        TWin32ConsoleDriver driver;
        std::string error;
        const bool started = driver.Start(error);
        const COORD during = CursorOf(user);
        driver.Stop();

        // Checked with the user's buffer shown again, where the messages go.
        ASSERT_TRUE(started) << c.Name << ": " << error;
        const COORD expected = c.LineEnded ? COORD{0, SHORT(before.Y + 1)} : before;
        EXPECT_EQ(during.X, expected.X) << c.Name;
        EXPECT_EQ(during.Y, expected.Y) << c.Name;
    }
    CloseHandle(user);
}

// What the desktop's buffer shows in row y from column x on.
std::wstring ShownText(HANDLE buffer, int x, int y, int length) {
    std::wstring text(std::size_t(length), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(buffer, text.data(), DWORD(length), {SHORT(x), SHORT(y)}, &read);
    text.resize(read);
    return text;
}

void Put(HANDLE buffer, int x, int y, const wchar_t* text) {
    DWORD written = 0;
    WriteConsoleOutputCharacterW(buffer, text, DWORD(std::wcslen(text)), {SHORT(x), SHORT(y)}, &written);
}

TEST(Win32ConsoleDriver, WritesOnlyTheCellsThatChangedUntilInvalidated) {
    TWin32ConsoleDriver driver;
    std::string error;
    ASSERT_TRUE(driver.Start(error)) << error;
    HANDLE desktop = OpenShownBuffer();  // the desktop's buffer, shown now
    TScreenBuffer frame;
    frame.Resize(driver.Size().X, driver.Size().Y);
    for (int x = 0; x < 6; ++x) frame.At(x, 1).Char = std::uint8_t("abcdef"[x]);
    driver.Flush(frame);
    const std::wstring first = ShownText(desktop, 0, 1, 6);

    // Cells drawn over behind the driver's back show what is written anew
    // and only that: the changed cell, then after Invalidate every cell.
    Put(desktop, 0, 1, L"??????");
    frame.At(2, 1).Char = 'X';
    driver.Flush(frame);
    const std::wstring changed = ShownText(desktop, 0, 1, 6);
    driver.Flush(frame);
    const std::wstring unchanged = ShownText(desktop, 0, 1, 6);
    driver.Invalidate();
    driver.Flush(frame);
    const std::wstring invalidated = ShownText(desktop, 0, 1, 6);
    CloseHandle(desktop);
    driver.Stop();

    EXPECT_EQ(first, L"abcdef");
    EXPECT_EQ(changed, L"??X???");
    EXPECT_EQ(unchanged, L"??X???");
    EXPECT_EQ(invalidated, L"abXdef");
}

}  // namespace
