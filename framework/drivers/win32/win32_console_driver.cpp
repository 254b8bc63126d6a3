#include "drivers/win32/win32_console_driver.h"

#include <algorithm>

#include "core/codepage437.h"
#include "drivers/win32/console_geometry.h"

namespace {

// How long after a size change, and how often, the cursor is hidden again.
constexpr ULONGLONG kRehideMs = 1000;
constexpr DWORD kRehideStepMs = 100;

// The desktop reads keys, mouse and size changes raw: no line editing, no
// echo, Ctrl+C as a key, and no quick-edit selection eating mouse clicks.
constexpr DWORD kDesktopInputMode = ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;

static_assert(kConRightAlt == RIGHT_ALT_PRESSED && kConLeftAlt == LEFT_ALT_PRESSED &&
              kConRightCtrl == RIGHT_CTRL_PRESSED && kConLeftCtrl == LEFT_CTRL_PRESSED && kConShift == SHIFT_PRESSED &&
              kConEnhancedKey == ENHANCED_KEY);
static_assert(kConMouseMoved == MOUSE_MOVED && kConDoubleClick == DOUBLE_CLICK && kConMouseWheeled == MOUSE_WHEELED &&
              kConMouseHWheeled == MOUSE_HWHEELED);
static_assert(mbLeftButton == FROM_LEFT_1ST_BUTTON_PRESSED && mbRightButton == RIGHTMOST_BUTTON_PRESSED &&
              mbMiddleButton == FROM_LEFT_2ND_BUTTON_PRESSED);
static_assert(VK_F1 == 0x70 && VK_F12 == 0x7B && VK_UP == 0x26 && VK_DELETE == 0x2E && VK_RETURN == 0x0D &&
              VK_LSHIFT == 0xA0 && VK_RMENU == 0xA5);

// Ctrl+C and Ctrl+Break reach every process of the console. While a child
// runs they are meant for the child; the suspended shell must survive them.
BOOL WINAPI IgnoreBreak(DWORD type) { return type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT; }

HANDLE OpenConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       0, nullptr);
}

std::wstring ReadTitle() {
    wchar_t title[1024] = {};
    DWORD length = GetConsoleTitleW(title, DWORD(std::size(title)));
    return std::wstring(title, std::min<DWORD>(length, DWORD(std::size(title) - 1)));
}

}  // namespace

TWin32ConsoleDriver::TWin32ConsoleDriver() {
    for (int c = 0; c < 256; ++c) glyphs_[c] = wchar_t(Cp437ToUnicode(std::uint8_t(c)));
}

TWin32ConsoleDriver::~TWin32ConsoleDriver() {
    Stop();
    CloseHandles();
}

bool TWin32ConsoleDriver::OpenHandles(std::string& error) {
    DWORD mode;
    if (in_ == INVALID_HANDLE_VALUE) {
        in_ = GetStdHandle(STD_INPUT_HANDLE);
        if (!GetConsoleMode(in_, &mode)) {  // redirected: use the console itself
            in_ = OpenConsole(L"CONIN$");
            ownIn_ = in_ != INVALID_HANDLE_VALUE;
        }
    }
    if (out_ == INVALID_HANDLE_VALUE) {
        // A handle of our own to the buffer shown now, the user's: under wine
        // the standard output handle follows whichever buffer is shown, and
        // would lose the user's buffer once the desktop's is shown.
        out_ = OpenConsole(L"CONOUT$");
        ownOut_ = out_ != INVALID_HANDLE_VALUE;
        if (!ownOut_) out_ = GetStdHandle(STD_OUTPUT_HANDLE);
    }
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleMode(in_, &mode) || !GetConsoleScreenBufferInfo(out_, &info)) {
        error = "dieses Programm braucht ein Konsolenfenster (keine Konsole angeschlossen)";
        CloseHandles();
        return false;
    }
    return true;
}

void TWin32ConsoleDriver::CloseHandles() {
    if (screen_ != INVALID_HANDLE_VALUE) CloseHandle(screen_);
    if (ownIn_) CloseHandle(in_);
    if (ownOut_) CloseHandle(out_);
    in_ = out_ = screen_ = INVALID_HANDLE_VALUE;
    ownIn_ = ownOut_ = false;
}

bool TWin32ConsoleDriver::Start(std::string& error) {
    if (started_) return true;
    if (!OpenHandles(error)) return false;
    GetConsoleScreenBufferInfo(out_, &start_.Buffer);
    GetConsoleCursorInfo(out_, &start_.Cursor);
    GetConsoleMode(in_, &start_.InputMode);
    GetConsoleMode(out_, &start_.OutputMode);
    WORD attr = 0;
    DWORD read = 0;
    start_.CellAttr = ReadConsoleOutputAttribute(out_, &attr, 1, start_.Buffer.dwCursorPosition, &read) && read == 1
                          ? attr
                          : start_.Buffer.wAttributes;
    start_.Title = ReadTitle();
    start_.InputCodePage = GetConsoleCP();
    start_.OutputCodePage = GetConsoleOutputCP();
    screen_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (screen_ == INVALID_HANDLE_VALUE) {
        error = "die Konsole kann keinen zweiten Bildschirmpuffer anlegen";
        CloseHandles();
        return false;
    }
    SetConsoleCtrlHandler(IgnoreBreak, TRUE);
    started_ = true;
    suspended_ = false;
    childRan_ = false;
    lines_ = 0;
    TakeOver(Win32Console::WindowSize(start_.Buffer));
    return true;
}

void TWin32ConsoleDriver::Stop() {
    if (!started_) return;
    // With no program run the user's buffer was never written to: it comes
    // back exactly as it was, rows and cursor. After a run its window holds
    // what the last one left, and that goes.
    if (!suspended_) HandBack(childRan_);
    else RestoreCodePages();
    SetConsoleTitleW(start_.Title.c_str());
    SetConsoleCtrlHandler(IgnoreBreak, FALSE);
    started_ = false;
    suspended_ = false;
    CloseHandles();
}

void TWin32ConsoleDriver::TakeOver(COORD screen) {
    SetConsoleMode(in_, kDesktopInputMode);
    SetConsoleActiveScreenBuffer(screen_);
    COORD size = Win32Console::SetScreenSize(screen_, screen.X, screen.Y);
    size_ = {size.X, size.Y};
    HideCursorAfterResize();
    decoder_.Reset();
    pending_.clear();
    shown_.Invalidate();
}

void TWin32ConsoleDriver::HideCursor() {
    CONSOLE_CURSOR_INFO hidden = start_.Cursor;
    hidden.bVisible = FALSE;
    SetConsoleCursorInfo(screen_, &hidden);
}

void TWin32ConsoleDriver::HideCursorAfterResize() {
    HideCursor();
    rehideUntil_ = GetTickCount64() + kRehideMs;
}

void TWin32ConsoleDriver::HideCursorAgain() {
    // Asking for a hidden cursor when the buffer has one already changes
    // nothing the console window notices; through a visible one it does.
    CONSOLE_CURSOR_INFO shown = start_.Cursor;
    shown.bVisible = TRUE;
    SetConsoleCursorInfo(screen_, &shown);
    HideCursor();
}

void TWin32ConsoleDriver::RestoreCodePages() {
    if (GetConsoleCP() != start_.InputCodePage) SetConsoleCP(start_.InputCodePage);
    if (GetConsoleOutputCP() != start_.OutputCodePage) SetConsoleOutputCP(start_.OutputCodePage);
}

void TWin32ConsoleDriver::HandBack(bool clear) {
    SetConsoleActiveScreenBuffer(out_);
    RestoreCodePages();
    // A child may have changed the user's buffer (mode con); it comes back
    // in the size it had at Start, its window where the text ends.
    CONSOLE_SCREEN_BUFFER_INFO now;
    COORD window = Win32Console::WindowSize(start_.Buffer);
    if (GetConsoleScreenBufferInfo(out_, &now)) {
        COORD shown = Win32Console::WindowSize(now);
        if (now.dwSize.X != start_.Buffer.dwSize.X || now.dwSize.Y != start_.Buffer.dwSize.Y || shown.X != window.X ||
            shown.Y != window.Y) {
            Win32Console::Resize(out_, start_.Buffer.dwSize, start_.Buffer.srWindow);
            Win32Console::ColourGrownCells(out_, now.dwSize, start_.CellAttr);
        }
    }
    if (clear) Win32Console::ClearWindow(out_, start_.CellAttr);
    SetConsoleTextAttribute(out_, start_.Buffer.wAttributes);
    SetConsoleCursorInfo(out_, &start_.Cursor);
    SetConsoleMode(out_, start_.OutputMode);
    // With the extended flag the quick-edit and insert bits of the saved
    // mode count, so the user's choice of both comes back too.
    SetConsoleMode(in_, start_.InputMode | ENABLE_EXTENDED_FLAGS);
}

TPoint TWin32ConsoleDriver::Size() const { return size_; }

bool TWin32ConsoleDriver::ReadSize() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(screen_, &info)) return false;
    COORD window = Win32Console::WindowSize(info);
    // A window that no longer matches the buffer (the user resized it) gets
    // a buffer of its own size again, so the screen stays without scroll-back.
    if (window.X != info.dwSize.X || window.Y != info.dwSize.Y || info.srWindow.Left || info.srWindow.Top)
        window = Win32Console::SetScreenSize(screen_, window.X, window.Y);
    HideCursorAfterResize();
    TPoint size{window.X, window.Y};
    if (size == size_) return false;
    size_ = size;
    shown_.Invalidate();
    return true;
}

void TWin32ConsoleDriver::WriteCells(const TScreenBuffer& frame, int row, int first, int last) {
    int width = last - first + 1;
    cells_.resize(std::size_t(width));
    const TScreenCell* src = frame.Row(row) + first;
    for (int i = 0; i < width; ++i) {
        cells_[std::size_t(i)].Char.UnicodeChar = glyphs_[src[i].Char];
        cells_[std::size_t(i)].Attributes = src[i].Attr;
    }
    SMALL_RECT region{SHORT(first), SHORT(row), SHORT(last), SHORT(row)};
    WriteConsoleOutputW(screen_, cells_.data(), {SHORT(width), 1}, {0, 0}, &region);
}

void TWin32ConsoleDriver::Flush(const TScreenBuffer& frame) {
    if (!started_ || suspended_) return;
    int width = std::min(frame.Width(), size_.X);
    int height = std::min(frame.Height(), size_.Y);
    if (width <= 0 || height <= 0) return;

    if (shown_.AllStale(frame)) {
        // One call for the whole screen.
        cells_.resize(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y) {
            const TScreenCell* src = frame.Row(y);
            CHAR_INFO* dst = cells_.data() + std::size_t(y) * std::size_t(width);
            for (int x = 0; x < width; ++x) {
                dst[x].Char.UnicodeChar = glyphs_[src[x].Char];
                dst[x].Attributes = src[x].Attr;
            }
        }
        SMALL_RECT region{0, 0, SHORT(width - 1), SHORT(height - 1)};
        WriteConsoleOutputW(screen_, cells_.data(), {SHORT(width), SHORT(height)}, {0, 0}, &region);
    } else {
        for (int y = 0; y < height; ++y) {
            int first, last;
            if (shown_.ChangedSpan(frame, y, width, first, last)) WriteCells(frame, y, first, last);
        }
    }
    shown_.Written(frame);
}

void TWin32ConsoleDriver::Decode(const INPUT_RECORD& record) {
    TEvent event;
    switch (record.EventType) {
    case KEY_EVENT: {
        const KEY_EVENT_RECORD& k = record.Event.KeyEvent;
        TConsoleKeyRecord key{
            k.bKeyDown != 0,    k.wRepeatCount, k.wVirtualKeyCode, k.wVirtualScanCode, char16_t(k.uChar.UnicodeChar),
            k.dwControlKeyState};
        if (decoder_.DecodeKey(key, event)) {
            int repeat = std::clamp<int>(k.wRepeatCount, 1, 32);
            for (int i = 0; i < repeat; ++i) pending_.push_back(event);
        }
        break;
    }
    case MOUSE_EVENT: {
        const MOUSE_EVENT_RECORD& m = record.Event.MouseEvent;
        TConsoleMouseRecord mouse{m.dwMousePosition.X, m.dwMousePosition.Y, m.dwButtonState, m.dwControlKeyState,
                                  m.dwEventFlags};
        if (decoder_.DecodeMouse(mouse, event)) pending_.push_back(event);
        break;
    }
    case WINDOW_BUFFER_SIZE_EVENT:
        if (ReadSize()) pending_.push_back(TEvent::Broadcast(cmScreenChanged));
        break;
    default:  // focus and menu events mean nothing to the desktop
        break;
    }
}

bool TWin32ConsoleDriver::GetEvent(TEvent& event, int timeoutMs) {
    if (!started_ || suspended_) return false;
    ULONGLONG deadline = timeoutMs > 0 ? GetTickCount64() + ULONGLONG(timeoutMs) : 0;
    for (;;) {
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
            return true;
        }
        DWORD count = 0;
        if (GetNumberOfConsoleInputEvents(in_, &count) && count > 0) {
            INPUT_RECORD records[64];
            DWORD read = 0;
            if (!ReadConsoleInputW(in_, records, std::min<DWORD>(count, 64), &read)) return false;
            for (DWORD i = 0; i < read; ++i) Decode(records[i]);
            continue;
        }
        // Nothing waiting (or only records that mean nothing): sleep on the
        // input handle until input arrives or the time is up.
        ULONGLONG now = GetTickCount64();
        DWORD wait;
        if (timeoutMs < 0) {
            wait = INFINITE;
        } else {
            if (timeoutMs == 0 || now >= deadline) return false;
            wait = DWORD(deadline - now);
        }
        // Shortly after a size change, wake up now and then to hide the
        // cursor that the console may have shown again meanwhile.
        bool rehide = rehideUntil_ > now;
        if (rehide) wait = std::min<DWORD>(wait, kRehideStepMs);
        DWORD woke = WaitForSingleObject(in_, wait);
        if (rehide) HideCursorAgain();
        if (woke == WAIT_TIMEOUT && rehide) continue;
        if (woke != WAIT_OBJECT_0) return false;
    }
}

void TWin32ConsoleDriver::SetHighLines(bool high) {
    if (!started_ || suspended_) return;
    lines_ = high ? 50 : 25;
    COORD size = Win32Console::SetScreenSize(screen_, 80, SHORT(lines_));
    size_ = {size.X, size.Y};
    HideCursorAfterResize();
    shown_.Invalidate();
}

void TWin32ConsoleDriver::Suspend() {
    if (!started_ || suspended_) return;
    titleBeforeChild_ = ReadTitle();
    HandBack(true);
    childRan_ = true;
    CONSOLE_SCREEN_BUFFER_INFO info;
    windowAtSuspend_ = GetConsoleScreenBufferInfo(out_, &info) ? Win32Console::WindowSize(info) : COORD{0, 0};
    suspended_ = true;
}

void TWin32ConsoleDriver::Resume() {
    if (!started_ || !suspended_) return;
    suspended_ = false;
    // A command interpreter names itself in the title and leaves it there.
    SetConsoleTitleW(titleBeforeChild_.c_str());
    // A window the user (or the child) resized meanwhile is the screen from
    // now on; else the screen the desktop had, in the line count chosen last.
    COORD screen = lines_ ? COORD{80, SHORT(lines_)} : COORD{SHORT(size_.X), SHORT(size_.Y)};
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(out_, &info)) {
        COORD window = Win32Console::WindowSize(info);
        if (window.X != windowAtSuspend_.X || window.Y != windowAtSuspend_.Y) {
            lines_ = 0;
            screen = window;
        }
    }
    TakeOver(screen);
    // The application fits itself to the screen and draws it whole on this
    // report, first of all events.
    pending_.push_front(TEvent::Broadcast(cmScreenChanged));
}

void TWin32ConsoleDriver::ConsoleWrite(std::string_view text) {
    if (out_ == INVALID_HANDLE_VALUE || text.empty()) return;
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text) {
        auto b = std::uint8_t(c);
        wide.push_back(b == '\r' || b == '\n' ? wchar_t(b) : glyphs_[b]);
    }
    CONSOLE_SCREEN_BUFFER_INFO info;
    WORD before = GetConsoleScreenBufferInfo(out_, &info) ? info.wAttributes : start_.Buffer.wAttributes;
    DWORD mode = 0;
    bool haveMode = GetConsoleMode(out_, &mode) != 0;
    // Line ends move the cursor and long lines wrap, whatever a child left.
    if (haveMode) SetConsoleMode(out_, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT);
    SetConsoleTextAttribute(out_, start_.CellAttr);
    DWORD written = 0;
    WriteConsoleW(out_, wide.data(), DWORD(wide.size()), &written, nullptr);
    SetConsoleTextAttribute(out_, before);
    if (haveMode) SetConsoleMode(out_, mode);
}

void TWin32ConsoleDriver::ConsoleGotoRow(int row) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out_, &info)) return;
    // Rows count from the top of the visible window, which a tall buffer may
    // have scrolled down.
    int y = std::clamp(info.srWindow.Top + row, 0, info.dwSize.Y - 1);
    SetConsoleCursorPosition(out_, {0, SHORT(y)});
}

int TWin32ConsoleDriver::ConsoleHeight() const {
    // The window as it is now: a tool (mode con) or the user may have
    // resized it since the start.
    CONSOLE_SCREEN_BUFFER_INFO info;
    HANDLE out = out_ != INVALID_HANDLE_VALUE ? out_ : GetStdHandle(STD_OUTPUT_HANDLE);
    if (GetConsoleScreenBufferInfo(out, &info)) return Win32Console::WindowSize(info).Y;
    return started_ ? Win32Console::WindowSize(start_.Buffer).Y : 25;
}

void TWin32ConsoleDriver::ConsoleChildEnded() {
    // The next program, the prompt's line and the user's console after the
    // end see the code pages of the start, whatever the last one set.
    if (started_) RestoreCodePages();
}

void TWin32ConsoleDriver::ConsoleWaitKey() {
    if (in_ == INVALID_HANDLE_VALUE) return;
    if (suspended_) {  // the prompt shows the cursor, even where a tool hid it
        CONSOLE_CURSOR_INFO shown = start_.Cursor;
        shown.bVisible = TRUE;
        SetConsoleCursorInfo(out_, &shown);
    }
    for (;;) {
        INPUT_RECORD record;
        DWORD read = 0;
        if (!ReadConsoleInputW(in_, &record, 1, &read)) return;
        if (read == 1 && record.EventType == KEY_EVENT) {
            const KEY_EVENT_RECORD& k = record.Event.KeyEvent;
            if (TConsoleInputDecoder::IsKeyPress({k.bKeyDown != 0, k.wRepeatCount, k.wVirtualKeyCode,
                                                  k.wVirtualScanCode, char16_t(k.uChar.UnicodeChar),
                                                  k.dwControlKeyState}))
                break;
        }
    }
    // Whatever else is waiting (typed ahead during the child's run, the
    // rest of a key) goes with it.
    DWORD count = 0;
    while (GetNumberOfConsoleInputEvents(in_, &count) && count > 0) {
        INPUT_RECORD records[64];
        DWORD read = 0;
        if (!ReadConsoleInputW(in_, records, std::min<DWORD>(count, 64), &read) || read == 0) break;
    }
}

void TWin32ConsoleDriver::ConsoleStartLine() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(out_, &info) && info.dwCursorPosition.X == 0) return;
    ConsoleWrite("\r\n");
}

void TWin32ConsoleDriver::ShowConsole() {
    if (!started_ || suspended_) return;
    // The user's buffer as the last tool left it, until a key is pressed.
    SetConsoleActiveScreenBuffer(out_);
    ConsoleWaitKey();
    SetConsoleActiveScreenBuffer(screen_);
    HideCursorAfterResize();
    decoder_.Reset();
    pending_.clear();
    shown_.Invalidate();
}

void TWin32ConsoleDriver::ConsoleClear() {
    if (out_ == INVALID_HANDLE_VALUE) return;
    Win32Console::ClearWindow(out_, start_.CellAttr);
}

TDriver* CreatePlatformDriver() { return new TWin32ConsoleDriver; }
