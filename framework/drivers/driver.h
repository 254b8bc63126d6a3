// The one seam between the framework and a screen: cells out, events in, the
// screen size and mode, and the plain console that a suspended desktop hands
// to child programs. The portable code talks only to this interface; each
// platform implements it in its own folder (posix/, win32/, headless/).
#pragma once

#include <string>
#include <string_view>

#include "core/event.h"
#include "core/geometry.h"
#include "core/screen_buffer.h"

class TDriver {
public:
    virtual ~TDriver() = default;

    // Takes the screen and keyboard over. On failure returns false with a
    // one-line reason in error; nothing is left changed.
    virtual bool Start(std::string& error) = 0;
    // Hands the screen back as it was at Start (mode, size, cursor visible):
    // when no child program ran, the user's screen exactly as it was before
    // (the desktop drew on a screen of its own); after a run, what the last
    // one left is cleared. Safe to call twice.
    virtual void Stop() = 0;
    // What the user should be told once the screen is handed back at the end
    // (how the driver made do with what it found); empty as a rule.
    virtual std::string EndNote() const { return {}; }

    // The current size of the screen in cells.
    virtual TPoint Size() const = 0;
    // Shows the frame; sends only the cells that differ from the last frame
    // sent, nothing at all for an unchanged frame.
    virtual void Flush(const TScreenBuffer& frame) = 0;
    // Forces the next Flush to send every cell (after the screen was lost).
    virtual void Invalidate() = 0;

    // Waits up to timeoutMs (0: just look, negative: without limit) for input.
    // Returns true with an event: keys, mouse, or a broadcast cmScreenChanged
    // after the screen's size changed or the screen was taken back (Resume).
    // Returns false when the time ran out.
    virtual bool GetEvent(TEvent& event, int timeoutMs) = 0;

    // Line-count switching (80 x 25 and 80 x 50). CanSwitchLines tells whether
    // this screen can do it at all; SetHighLines asks for 50 (true) or 25 lines
    // and the real size is read back with Size afterwards (a terminal may
    // keep its size).
    virtual bool CanSwitchLines() const = 0;
    virtual void SetHighLines(bool high) = 0;
    // The screen shows no colours, only bright, reverse and underlined text:
    // the application takes its monochrome palette.
    virtual bool Monochrome() const { return false; }

    // Suspends the desktop around a child program: the screen goes back to a
    // plain, cleared console in its start-up line count and input goes back to
    // normal; Resume takes both over again in the current mode, in the size
    // the screen has now (resized while the child ran, or at its prompt), and
    // reports one cmScreenChanged before any other event: the application's
    // one request for a whole new frame.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;

    // The plain console, for use while suspended. Text is code page 437; "\r\n"
    // ends a line. Output uses the console's start-up colours.
    virtual void ConsoleWrite(std::string_view text) = 0;
    // Puts the cursor at the start of the given row (0-based).
    virtual void ConsoleGotoRow(int row) = 0;
    // The console's line count now (a child program or the user may have
    // resized it since the start-up): the prompt's row is its last.
    virtual int ConsoleHeight() const = 0;
    // Waits for one key press, the cursor shown, then discards the keys
    // already waiting. A key that arrives as several bytes counts as one.
    virtual void ConsoleWaitKey() = 0;
    // Clears the console and puts the cursor at the top-left corner.
    virtual void ConsoleClear() = 0;
    // Puts the cursor at the start of a line of its own: where it stands when
    // that is the start of a line, else at the start of the next one.
    virtual void ConsoleStartLine() = 0;
    // The child program has ended: the console stops echoing what arrives
    // until the prompt reads it (a terminal's answers to the child's last
    // questions, which would be printed over the prompt) and writes as it
    // did at start-up, whatever modes the child left.
    virtual void ConsoleChildEnded() {}

    // Whether what child programs wrote stays in the console while the
    // desktop is shown (a terminal's normal screen beside the alternate one
    // the desktop uses; the user's own screen buffer): then it need not be
    // cleared after a run, and ShowConsole can show it again.
    virtual bool KeepsConsole() const { return false; }
    // Shows the console as the last child program left it until a key is
    // pressed (the key is used up), then the desktop again: the next Flush
    // sends every cell. Only where KeepsConsole says so.
    virtual void ShowConsole() {}
};

// The driver of the platform this program was built for (chosen by the build).
TDriver* CreatePlatformDriver();
