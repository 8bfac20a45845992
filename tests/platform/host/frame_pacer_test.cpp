/*
 * Drives the pacer with a clock that is only a number, so no test waits in real time. BeginFrame
 * returns the game time that a frame counts for, and TimeToNextFrame how long to wait before the
 * next. The tests move the clock by that wait and compare the two.
 */
#include "platform/host/frame_pacer.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

constexpr double Period = 1.0 / 60;

TEST(FramePacer, EvensOutAJitteryTimerAndKeepsTheRate) {
    FramePacer pacer;
    double now = 0;
    pacer.BeginFrame(now, Period);
    for (int frame = 0; frame < 600; ++frame) {
        // Delays must not add up: a full period's wait after each frame's 4 ms of work and 0 to 2
        // ms of lateness would end 3 s beyond the expected 10.
        now += 0.004;
        now += pacer.TimeToNextFrame(now) + 0.001 * (frame % 3);
        ASSERT_EQ(pacer.BeginFrame(now, Period), Period);
    }
    EXPECT_NEAR(now, 10, 0.003);
}

TEST(FramePacer, CountsAStallInFullAndAPauseNotAtAll) {
    FramePacer pacer;
    EXPECT_EQ(pacer.BeginFrame(0.25, Period), 0.25);
    EXPECT_GT(pacer.TimeToNextFrame(0.25), 0);
    // The restart moves the starting point to 100, so the 99.75 s since the last frame count for
    // nothing.
    pacer.Restart(100);
    EXPECT_EQ(pacer.BeginFrame(100, Period), 0);
}

TEST(FramePacer, StartsAFrameAtOnceForInputAndKeepsABeatAfterIt) {
    FramePacer pacer;
    double now = 0, counted = pacer.BeginFrame(now, Period);
    now += pacer.TimeToNextFrame(now);
    counted += pacer.BeginFrame(now, Period);

    now += Period / 4;  // a press arrives
    pacer.StartNow(now);
    EXPECT_EQ(pacer.TimeToNextFrame(now), 0);
    counted += pacer.BeginFrame(now, Period);
    EXPECT_NEAR(pacer.TimeToNextFrame(now), Period, 1e-9) << "the frame after it comes a period later";

    for (int frame = 0; frame < 60; ++frame) {
        now += pacer.TimeToNextFrame(now);
        counted += pacer.BeginFrame(now, Period);
    }
    EXPECT_NEAR(counted, now, 1e-9) << "no game time is lost or made up";
}

}  // namespace
}  // namespace glimmer
