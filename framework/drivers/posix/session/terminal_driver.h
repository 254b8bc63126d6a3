// The driver for terminals on POSIX systems: takes the terminal over with
// raw input, the alternate screen and mouse reporting, sends frames through
// the output encoder, turns input into events through the input decoder, and
// hands the terminal back exactly as it found it (on Stop, around child
// programs, and through the rescue handlers on signals). Owns the saved
// termios, the wake pipe that signals write to, and both coders.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>

#include "drivers/driver.h"
#include "drivers/posix/input/input_decoder.h"
#include "drivers/posix/output/output_encoder.h"
#include "drivers/posix/terminfo/terminal_description.h"

struct TTerminalDriverOptions {
    int InputFd = 0;
    int OutputFd = 1;
    // How long a lone Esc waits for the rest of a sequence before it counts
    // as the Esc key.
    int EscDelayMs = 40;
    // Installs the handlers of terminal_rescue.h between Start and Stop.
    bool InstallSignalHandlers = true;
    // Ends the process (as SIGHUP does) once the terminal is gone; without,
    // GetEvent keeps answering cmQuit.
    bool EndWhenTerminalLost = true;
};

class TTerminalDriver : public TDriver {
public:
    explicit TTerminalDriver(TTerminalDriverOptions options = {});
    ~TTerminalDriver() override;

    bool Start(std::string& error) override;
    void Stop() override;
    std::string EndNote() const override { return MissingTypeNote(info_); }

    TPoint Size() const override { return size_; }
    void Flush(const TScreenBuffer& frame) override;
    void Invalidate() override { encoder_.Invalidate(); }
    bool GetEvent(TEvent& event, int timeoutMs) override;

    bool CanSwitchLines() const override { return active_ && canSwitchLines_; }
    bool Monochrome() const override { return active_ && encoder_.Options().Mono; }
    void SetHighLines(bool high) override;

    void Suspend() override;
    void Resume() override;

    void ConsoleWrite(std::string_view text) override;
    void ConsoleGotoRow(int row) override;
    // The terminal's height now: a terminal can change its size while the
    // desktop is suspended, and the launcher's prompt belongs on the last row.
    int ConsoleHeight() const override;
    void ConsoleWaitKey() override;
    void ConsoleClear() override;
    // Blanks to the right edge and back: on a terminal that wraps late (the
    // ANSI family) that ends on the next line only when the cursor stood
    // inside one.
    void ConsoleStartLine() override;
    void ConsoleChildEnded() override;
    // The terminal has an alternate screen for the desktop: the normal one
    // keeps what the tools wrote.
    bool KeepsConsole() const override { return active_ && !info_.EnterCa.empty(); }
    void ShowConsole() override;

private:
    void Write(std::string_view bytes);
    void ReadSize();
    bool DrainWakePipe();
    void WaitForSize(TPoint wanted, int maxMs);
    std::string HandBackBytes() const;
    std::string TakeOverBytes() const;
    void TerminalLost();
    void TakeCursorReport();
    // Waits for a key at the plain console (prompt_wait.h), noting a resize;
    // after a tool, also for the answer to the question of ConsoleChildEnded.
    int WaitForKey();
    // Reads and drops input until that answer comes (or the time is up).
    void AwaitFence();

    TTerminalDriverOptions options_;
    TTerminalDescription info_;
    TInputDecoder decoder_;
    TOutputEncoder encoder_;
    termios cooked_{};
    termios raw_{};
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    TPoint size_{80, 25};
    TPoint startSize_{80, 25};
    TPoint requestedSize_{0, 0};  // set by SetHighLines; {0, 0}: never switched
    bool active_ = false;
    bool suspended_ = false;
    bool canSwitchLines_ = false;
    bool screenChanged_ = false;  // a resize or continue waits to be reported
    bool terminalLost_ = false;
    // The device attributes were asked when a child ended; their answer is
    // still to come.
    bool fenceAsked_ = false;
    bool lineEndDue_ = false;  // the cursor stood inside a line at start-up
    // The normal screen holds a child program's output: cleared when the
    // terminal is handed back for good.
    bool outputKept_ = false;
    // SIGINT or SIGQUIT that came while the prompt waited, raised once the
    // desktop has the terminal again.
    int pendingSignal_ = 0;
    std::int64_t cursorQuestionMs_ = 0;
    std::int64_t lastInputMs_ = 0;
    std::string out_;
    // The take-over (and the cursor question) go out with the first output,
    // the first frame as a rule: one write, and the terminal's answer comes
    // once the frame is on its way instead of while the desktop is built.
    std::string heldTakeOver_;
};

// Whether an xterm-compatible terminal of this TERM, outside terminal
// multiplexers, may honour window-size requests.
bool TerminalMaySwitchLines(const char* term, const char* tmux, const char* sty);
