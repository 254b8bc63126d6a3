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

std::wstring RowText(HANDLE buffer, int y, int length) {
    std::wstring text(std::size_t(length), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(buffer, text.data(), DWORD(length), {0, SHORT(y)}, &read);
    text.resize(read);
    return text;
}

// The desktop draws on a buffer of its own: with no program run, the user's
// buffer comes back as it was, its rows and its cursor (a prompt's line not
// ended, nothing cleared). A run's console starts on a line of its own.
TEST(Win32ConsoleDriver, TheUsersBufferComesBackAsItWasWhenNoProgramRan) {
    HANDLE user = OpenShownBuffer();
    CONSOLE_SCREEN_BUFFER_INFO info;
    ASSERT_TRUE(GetConsoleScreenBufferInfo(user, &info)) << "no console: the test runs in a console of its own";
    const int width = info.dwSize.X;
    const struct {
        const char* Name;
        std::wstring Before;  // written on a row of its own before Start
    } cases[] = {
        {"the cursor at the start of a line", L""},
        {"the cursor after a prompt", L"C:\\>"},
        {"the cursor in the last column", std::wstring(std::size_t(width - 1), L'x')},
    };
    for (const auto& c : cases) {
        SetConsoleCursorPosition(user, {0, 2});
        DWORD written = 0;
        const std::wstring row = c.Before + std::wstring(std::size_t(width) - c.Before.size(), L' ');
        WriteConsoleOutputCharacterW(user, row.data(), DWORD(row.size()), {0, 2}, &written);
        SetConsoleCursorPosition(user, {SHORT(c.Before.size()), 2});
        const COORD before = CursorOf(user);

        TWin32ConsoleDriver driver;
        std::string error;
        ASSERT_TRUE(driver.Start(error)) << c.Name << ": " << error;
        driver.Stop();
        const COORD after = CursorOf(user);
        EXPECT_EQ(after.X, before.X) << c.Name;
        EXPECT_EQ(after.Y, before.Y) << c.Name;
        EXPECT_EQ(RowText(user, 2, width), row) << c.Name;

        ASSERT_TRUE(driver.Start(error)) << c.Name << ": " << error;
        driver.Suspend();
        const COORD run = CursorOf(user);
        EXPECT_EQ(run.X, 0) << c.Name << ": the program's output starts on a line of its own";
        EXPECT_EQ(RowText(user, run.Y, width), std::wstring(std::size_t(width), L' ')) << c.Name;
        driver.Resume();
        driver.Stop();
    }
    CloseHandle(user);
}

// A program that switches the console's code pages leaves them switched for
// no one: they are the start's again when it has ended and after the end.
TEST(Win32ConsoleDriver, TheCodePagesComeBackAfterARunAndAtTheEnd) {
    const UINT input = GetConsoleCP(), output = GetConsoleOutputCP();
    const UINT other = output == 1252 ? 850 : 1252;
    TWin32ConsoleDriver driver;
    std::string error;
    ASSERT_TRUE(driver.Start(error)) << error;
    driver.Suspend();
    if (!SetConsoleOutputCP(other) || !SetConsoleCP(other)) GTEST_SKIP() << "this console keeps its code pages";
    driver.ConsoleChildEnded();
    EXPECT_EQ(GetConsoleCP(), input);
    EXPECT_EQ(GetConsoleOutputCP(), output);
    driver.Resume();
    SetConsoleOutputCP(other);  // a program run from the desktop some other way
    SetConsoleCP(other);
    driver.Stop();
    EXPECT_EQ(GetConsoleCP(), input);
    EXPECT_EQ(GetConsoleOutputCP(), output);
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
