// Moving and resizing a view by mouse and keyboard (TView::DragView).
#include "view.h"

void TView::DragView(TEvent& event, std::uint8_t, const TRect&, TPoint, TPoint) {
    ClearEvent(event);
}
