// TFrame: the border of a window, drawn behind the window's other views. It
// shows the title, the number and the close and zoom icons, looks different
// while its window is active, passive or being dragged, and turns mouse
// actions on the border into closing, zooming, moving and resizing.
#pragma once

#include "views/view.h"

class TWindow;

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);

    void Draw() override;
    // Frame passive, passive title, frame active, active title, icons.
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t state, bool enable) override;

    // Columns of the icons in the top line (the left one of each "[x]").
    static constexpr int kCloseIconX = 2;
    int ZoomIconX() const { return Size.X - 5; }

private:
    TWindow* Window() const;
    // Follows the mouse until it is released; true when released over the
    // three cells from column x of the top line.
    bool TrackIcon(TEvent& event, int x);
    void Drag(TEvent& event, std::uint8_t mode);
};
