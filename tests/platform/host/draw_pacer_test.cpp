#include "platform/host/draw_pacer.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

constexpr double Period = 1.0 / 60;

/// Frames on the game's beat, from a second on.
class DrawPacing : public testing::Test {
protected:
    /// How many of `frames` frames with that change are drawn.
    int Drawn(int frames, FrameChange change) {
        int drawn = 0;
        for (int frame = 0; frame < frames; ++frame) drawn += Next(change);
        return drawn;
    }
    bool Next(FrameChange change) {
        now += Period;
        const bool draws = pacer.ShouldDraw(now, Period, change);
        if (draws) pacer.Shown(now + 0.004);
        if (auto motion = pacer.TakeEndedMotion()) ended.push_back(*motion);
        return draws;
    }

    DrawPacer pacer;
    double now = 1;
    std::vector<DrawnMotion> ended;
};

TEST_F(DrawPacing, WhatChangesNothingIsNotDrawnAndMotionForShowSlowsOnceAllElseIsStill) {
    EXPECT_EQ(Drawn(60, FrameChange::None), 0);
    EXPECT_EQ(Drawn(60, FrameChange::Some), 60);
    // For two seconds after the last motion, motion for show keeps the full rate; then it is drawn at its own rate.
    EXPECT_EQ(Drawn(119, FrameChange::Ambient), 119);
    Drawn(1, FrameChange::Ambient);
    EXPECT_EQ(Drawn(60, FrameChange::Ambient), DrawPacer::AmbientFramesPerSecond);
    // Input brings the full rate back in the very next frame, and so does motion.
    pacer.OnInput(now);
    EXPECT_EQ(Drawn(6, FrameChange::Ambient), 6);
    Drawn(200, FrameChange::Ambient);
    EXPECT_EQ(Drawn(2, FrameChange::Some), 2);
    EXPECT_EQ(Drawn(6, FrameChange::Ambient), 6);
}

TEST_F(DrawPacing, AClockThatTicksEverySecondIsDrawnWhenItTicksAndNoMore) {
    Drawn(200, FrameChange::Ambient);
    for (int second = 0; second < 5; ++second) {
        EXPECT_TRUE(Next(FrameChange::Some));
        EXPECT_LE(Drawn(59, FrameChange::Ambient), DrawPacer::AmbientFramesPerSecond + 1);
    }
}

TEST_F(DrawPacing, EachStretchOfMotionSaysHowItKeptUp) {
    pacer.OnInput(now - 0.003);
    Drawn(30, FrameChange::Some);
    now += 2.5 * Period;  // a stall: at least one frame missed the screen
    Drawn(30, FrameChange::Some);
    Drawn(150, FrameChange::None);
    ASSERT_EQ(ended.size(), 1u);
    const DrawnMotion& motion = ended[0];
    EXPECT_EQ(motion.late, 1);
    EXPECT_NEAR(motion.longestGap, 3.5 * Period, 1e-9);
    EXPECT_NEAR(motion.worstInputDelay, Period + 0.007, 1e-9);
    EXPECT_EQ(motion.drawn, 60);
    EXPECT_NEAR(motion.seconds, 2 + 61.5 * Period, 0.02);
}

}  // namespace
}  // namespace glimmer
