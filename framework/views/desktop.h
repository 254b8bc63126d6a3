// TDeskTop: the area between menu bar and status line. It owns its background
// and the windows on it, selects the next and previous window, and tiles or
// cascades the tileable windows over a rectangle.
#pragma once

#include "views/group.h"

class TBackground;

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);

    void HandleEvent(TEvent& event) override;
    // Arranges the tileable windows in an even grid over r; nothing changes
    // when they do not fit.
    void Tile(const TRect& r);
    // Arranges them one cell down and right of each other over r; nothing
    // changes when they do not fit.
    void Cascade(const TRect& r);
    virtual void TileError() {}

    TBackground* Background = nullptr;
};

// The background pattern: a light shade (code page 437 byte 0xB1).
constexpr char kDesktopPattern = char(0xB1);
