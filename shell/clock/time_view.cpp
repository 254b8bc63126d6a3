/*
 * Keeps the clock current by polling: Update compares the system time with ShownTime, and on a
 * large enough change stores it, formats ClockText and calls DrawView. Draw only paints the stored
 * text and never reads the time itself.
 */
#include "shell/clock/time_view.h"

#include <cstdlib>

#include "system/os_services.h"
#include "views/group.h"

namespace {
constexpr std::size_t kMaxClockText = 10;
}

TTimeView::TTimeView(const TRect& bounds) : TView(bounds) {}

std::string TwoDigits(int n) {
    std::string s = std::to_string(n);
    // The size test keeps the unsigned 2 - s.size() from wrapping on longer text: 7 gives "07",
    // 123 stays "123".
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

std::string TTimeView::FormatTime(int hour, int minute, int second) {
    return TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

void TTimeView::Update() {
    // ShownTime.Second starts at -1, so with Interval 1 the first call draws even at second 0.
    TTimeOfDay now = Os().LocalTime();
    // Only the seconds are compared: after a pause of whole minutes the old
    // hour and minute stay until the seconds next change.
    if (std::abs(now.Second - ShownTime.Second) < Interval) return;
    ShownTime.Hour = now.Hour;
    ShownTime.Minute = now.Minute;
    ShownTime.Second = now.Second;
    ClockText = FormatTime(now.Hour, now.Minute, now.Second).substr(0, kMaxClockText);
    DrawView();
}

void TTimeView::CalcBounds(TRect& bounds, TPoint /*delta*/) {
    // Without an owner the view's present right edge stands in. An owner 80 columns wide gives
    // columns 71 to 79.
    const int ownerWidth = Owner ? Owner->Size.X : Origin.X + Size.X;
    bounds = TRect(ownerWidth - kClockWidth, 0, ownerWidth, 1);
}

void TTimeView::Draw() {
    std::uint8_t color = std::uint8_t(GetColor(2));
    TDrawBuffer b(Size.X);
    // Blanks go first because hh:mm:ss fills only 8 of the 9 columns.
    b.MoveChar(0, ' ', color, Size.X);
    b.MoveStr(0, ClockText, color);
    WriteLine(0, 0, Size.X, 1, b);
}
