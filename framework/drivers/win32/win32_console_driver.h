// TWin32ConsoleDriver shows the desktop in a Windows console and reads its
// keyboard and mouse. It draws in a screen buffer of its own, so the user's
// buffer (its size, window, colours and history) is never drawn over; it
// owns that buffer, the console state it found at Start (title, cursor,
// colours, input and output modes, code pages), which it puts back whenever it hands the
// console over (Suspend, Stop), the copy of the last frame written, and the
// events read but not yet delivered.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "drivers/driver.h"
#include "drivers/frame_diff.h"
#include "drivers/win32/console_input_decoder.h"
#include "system/win32/win32_api.h"

class TWin32ConsoleDriver : public TDriver {
public:
    TWin32ConsoleDriver();
    ~TWin32ConsoleDriver() override;

    bool Start(std::string& error) override;
    void Stop() override;

    TPoint Size() const override;
    void Flush(const TScreenBuffer& frame) override;
    void Invalidate() override { shown_.Invalidate(); }

    bool GetEvent(TEvent& event, int timeoutMs) override;

    bool CanSwitchLines() const override { return true; }
    void SetHighLines(bool high) override;

    void Suspend() override;
    void Resume() override;

    void ConsoleWrite(std::string_view text) override;
    void ConsoleGotoRow(int row) override;
    // The height of the user's window now, not at Start.
    int ConsoleHeight() const override;
    void ConsoleWaitKey() override;
    void ConsoleClear() override;
    void ConsoleStartLine() override;
    void ConsoleChildEnded() override;
    // The desktop draws in a buffer of its own: the user's keeps what the
    // tools wrote.
    bool KeepsConsole() const override { return started_; }
    void ShowConsole() override;

private:
    // What the console looked like before the desktop took it.
    struct TStartState {
        CONSOLE_SCREEN_BUFFER_INFO Buffer{};
        CONSOLE_CURSOR_INFO Cursor{};
        DWORD InputMode = 0;
        DWORD OutputMode = 0;
        WORD CellAttr = 0x07;  // the colours at the cursor: those of plain console output
        std::wstring Title;
        UINT InputCodePage = 0;
        UINT OutputCodePage = 0;
    };

    bool OpenHandles(std::string& error);
    void CloseHandles();
    // Takes the console for the desktop: input mode, the desktop's buffer
    // shown, exactly of the screen's size, without a cursor.
    void TakeOver(COORD screen);
    // Shows the user's buffer again as it was at Start (size, colours,
    // cursor, modes, code pages); with clear, what its window shows is
    // cleared (the lines before stay in its history) and the cursor stands
    // at its top, on a line of its own.
    void HandBack(bool clear);
    // The console's input and output code pages as they were at Start.
    void RestoreCodePages();
    // Reads the window's size; true when it differs from the screen's.
    bool ReadSize();
    // The desktop shows no cursor. The console shows its cursor again after
    // a size change of the buffer or the window, and wine's console window
    // does so only once it has laid itself out anew, some time later: after
    // a size change the cursor is hidden again for a while (rehideUntil_).
    void HideCursor();
    void HideCursorAfterResize();
    void HideCursorAgain();
    void Decode(const INPUT_RECORD& record);
    void WriteCells(const TScreenBuffer& frame, int row, int first, int last);

    HANDLE in_ = INVALID_HANDLE_VALUE;
    HANDLE out_ = INVALID_HANDLE_VALUE;     // the user's screen buffer: children write there
    HANDLE screen_ = INVALID_HANDLE_VALUE;  // the desktop's own screen buffer
    bool ownIn_ = false, ownOut_ = false;
    bool started_ = false;
    bool suspended_ = false;
    bool childRan_ = false;  // the user's buffer was handed to a program
    TStartState start_;
    std::wstring titleBeforeChild_;  // read at Suspend, put back at Resume
    COORD windowAtSuspend_{0, 0};    // the user's window as handed over to a child
    ULONGLONG rehideUntil_ = 0;      // GetTickCount64 time
    // 0 until SetHighLines chose 25 or 50 lines; kept across Suspend and
    // Resume.
    int lines_ = 0;

    TPoint size_{80, 25};
    TFrameDiff shown_;  // what the console shows, as far as the desktop drew it
    std::vector<CHAR_INFO> cells_;
    wchar_t glyphs_[256];

    TConsoleInputDecoder decoder_;
    std::deque<TEvent> pending_;
};
