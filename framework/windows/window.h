// TWindow: a movable, resizable, numbered group with a frame, a title and a
// shadow, as the desktop holds them. It owns its frame and every view
// inserted into it (scroll bars, interior), reacts to the window commands
// (close, zoom, move/resize) and enables them while it is selected.
#pragma once

#include <cstdint>
#include <string>

#include "views/group.h"

class TFrame;
class TScrollBar;

// Window flags (TWindow::Flags): what the user may do with the window.
enum : std::uint8_t {
    wfMove = 0x01,
    wfGrow = 0x02,
    wfClose = 0x04,
    wfZoom = 0x08,
};

// Window palettes (TWindow::Palette).
enum : int {
    wpBlueWindow = 0,
    wpCyanWindow = 1,
    wpGrayWindow = 2,
};

// The number of a window that shows none.
constexpr int wnNoNumber = 0;
// A window keeps at most this many characters of its title.
constexpr std::size_t kMaxWindowTitle = 80;
// No window gets smaller than this by dragging, tiling or cascading.
constexpr TPoint kMinWindowSize{16, 6};

class TWindow : public TGroup {
public:
    // The window starts with all four flags, a shadow, the blue palette and
    // its frame; title is cut to kMaxWindowTitle characters.
    TWindow(const TRect& bounds, const std::string& title, int number);

    // Destroys the window (removing it from its owner) when Valid(cmClose)
    // agrees; the window must not be used afterwards.
    virtual void Close();
    // The title, cut to maxSize characters.
    virtual std::string GetTitle(int maxSize) const;
    // Toggles between the owner's whole extent and ZoomRect.
    virtual void Zoom();
    // Creates a scroll bar on the right (sbVertical) or bottom edge of the
    // frame, inserts it and returns it. With sbHandleKeyboard the bar takes
    // the cursor and page keys that the focused view leaves.
    TScrollBar* StandardScrollBar(std::uint16_t options);
    // True when the window covers the whole of its owner.
    bool IsZoomed();

    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;

    std::uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect ZoomRect;
    int Number;
    int Palette = wpBlueWindow;
    TFrame* Frame = nullptr;
    std::string Title;
    // A short text in the frame's bottom line from its third column, such as
    // how far a document has been read; empty for none. A bar over that part
    // of the line hides it.
    std::string Note;

private:
    // The window commands that the flags allow.
    TCommandSet WindowCommands() const;
    // Moves or resizes the window from the keyboard (cmResize).
    void KeyboardDrag(TEvent& event);
    // Hands a wheel event that no member used to the matching scroll bar.
    void ForwardWheel(TEvent& event);
};
