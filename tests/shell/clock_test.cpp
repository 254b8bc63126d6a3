#include <gtest/gtest.h>

#include "shell/clock/time_view.h"
#include "support/drawn_view.h"
#include "support/kit/forwarding_os.h"

namespace {

class TClockOs : public TForwardingOs {
public:
    TTimeOfDay LocalTime() override { return Now; }
    TTimeOfDay Now{9, 5, 3, 0};
};

class TCountingClock : public TTimeView {
public:
    TCountingClock() : TTimeView(TRect(71, 0, 80, 1)) {}
    std::string FormatTime(int h, int m, int s) override {
        ++Formats;
        return Long ? "0123456789ABC" : TTimeView::FormatTime(h, m, s);
    }
    int Formats = 0;
    bool Long = false;
};

}  // namespace

TEST(TwoDigits, PadsToTwoAndNeverCuts) {
    EXPECT_EQ(TwoDigits(7), "07");
    EXPECT_EQ(TwoDigits(0), "00");
    EXPECT_EQ(TwoDigits(42), "42");
    EXPECT_EQ(TwoDigits(123), "123");
}

TEST(TimeView, UpdateRedrawsOnlyWhenTheSecondsChange) {
    TClockOs os;
    TCountingClock clock;
    EXPECT_EQ(clock.ClockText, "");
    clock.Update();  // the first update always draws
    EXPECT_EQ(clock.ClockText, "09:05:03");
    EXPECT_EQ(clock.Formats, 1);

    clock.Update();
    EXPECT_EQ(clock.Formats, 1);

    // Whole minutes later the seconds match: the old text stays.
    os.Now = {9, 7, 3, 0};
    clock.Update();
    EXPECT_EQ(clock.ClockText, "09:05:03");

    os.Now = {23, 59, 59, 0};
    clock.Update();
    EXPECT_EQ(clock.ClockText, "23:59:59");
    os.Now = {0, 0, 0, 0};  // 59 to 0 is a change of 59
    clock.Update();
    EXPECT_EQ(clock.ClockText, "00:00:00");
}

TEST(TimeView, LongTextIsCutToTenCharacters) {
    TClockOs os;
    TCountingClock clock;
    clock.Long = true;
    clock.Update();
    EXPECT_EQ(clock.ClockText, "0123456789");
}

// A clock read once a second shows every second: each one-second step, the
// wrap from 59 to 0 included, makes a new text at once, drawn at the right
// end of the top row, and a second read within the same second makes none.
TEST(TimeView, EverySecondOfAMinuteAndItsWrapShowsAtOnce) {
    TClockOs os;
    TPaletteGroup screen(TRect(0, 0, 80, 1), cpAppColor);
    auto* clock = new TCountingClock;
    screen.Insert(clock);
    os.Now = {11, 58, 0, 0};
    clock->Update();
    int formats = clock->Formats;
    for (int tick = 1; tick <= 61; ++tick) {
        const int second = tick % 60;
        const int minute = 58 + tick / 60;
        os.Now = {11, minute, second, 0};
        clock->Update();
        clock->Update();
        SCOPED_TRACE("tick " + std::to_string(tick));
        EXPECT_EQ(clock->Formats, ++formats);
        const std::string text = "11:" + TwoDigits(minute) + ":" + TwoDigits(second);
        EXPECT_EQ(clock->ClockText, text);
        const TScreenBuffer frame = DrawnFrame(screen);
        std::string shown;
        for (int x = 71; x < 80; ++x) shown.push_back(char(frame.At(x, 0).Char));
        EXPECT_EQ(shown, text + " ");
        EXPECT_EQ(frame.At(71, 0).Attr, 0x70);
    }
}
