// THeadlessDriver: a screen in memory and a queue of injected events, so that
// tests can run the whole application, press keys and read the screen back.
//
// It works in two ways. Used directly, GetEvent hands out what was queued and
// otherwise reports a time-out at once. Driven by a THeadlessSession, the
// application runs on its own thread and every wait for input with an empty
// queue hands control back to the test until it queues more.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/driver.h"

class THeadlessDriver : public TDriver {
public:
    explicit THeadlessDriver(int width = 80, int height = 25);

    // --- TDriver ---
    bool Start(std::string& error) override;
    void Stop() override;
    TPoint Size() const override;
    void Flush(const TScreenBuffer& frame) override;
    void Invalidate() override;
    bool GetEvent(TEvent& event, int timeoutMs) override;
    bool CanSwitchLines() const override { return canSwitchLines_; }
    bool Monochrome() const override { return monochrome_; }
    void SetHighLines(bool high) override;
    void Suspend() override;
    void Resume() override;
    void ConsoleWrite(std::string_view text) override;
    void ConsoleGotoRow(int row) override;
    int ConsoleHeight() const override;
    void ConsoleWaitKey() override;
    void ConsoleClear() override;
    void ConsoleStartLine() override;
    void ConsoleChildEnded() override;
    bool KeepsConsole() const override { return keepsConsole_; }
    void ShowConsole() override;

    // --- test side ---
    void Push(const TEvent& event);
    void PushKey(TKeyCode key, std::uint16_t state = 0) { Push(TEvent::Key(key, state)); }
    // Changes the size as a terminal resize would, reported as an event; while
    // suspended the console has the size at once and Resume reports it.
    void Resize(int width, int height);
    void SetCanSwitchLines(bool can) { canSwitchLines_ = can; }
    // The most lines the display has room for, as a console window on a small
    // display: a switch to more gets this many.
    void SetMostLines(int lines) { mostLines_ = lines; }
    // Set before the application is made; it reads the mode at start-up.
    void SetMonochrome(bool mono) { monochrome_ = mono; }
    // A console that loses what children wrote once the desktop is back (a
    // terminal without an alternate screen).
    void SetKeepsConsole(bool keeps) { keepsConsole_ = keeps; }
    // How often ShowConsole showed the console until a key ended it.
    int ShowConsoleCount() const;
    // Line-count switches asked for are ignored, as by a terminal that does
    // not take size requests (xterm without allowWindowOps).
    void SetIgnoresLineSwitch(bool ignores) { ignoresLineSwitch_ = ignores; }

    // The last frame shown. Row texts are code page 437 bytes.
    TScreenBuffer Screen() const;
    std::string Row(int y) const;
    std::uint8_t AttrAt(int x, int y) const;
    // Everything written to the plain console while suspended, in order.
    std::string ConsoleText() const;
    bool Suspended() const;
    int SuspendCount() const;
    int FlushCount() const;
    // How often the application asked for every cell to be sent (Invalidate).
    int InvalidateCount() const;
    bool Started() const;

    // --- session support ---
    // Blocking mode: an empty queue makes the application thread wait.
    void SetBlocking(bool blocking);
    // Blocks the test thread until the application waits for input with an
    // empty queue, or has finished.
    void WaitUntilIdle();
    // Marks the application finished and wakes every waiter; a later wait for
    // input throws THeadlessStop so that the application's thread unwinds.
    void Shutdown();
    void MarkFinished();

    struct THeadlessStop {};

private:
    bool PopEvent(TEvent& event);  // with lock held
    // Waits for a key press as the plain console does, marking the console
    // text with mark.
    void WaitKey(const char* mark);

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<TEvent> queue_;
    TScreenBuffer screen_;
    int width_, height_;
    int consoleHeight_;  // the plain console's: at start, then as last resized
    int mostLines_ = 50;
    bool canSwitchLines_ = true;
    bool monochrome_ = false;
    bool keepsConsole_ = true;
    int showConsoleCount_ = 0;
    bool ignoresLineSwitch_ = false;
    bool started_ = false;
    bool suspended_ = false;
    int suspendCount_ = 0;
    int flushCount_ = 0;
    int invalidateCount_ = 0;
    std::string console_;
    bool blocking_ = false;
    bool waiting_ = false;  // the application waits for input
    bool finished_ = false;
    bool shutdown_ = false;
};
