/*
 * Posts raw input events and steps the runtime to see what game code can read in each frame.
 * Posted events wait in a queue, and a step takes from it only as far as a frame can show without
 * hiding a press or a release. State such as PointerDown therefore holds for one frame, and
 * several quick events spread over several frames.
 */
#include "platform/input/input.h"

#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

using InputTest = RuntimeTest;

TEST_F(InputTest, TwoTapsWithinOneFrameAreEachSeenWhereTheyHappened) {
    for (const float x : {10.0f, 20.0f}) {
        Input::Post(InputEvent::Press({x, 0}));
        Input::Post(InputEvent::Release({x, 0}));
        Input::Post(InputEvent::Move({99, 0}));
    }
    std::string seen;
    // Four presses and releases need four frames. The move to 99 after the first release must wait
    // as well, or the second frame would read "up99" instead of "up10".
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        seen += Input::PointerDown() ? "down" : Input::PointerUp() ? "up" : "idle";
        seen += std::to_string(RoundToInt(Input::PointerPosition().x)) + " ";
    }
    EXPECT_EQ(seen, "down10 up10 down20 up20 idle99 ");
    EXPECT_FALSE(Input::HasPending());
}

TEST_F(InputTest, AKeyGoesDownForOneFrameHoweverBrieflyItIsPressed) {
    Input::Post(InputEvent::KeyDown("Escape"));
    Input::Post(InputEvent::KeyUp("Escape"));
    Step();
    EXPECT_TRUE(Input::KeyDown("Escape"));
    Step();
    EXPECT_TRUE(Input::KeyUp("Escape"));
    EXPECT_FALSE(Input::KeyDown("Escape"));
    Step();
    EXPECT_FALSE(Input::KeyUp("Escape"));
}

// Finger 1 is the pointer as it came first. Finger 2 adds to the touch count only with multi-touch
// on, and in neither mode does its move to (6, 6) or its release reach the pointer.
TEST_F(InputTest, ASecondFingerNeverMovesOrLiftsThePointer) {
    for (const bool multiTouch : {true, false}) {
        Input::SetMultiTouch(multiTouch);
        Input::Post(InputEvent::Press({1, 1}, 1));
        Input::Post(InputEvent::Press({5, 5}, 2));
        // Two steps, since each press may take a frame of its own.
        Step(2);
        EXPECT_EQ(Input::TouchCount(), multiTouch ? 2 : 1);
        Input::Post(InputEvent::Move({6, 6}, 2));
        Input::Post(InputEvent::Release({6, 6}, 2));
        Step();
        EXPECT_TRUE(Input::PointerHeld());
        EXPECT_EQ(Input::PointerPosition(), Vec2(1, 1));
        Input::Post(InputEvent::Release({1, 1}, 1));
        Step(2);
        EXPECT_EQ(Input::TouchCount(), 0);
    }
}

}  // namespace
}  // namespace glimmer
