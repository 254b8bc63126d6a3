// TView: a rectangle of the screen that draws itself and reacts to events.
// Every visible element of the desktop derives from it. A view belongs to the
// group (its Owner) into which it was inserted; the group destroys it.
//
// Drawing is retained: Draw paints the view into the frame whenever the frame
// is composed, back to front, and DrawView only asks for a new composition.
// So a view never has to know what lies in front of it.
#pragma once

#include <cstdint>

#include "core/command_set.h"
#include "core/draw_buffer.h"
#include "core/event.h"
#include "core/framework_state.h"
#include "core/geometry.h"
#include "core/palette.h"
#include "core/screen_buffer.h"

class TGroup;

// State flags (TView::State).
enum : std::uint16_t {
    sfVisible = 0x0001,
    sfCursorVis = 0x0002,
    sfCursorIns = 0x0004,
    sfShadow = 0x0008,
    sfActive = 0x0010,
    sfSelected = 0x0020,
    sfFocused = 0x0040,
    sfDragging = 0x0080,
    sfDisabled = 0x0100,
    sfModal = 0x0200,
    sfDefault = 0x0400,
    sfExposed = 0x0800,
};

// Option flags (TView::Options).
enum : std::uint16_t {
    ofSelectable = 0x0001,
    ofTopSelect = 0x0002,
    ofFirstClick = 0x0004,
    ofFramed = 0x0008,
    ofPreProcess = 0x0010,
    ofPostProcess = 0x0020,
    ofBuffered = 0x0040,
    ofTileable = 0x0080,
    ofCenterX = 0x0100,
    ofCenterY = 0x0200,
    ofCentered = 0x0300,
    ofValidate = 0x0400,
};

// Grow modes (TView::GrowMode): which edges follow the owner's lower-right
// corner when the owner changes size.
enum : std::uint8_t {
    gfGrowLoX = 0x01,
    gfGrowLoY = 0x02,
    gfGrowHiX = 0x04,
    gfGrowHiY = 0x08,
    gfGrowAll = 0x0F,
    gfGrowRel = 0x10,
};

// Drag modes (TView::DragMode).
enum : std::uint8_t {
    dmDragMove = 0x01,
    dmDragGrow = 0x02,
    dmLimitLoX = 0x10,
    dmLimitLoY = 0x20,
    dmLimitHiX = 0x40,
    dmLimitHiY = 0x80,
    dmLimitAll = 0xF0,
};

// Help contexts.
enum : std::uint16_t { hcNoContext = 0, hcDragging = 1 };

class TView {
public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // --- geometry ---
    TRect GetBounds() const;    // in the owner's coordinates
    TRect GetExtent() const;    // (0, 0) to Size
    TRect GetClipRect() const;  // the part of the extent inside every owner
    void SetBounds(const TRect& bounds);
    virtual void ChangeBounds(const TRect& bounds);
    // The bounds this view takes when its owner's size changes by delta.
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    virtual void SizeLimits(TPoint& min, TPoint& max);
    // Moves and sizes the view within its size limits.
    void Locate(TRect& bounds);
    void MoveTo(int x, int y);
    TPoint MakeGlobal(TPoint p) const;
    TPoint MakeLocal(TPoint p) const;
    bool MouseInView(TPoint where) const;  // where in screen coordinates
    bool ContainsMouse(const TEvent& event) const;

    // --- drawing ---
    virtual void Draw();
    // Asks for the view to appear on screen with its current contents.
    void DrawView();
    // Writes h rows of buf, starting at local (x, y), w cells wide.
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
    void WriteBuf(int x, int y, int w, int h, const TScreenCell* cells);
    virtual TPalette GetPalette() const;
    // The attribute for a colour index of this view's palette, mapped up the
    // owner chain to the application's palette.
    std::uint8_t MapColor(std::uint8_t index) const;
    // Two indices at once: low byte and high byte, each mapped.
    std::uint16_t GetColor(std::uint16_t colors) const;

    // --- cursor (shown only for the focused view with sfCursorVis) ---
    void SetCursor(int x, int y);
    void ShowCursor();
    void HideCursor();
    virtual void ResetCursor();

    // --- state ---
    virtual void SetState(std::uint16_t state, bool enable);
    bool GetState(std::uint16_t state) const { return (State & state) == state; }
    void Show();
    void Hide();
    void Select();
    void MakeFirst();
    void PutInFrontOf(TView* target);
    bool Focus();

    // --- events ---
    virtual void HandleEvent(TEvent& event);
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(const TEvent& event);
    void ClearEvent(TEvent& event);
    // Waits for the next mouse event of the given kinds; false when a mouse
    // up (or a non-mouse event) ends the wait first.
    bool MouseEvent(TEvent& event, std::uint16_t mask);
    virtual TCommand Execute();
    virtual void EndModal(TCommand command);
    virtual bool Valid(TCommand command);
    virtual std::uint16_t GetHelpCtx();

    // Moves or resizes the view by mouse (event is the mouse down) or by
    // keyboard (arrows move, Shift+arrows resize, Enter accepts, Esc
    // restores), within limits, in the given drag mode.
    void DragView(TEvent& event, std::uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize);

    // --- data exchange (unused by the shell, kept for dialogs) ---
    virtual std::size_t DataSize() { return 0; }
    virtual void GetData(void*) {}
    virtual void SetData(const void*) {}

    // --- commands (one set for the whole program) ---
    static bool CommandEnabled(TCommand command);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static void GetCommands(TCommandSet& commands);
    static void SetCommands(const TCommandSet& commands);
    // Set whenever the set really changed; the program's idle pass clears it
    // after broadcasting cmCommandSetChanged.
    static inline bool& CommandSetChanged = Framework.CommandSetChanged;

    TView* TopView();
    TView* NextView() const;  // the view behind this one in its owner, or nullptr

    TGroup* Owner = nullptr;
    TPoint Origin;
    TPoint Size;
    TPoint Cursor;
    std::uint8_t GrowMode = 0;
    std::uint8_t DragMode = dmLimitLoY;
    std::uint16_t HelpCtx = hcNoContext;
    std::uint16_t State = sfVisible;
    std::uint16_t Options = 0;
    std::uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

    static inline TCommandSet& CurCommandSet = Framework.Commands;
    // Where Draw writes: the frame being composed (set by the program).
    static inline TScreenBuffer*& DrawTarget = Framework.DrawTarget;
    // Set by DrawView; the program composes a new frame before it waits.
    static inline bool& RedrawRequested = Framework.RedrawRequested;
};

// The size of the shadow that windows and dialogs cast, and its attribute.
inline TPoint& ShadowSize = Framework.ShadowSize;
inline std::uint8_t& ShadowAttr = Framework.ShadowAttr;

// Message: sends a command or broadcast event to receiver and returns the
// InfoPtr of the event if someone cleared it (handled it), else nullptr.
void* Message(TView* receiver, std::uint16_t what, TCommand command, void* infoPtr);

// Where a view of viewSize starts when centred on an owner of ownerSize:
// never before the owner's start, so the view's top and left stay in sight.
int CentredOrigin(int ownerSize, int viewSize);
