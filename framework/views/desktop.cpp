/*
 * Keeps a background behind the windows, switches between windows on cmNext and cmPrev, and
 * arranges the tileable ones. Cascade and Tile work out and check every rectangle before moving a
 * window, so a refusal through TileError leaves all of them in place.
 */
#include "views/desktop.h"

#include <vector>

#include "views/background.h"

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    TRect r = GetExtent();
    Background = new TBackground(r, kDesktopPattern);
    Insert(Background);
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
    case cmNext:
        if (Valid(cmReleasedFocus)) SelectNext(false);
        break;
    case cmPrev:
        // The current window goes behind the others, just in front of the background.
        if (Valid(cmReleasedFocus) && Current) Current->PutInFrontOf(Background);
        break;
    default: return;
    }
    // Both commands count as handled even when Valid refused the switch; other commands returned
    // above uncleared.
    ClearEvent(event);
}

namespace {

// The tileable, visible members, front to back.
std::vector<TView*> Tileable(const TGroup& g) {
    std::vector<TView*> v;
    for (TView* p : g.Members())
        if ((p->Options & ofTileable) && p->GetState(sfVisible)) v.push_back(p);
    return v;
}

bool FitsMinimum(TView* p, const TRect& r) {
    TPoint min, max;
    p->SizeLimits(min, max);
    return r.Width() >= min.X && r.Height() >= min.Y;
}

}  // namespace

void TDeskTop::Cascade(const TRect& r) {
    std::vector<TView*> views = Tileable(*this);
    int n = int(views.size());
    if (n == 0) return;
    // The front window is offset most; each one behind it a cell less.
    std::vector<TRect> places(n);
    for (int i = 0; i < n; ++i) {
        // Three windows get offsets 2, 1 and 0 from front to back, all sharing the lower-right
        // corner.
        int offset = n - 1 - i;
        places[i] = TRect(r.A.X + offset, r.A.Y + offset, r.B.X, r.B.Y);
        if (!FitsMinimum(views[i], places[i])) {
            TileError();
            return;
        }
    }
    for (int i = n - 1; i >= 0; --i) views[i]->Locate(places[i]);
}

void TDeskTop::Tile(const TRect& r) {
    std::vector<TView*> views = Tileable(*this);
    int n = int(views.size());
    if (n == 0) return;
    int major = 1;  // columns: the ceiling of the square root of n
    while (major * major < n) ++major;
    // Five windows give major 3, perLine 1 and extra 2, so the columns hold 1, 2 and 2.
    int perLine = n / major, extra = n % major;  // the last `extra` lines get one more
    std::vector<TRect> places;
    int index = 0;
    for (int line = 0; line < major; ++line) {
        int count = perLine + (line >= major - extra ? 1 : 0);
        for (int k = 0; k < count; ++k, ++index) {
            // Multiplying before dividing spreads the remainder and leaves no gaps: a width of 80
            // in three columns has edges at 0, 26, 53 and 80.
            int x0 = r.A.X + line * r.Width() / major, x1 = r.A.X + (line + 1) * r.Width() / major;
            int y0 = r.A.Y + k * r.Height() / count, y1 = r.A.Y + (k + 1) * r.Height() / count;
            TRect cell(x0, y0, x1, y1);
            if (!FitsMinimum(views[index], cell)) {
                TileError();
                return;
            }
            places.push_back(cell);
        }
    }
    for (int i = 0; i < n; ++i) views[i]->Locate(places[i]);
}
