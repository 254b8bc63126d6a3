#include "drivers/posix/session/terminal_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "drivers/posix/input/terminal_answers.h"
#include "drivers/posix/output/locale_charset.h"
#include "drivers/posix/output/output_options.h"
#include "drivers/posix/session/prompt_wait.h"
#include "drivers/posix/session/terminal_rescue.h"
#include "drivers/posix/session/terminal_sequences.h"
#include "drivers/posix/session/tty.h"
#include "drivers/posix/terminfo/cap_params.h"
#include "drivers/screen_limits.h"

namespace {

constexpr int kResizeWaitMs = 300;  // for the window to follow a size request
constexpr int kDrainQuietMs = 30;   // input silent this long counts as drained
constexpr int kDrainMaxMs = 250;
constexpr std::size_t kReadChunk = 4096;
// How long the answer to the start-up cursor question may still come from a
// terminal that answers neither it nor the device-attributes fence.
constexpr int kCursorReportMaxMs = 5000;
// How long after the prompt's key the answer to the question asked when a
// tool ended may still take (a terminal busy drawing the tool's output).
constexpr int kFenceWaitMs = 1500;

bool MakePipe(int& readEnd, int& writeEnd) {
    int fds[2];
#if defined(__linux__)
    // One call instead of seven.
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
#else
    if (::pipe(fds) != 0) return false;
    for (int fd : fds) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
#endif
    readEnd = fds[0];
    writeEnd = fds[1];
    return true;
}

}  // namespace

bool TerminalMaySwitchLines(const char* term, const char* tmux, const char* sty) {
    if (term == nullptr || std::strncmp(term, "xterm", 5) != 0) return false;
    return (tmux == nullptr || *tmux == 0) && (sty == nullptr || *sty == 0);
}

TTerminalDriver::TTerminalDriver(TTerminalDriverOptions options) : options_(options) {}

TTerminalDriver::~TTerminalDriver() { Stop(); }

bool TTerminalDriver::Start(std::string& error) {
    if (active_) return true;
    if (!::isatty(options_.InputFd) || !::isatty(options_.OutputFd)) {
        error = "Standardeingabe und -ausgabe sind kein Terminal";
        return false;
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == 0) {
        error = "TERM ist nicht gesetzt, der Terminaltyp ist unbekannt";
        return false;
    }
    if (std::strcmp(term, "dumb") == 0) {
        error = "TERM ist 'dumb', dieses Terminal kann keinen Desktop zeigen";
        return false;
    }
    TTerminalDescription info;
    if (!LoadTerminfo(term, info, error)) return false;
    termios cooked{};
    if (::tcgetattr(options_.InputFd, &cooked) != 0) {
        error = std::string("Terminaleinstellungen nicht lesbar: ") + std::strerror(errno);
        return false;
    }
    if (!MakePipe(wakeRead_, wakeWrite_)) {
        error = std::string("Pipe kann nicht angelegt werden: ") + std::strerror(errno);
        return false;
    }

    info_ = std::move(info);
    cooked_ = cooked;
    raw_ = tty::RawMode(cooked);
    const TCharset charset = LocaleCharset();
    decoder_ = TInputDecoder(info_.Keys, charset);
    // The repeat sequence stays unused even where terminfo offers it: a
    // terminal multiplexer or a remote hop in between often claims the outer
    // terminal's name without understanding it, and the frame is garbled.
    // Frames fit the output budget without it.
    encoder_ = TOutputEncoder(OutputOptionsFor(info_, charset));
    size_ = BoundScreenSize({info_.Columns > 0 ? info_.Columns : 80, info_.Lines > 0 ? info_.Lines : 25});
    ReadSize();
    startSize_ = size_;
    requestedSize_ = {0, 0};
    canSwitchLines_ = TerminalMaySwitchLines(term, std::getenv("TMUX"), std::getenv("STY"));
    // An xterm started with another TERM (vt100) still sends Alt as the
    // eighth bit; xterm marks its children with XTERM_VERSION.
    const char* xtermVersion = std::getenv("XTERM_VERSION");
    if (xtermVersion && *xtermVersion && info_.Ansi()) info_.XtermFamily = true;
    screenChanged_ = terminalLost_ = suspended_ = lineEndDue_ = outputKept_ = fenceAsked_ = false;
    pendingSignal_ = 0;
    // Where the cursor stands is asked without waiting: the answer is taken
    // from the input whenever it comes, and never as a key. A terminal
    // outside the ANSI family is not asked: it would not know the question.
    const bool askCursor = info_.Ansi();
    if (askCursor) decoder_.ExpectCursorReport();
    cursorQuestionMs_ = tty::MonotonicMs();

    ArmTerminalRescue(options_.InputFd, options_.OutputFd, cooked_, raw_, HandBackBytes(), TakeOverBytes(), wakeWrite_,
                      options_.InstallSignalHandlers);
    ::tcsetattr(options_.InputFd, TCSADRAIN, &raw_);
    active_ = true;
    heldTakeOver_ = (askCursor ? CursorPositionQuestion() : std::string()) + TakeOverSequence(info_);
    return true;
}

void TTerminalDriver::Stop() {
    if (!active_) return;
    // A stop from now on cannot take the terminal again. Handed back by a
    // stop already, the terminal is the shell's now: its settings stay.
    const bool held = BeginFinalHandBack();
    if (!suspended_ && held) {
        // The user's screen as it was when no tool ran (the desktop lived
        // on the alternate screen), cleared after one (HandBackBytes).
        Write(HandBackBytes());
        ::tcdrain(options_.OutputFd);
        // Mouse reports and replies on their way belong to no one now.
        tty::DrainInput(options_.InputFd, kDrainQuietMs, kDrainMaxMs);
    }
    if (held || suspended_) ::tcsetattr(options_.InputFd, TCSADRAIN, &cooked_);
    DisarmTerminalRescue();
    ::close(wakeRead_);
    ::close(wakeWrite_);
    wakeRead_ = wakeWrite_ = -1;
    decoder_.Reset();
    active_ = suspended_ = false;
}

// What hands the terminal back: the modes, and the start-up window size
// where a line-count switch changed it.
std::string TTerminalDriver::HandBackBytes() const {
    std::string bytes = HandBackSequence(info_);
    if (requestedSize_.X > 0 && !(requestedSize_ == startSize_)) bytes += WindowSizeRequest(startSize_);
    // The program started in the middle of a line: what the console shows
    // next starts on a line of its own.
    if (lineEndDue_) bytes += "\r\n";
    // What the last tool left on the normal screen goes with the program,
    // and so does the desktop where it had no screen of its own.
    if (outputKept_ || info_.EnterCa.empty()) bytes += ClearSequence(info_);
    return bytes;
}

std::string TTerminalDriver::TakeOverBytes() const {
    std::string bytes = TakeOverSequence(info_);
    if (requestedSize_.X > 0 && !(requestedSize_ == startSize_)) bytes += WindowSizeRequest(requestedSize_);
    return bytes;
}

void TTerminalDriver::Write(std::string_view bytes) {
    if (!heldTakeOver_.empty()) {
        std::string all = std::move(heldTakeOver_);
        heldTakeOver_.clear();
        all += bytes;
        Write(all);
        return;
    }
    if (!terminalLost_ && !bytes.empty() && !tty::WriteAll(options_.OutputFd, bytes)) TerminalLost();
}

// A terminal that is gone (its window closed, the connection dropped) cannot
// take the desktop's output or give it keys again: the program ends as on
// SIGHUP, whatever it was doing.
void TTerminalDriver::TerminalLost() {
    terminalLost_ = true;
    if (options_.EndWhenTerminalLost) EndForLostTerminal();
}

// The answer came (or the fence without one): the line end it calls for.
void TTerminalDriver::TakeCursorReport() {
    lineEndDue_ = decoder_.CursorReportColumn() > 1;
    if (lineEndDue_) UpdateTerminalRescueBytes(HandBackBytes(), TakeOverBytes());
}

void TTerminalDriver::ReadSize() {
    TPoint size;
    if (tty::WindowSize(options_.OutputFd, size)) size_ = size;
}

void TTerminalDriver::Flush(const TScreenBuffer& frame) {
    if (!active_ || suspended_) return;
    out_.clear();
    encoder_.Encode(frame, size_, out_);
    if (!out_.empty() || !heldTakeOver_.empty()) Write(out_);
}

bool TTerminalDriver::DrainWakePipe() {
    char buf[64];
    bool any = false;
    while (::read(wakeRead_, buf, sizeof buf) > 0) any = true;
    return any;
}

bool TTerminalDriver::GetEvent(TEvent& event, int timeoutMs) {
    if (!active_ || suspended_) return false;
    if (terminalLost_) {
        event = TEvent::Command(cmQuit);
        return true;
    }
    const std::int64_t deadline = timeoutMs < 0 ? -1 : tty::MonotonicMs() + timeoutMs;
    for (;;) {
        if (screenChanged_) {
            screenChanged_ = false;
            ReadSize();
            encoder_.Invalidate();
            event = TEvent::Broadcast(cmScreenChanged);
            return true;
        }
        if (decoder_.Next(event)) return true;

        const std::int64_t now = tty::MonotonicMs();
        const bool partial = decoder_.HasPartial();
        const std::int64_t escDue = lastInputMs_ + options_.EscDelayMs;
        if (partial && now >= escDue) {
            decoder_.TimeOut();
            continue;
        }
        std::int64_t wait = deadline < 0 ? -1 : deadline > now ? deadline - now : 0;
        if (partial && (wait < 0 || escDue - now < wait)) wait = escDue - now;

        pollfd fds[2] = {{terminalLost_ ? -1 : options_.InputFd, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        const int r = ::poll(fds, 2, int(wait));
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (fds[1].revents & POLLIN) {
            if (DrainWakePipe()) screenChanged_ = true;
            continue;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buf[kReadChunk];
            const ssize_t n = ::read(options_.InputFd, buf, sizeof buf);
            if (n > 0) {
                if (decoder_.CursorReportAwaited() && tty::MonotonicMs() - cursorQuestionMs_ > kCursorReportMaxMs)
                    decoder_.StopExpectingCursorReport();  // too late to be the answer: keys
                const bool awaited = decoder_.CursorReportAwaited();
                decoder_.Feed(std::string_view(buf, std::size_t(n)));
                if (awaited && !decoder_.CursorReportAwaited()) TakeCursorReport();
                lastInputMs_ = tty::MonotonicMs();
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // The terminal went away (hang-up without SIGHUP reaching us).
            TerminalLost();
            event = TEvent::Command(cmQuit);
            return true;
        }
        if (r == 0 && deadline >= 0 && tty::MonotonicMs() >= deadline) {
            if (!(decoder_.HasPartial() && tty::MonotonicMs() >= escDue)) return false;
        }
    }
}

void TTerminalDriver::WaitForSize(TPoint wanted, int maxMs) {
    const std::int64_t end = tty::MonotonicMs() + maxMs;
    for (;;) {
        ReadSize();
        const std::int64_t left = end - tty::MonotonicMs();
        if (size_ == wanted || left <= 0) return;
        pollfd p{wakeRead_, POLLIN, 0};
        if (::poll(&p, 1, int(left)) > 0 && DrainWakePipe()) screenChanged_ = true;
    }
}

void TTerminalDriver::SetHighLines(bool high) {
    if (!CanSwitchLines() || suspended_) return;
    requestedSize_ = {80, high ? 50 : 25};
    Write(WindowSizeRequest(requestedSize_));
    WaitForSize(requestedSize_, kResizeWaitMs);
    UpdateTerminalRescueBytes(HandBackBytes(), TakeOverBytes());
    encoder_.Invalidate();
    screenChanged_ = true;
}

void TTerminalDriver::Suspend() {
    if (!active_ || suspended_) return;
    Write(HandBackBytes() + ClearSequence(info_));
    // The screen is clear: the line the program started on is gone.
    if (lineEndDue_) {
        lineEndDue_ = false;
        UpdateTerminalRescueBytes(HandBackBytes(), TakeOverBytes());
    }
    ::tcdrain(options_.OutputFd);
    // Mouse reports and replies already on their way must not reach the
    // child program or the user's shell.
    tty::DrainInput(options_.InputFd, kDrainQuietMs, kDrainMaxMs);
    if (outputKept_) {  // cleared above: nothing of the last tool is left
        outputKept_ = false;
        UpdateTerminalRescueBytes(HandBackBytes(), TakeOverBytes());
    }
    // Handed back before the keys make signals again: Ctrl-C or Ctrl-Backslash
    // typed from now on is the child program's, not the end of the desktop.
    SetTerminalTaken(false);
    ::tcsetattr(options_.InputFd, TCSADRAIN, &cooked_);
    decoder_.Reset();
    suspended_ = true;
    if (requestedSize_.X > 0 && !(requestedSize_ == startSize_)) WaitForSize(startSize_, kResizeWaitMs);
}

void TTerminalDriver::Resume() {
    if (!active_ || !suspended_) return;
    // No prompt waited for the answer to the question asked when the tool
    // ended: it is waited for here, before the desktop reads keys.
    AwaitFence();
    if (KeepsConsole() && !outputKept_) {  // the last tool's output stays until the end
        outputKept_ = true;
        UpdateTerminalRescueBytes(HandBackBytes(), TakeOverBytes());
    }
    // Output stopped by a tool (or by Ctrl-S typed during its run) would
    // hold every frame back.
    ::tcflow(options_.OutputFd, TCOON);
    ::tcsetattr(options_.InputFd, TCSADRAIN, &raw_);
    Write(TakeOverBytes());
    SetTerminalTaken(true);
    suspended_ = false;
    if (requestedSize_.X > 0 && !(requestedSize_ == startSize_)) WaitForSize(requestedSize_, kResizeWaitMs);
    ReadSize();
    encoder_.Invalidate();
    // A tool owns the terminal as a job of its own, so the resizes during
    // its run signalled it alone: the application learns the size now, and
    // this one report (a resize at the prompt included) is its one request
    // for a whole new frame.
    screenChanged_ = true;
    // An interrupt sent while the prompt waited takes effect as on the
    // desktop.
    if (const int sig = pendingSignal_) {
        pendingSignal_ = 0;
        ::raise(sig);
    }
}

void TTerminalDriver::ConsoleWrite(std::string_view text) {
    // In the start-up colours and plain characters, whatever a program left.
    std::string bytes = info_.Ansi() ? PlainTextSequence() : std::string();
    bytes.reserve(bytes.size() + text.size() * 2);
    const TGlyphTable& glyphs = encoder_.Glyphs();
    for (char c : text) {
        if (c == '\r' || c == '\n') bytes += c;
        else glyphs.AppendPlain(bytes, std::uint8_t(c));
    }
    Write(bytes);
}

void TTerminalDriver::ConsoleGotoRow(int row) {
    ::tcflow(options_.OutputFd, TCOON);  // see Resume
    if (row < 0) row = 0;
    if (!info_.Ansi()) Write(FillParams(info_.CursorAddress, row, 0));
    // A scroll region or origin mode left by a program would move the row.
    else Write(ModeResetSequence() + "\x1b[" + std::to_string(row + 1) + "H");
}

void TTerminalDriver::ConsoleClear() { Write(ClearSequence(info_)); }

int TTerminalDriver::WaitForKey() {
    const int fenceMs = fenceAsked_ ? kFenceWaitMs : 0;
    fenceAsked_ = false;
    const TKeyWait wait = WaitForKeyPress(options_.InputFd, wakeRead_, wakeWrite_, options_.EscDelayMs, fenceMs);
    if (wait.Resized) screenChanged_ = true;
    if (wait.Lost) TerminalLost();
    // A tool that asked the device attributes itself got the first answer
    // of that shape; the rest of its answers follow at once.
    if (fenceMs > 0 && !wait.Lost) tty::DrainInput(options_.InputFd, kDrainQuietMs, kDrainMaxMs);
    tty::DiscardWaitingInput(options_.InputFd);
    return wait.Signal;
}

void TTerminalDriver::ConsoleWaitKey() {
    if (!active_) return;
    if (suspended_) ::tcsetattr(options_.InputFd, TCSANOW, &raw_);
    if (const int sig = WaitForKey()) pendingSignal_ = sig;
    if (suspended_) ::tcsetattr(options_.InputFd, TCSANOW, &cooked_);
    if (!suspended_ && pendingSignal_) {
        const int sig = pendingSignal_;
        pendingSignal_ = 0;
        ::raise(sig);
    }
}

void TTerminalDriver::ConsoleChildEnded() {
    if (!active_ || !suspended_) return;
    termios quiet = cooked_;
    quiet.c_lflag &= ~tcflag_t(ECHO | ECHONL);
    quiet.c_lflag |= TOSTOP;  // what the tool left running keeps off the prompt, as in tty::RawMode
    ::tcsetattr(options_.InputFd, TCSANOW, &quiet);
    // A question of our own after the tool's last ones: its answer comes
    // after theirs, so whatever comes before it is the tool's.
    if (info_.Ansi()) {
        Write(DeviceAttributesQuestion());
        fenceAsked_ = true;
    }
}

void TTerminalDriver::AwaitFence() {
    if (!fenceAsked_) return;
    fenceAsked_ = false;
    const termios before = suspended_ ? cooked_ : raw_;
    if (suspended_) ::tcsetattr(options_.InputFd, TCSANOW, &raw_);
    // No key is waited for: the answers alone, then on.
    TAnswerFilter answers;
    const std::int64_t due = tty::MonotonicMs() + kFenceWaitMs;
    while (!answers.AttributesSeen() && !terminalLost_) {
        const std::int64_t left = due - tty::MonotonicMs();
        if (left <= 0) break;
        pollfd p{options_.InputFd, POLLIN, 0};
        const int r = ::poll(&p, 1, int(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char buf[kReadChunk];
        const ssize_t n = ::read(options_.InputFd, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        answers.Feed(std::string_view(buf, std::size_t(n)));
    }
    // See WaitForKey: what follows the answer at once goes with it.
    if (answers.AttributesSeen()) tty::DrainInput(options_.InputFd, kDrainQuietMs, kDrainMaxMs);
    if (suspended_) ::tcsetattr(options_.InputFd, TCSANOW, &before);
}

void TTerminalDriver::ConsoleStartLine() {
    if (!info_.Ansi()) {
        Write("\r\n");
        return;
    }
    TPoint size = size_;
    tty::WindowSize(options_.OutputFd, size);
    Write(PlainTextSequence() + std::string(std::size_t(size.X), ' ') + "\r");
}

void TTerminalDriver::ShowConsole() {
    if (!KeepsConsole() || suspended_) return;
    // The normal screen as the last tool left it, in its line count, the
    // terminal's modes as a tool finds them; the keys stay raw.
    const bool switched = requestedSize_.X > 0 && !(requestedSize_ == startSize_);
    Write(HandBackSequence(info_) + (switched ? WindowSizeRequest(startSize_) : std::string()));
    ::tcdrain(options_.OutputFd);
    if (switched) WaitForSize(startSize_, kResizeWaitMs);
    const int sig = WaitForKey();
    Write(TakeOverBytes());
    if (switched) WaitForSize(requestedSize_, kResizeWaitMs);
    ReadSize();
    encoder_.Invalidate();
    screenChanged_ = true;
    if (sig) ::raise(sig);
}

TDriver* CreatePlatformDriver() { return new TTerminalDriver(); }

int TTerminalDriver::ConsoleHeight() const {
    TPoint size;
    if (tty::WindowSize(options_.OutputFd, size) && size.Y > 0) return size.Y;
    return startSize_.Y;
}
