// TTimeView: the clock at the right end of the menu bar row. It shows the
// local time of day as hh:mm:ss and redraws itself from the idle pass when
// the seconds change.
#pragma once

#include <string>

#include "views/view.h"

// The width of the clock in columns.
constexpr int kClockWidth = 9;

class TTimeView : public TView {
public:
    explicit TTimeView(const TRect& bounds);

    void Draw() override;
    // Always the kClockWidth right-most columns of the owner's top row, whatever
    // sizes the owner went through: a clipped width is never carried on.
    void CalcBounds(TRect& bounds, TPoint delta) override;
    // The text shown for a time of day; a descendant may change the format.
    virtual std::string FormatTime(int hour, int minute, int second);
    // Reads the clock and redraws when the seconds moved by Interval or more.
    virtual void Update();

    std::uint8_t Interval = 1;
    struct {
        int Hour = -1, Minute = -1, Second = -1;
    } ShownTime;
    std::string ClockText;  // at most 10 characters
};

// The decimal digits of n, left-padded with zeros to at least two.
std::string TwoDigits(int n);
