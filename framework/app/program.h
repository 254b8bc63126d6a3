// TProgram: the root group of the screen. It owns the desktop, the status
// line and the menu bar, runs the event loop, calls Idle whenever no event is
// waiting, composes the frame and hands it to the driver.
#pragma once

#include "core/keys.h"
#include "core/screen_buffer.h"
#include "views/group.h"

class TDeskTop;
class TMenuBar;
class TStatusLine;
class TWindow;
class TDialog;

// Draws the whole screen afresh wherever it is pressed, for a picture that
// something outside the program spoiled. Ctrl-L, which terminal programs use
// for it, finds the text again here.
constexpr TKeyCode kRepaintKey = kbCtrlW;

// Application palettes (AppPalette).
enum { apColor = 0, apBlackWhite = 1, apMonochrome = 2 };

class TProgram : public TGroup {
public:
    TProgram();
    ~TProgram() override;

    // Builds the screen's views: InitScreen, bounds over the whole screen,
    // then InitDesktop, InitStatusLine and InitMenuBar, inserted in that
    // order. The most derived application's constructor calls it first,
    // since virtual calls do not reach a derived class from a base constructor.
    void InitViews();
    // Destroys desktop, menu bar, status line and every other member.
    void DestroyViews();

    virtual void InitScreen();
    virtual void InitDesktop();
    virtual void InitStatusLine();
    virtual void InitMenuBar();

    void GetEvent(TEvent& event) override;
    void PutEvent(const TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    void EventError(TEvent& event) override;
    virtual void Idle();
    virtual void OutOfMemory();
    virtual void SetScreenMode(std::uint16_t mode);
    void Run();

    // Composes the frame when something asked for it and sends it to the
    // driver.
    void Flush();

    static int AppPalette;

    // The frame the views were last composed into.
    const TScreenBuffer& Frame() const { return frame_; }

private:
    void WaitForEvent(TEvent& event);
    // Screen changes, the repaint key and mouse bookkeeping; false when the
    // event was used up.
    bool Preprocess(TEvent& event);
    // Fits the application to the screen's size and mode and asks for one
    // whole frame. The one place for it: the driver reports cmScreenChanged
    // after a resize, a continue after a stop, and when it takes the screen
    // back from a child program (the command shell, a tool), and the user
    // asks for it with kRepaintKey.
    void HandleScreenChange();
    void ApplyEscPrefix(TEvent& event);

    TScreenBuffer frame_;

    bool hasPending_ = false;
    TEvent pending_;
    // Mouse state for double clicks and auto-repeat.
    std::uint8_t lastButtons_ = 0;
    TPoint lastWhere_;
    std::int64_t lastMouseMs_ = 0;  // the last mouse event, or repeat made up

    std::int64_t lastDownTime_ = -1000000;
    TPoint lastDownWhere_;
    std::uint8_t lastDownButtons_ = 0;

    // When Esc reached the bare desktop (no menu, box or dialog open), for
    // the letter or digit after it; kNoEscPrefix when none waits.
    static constexpr std::int64_t kNoEscPrefix = -1;
    std::int64_t escPrefixMs_ = kNoEscPrefix;
};

extern TProgram* Application;
extern TDeskTop* Desktop;
extern TMenuBar* MenuBar;
extern TStatusLine* StatusLine;
