// Views drawn straight into a frame, with no application, no driver and no
// event loop: for tests of how a view looks where nothing needs to happen
// before it is drawn.
//
//     TPaletteGroup screen(TRect(0, 0, 40, 10), cpAppColor);
//     auto* w = new TWindow(TRect(0, 0, 30, 6), "Doc", 1);
//     screen.Insert(w);
//     EXPECT_TRUE(ScreenShows(DrawnFrame(screen), {0, 0}, {"╔═[■]═ Doc ..."}));
#pragma once

#include "core/palette.h"
#include "core/screen_buffer.h"
#include "views/desktop.h"
#include "views/group.h"

// A group that gives its members the palette their owners would: the
// application's (cpAppColor) for a stand-in of the screen.
class TPaletteGroup : public TGroup {
public:
    TPaletteGroup(const TRect& bounds, TPalette palette) : TGroup(bounds), palette_(palette) {}
    TPalette GetPalette() const override { return palette_; }

private:
    TPalette palette_;
};

// Draws view and everything it owns into a frame that reaches from the
// screen's top left corner to the view's lower right one, so that cells
// stand at their screen positions.
inline TScreenBuffer DrawnFrame(TView& view) {
    const TRect bounds = view.GetBounds();
    TScreenBuffer frame;
    frame.Resize(bounds.B.X, bounds.B.Y);
    TScreenBuffer* const previous = TView::DrawTarget;
    TView::DrawTarget = &frame;
    view.Draw();
    TView::DrawTarget = previous;
    return frame;
}

// The desktop of an 80 x 25 screen (rows 1 to 23, as in a session) drawn
// straight into a frame, with no application and no event loop: for windows
// whose look or arrangement needs no event.
class TDrawnDesktop {
public:
    TDrawnDesktop() : desk_(new TDeskTop(TRect(0, 1, 80, 24))) { screen_.Insert(desk_); }

    TDeskTop& Desk() { return *desk_; }
    // Inserts w in front of the others; it becomes the selected, active one.
    template <class T>
    T* Add(T* w) {
        desk_->Insert(w);
        return w;
    }
    TScreenBuffer Frame() { return DrawnFrame(screen_); }

private:
    TPaletteGroup screen_{TRect(0, 0, 80, 25), cpAppColor};
    TDeskTop* desk_;
};
