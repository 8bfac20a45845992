/*
 * Checks that a sleep control is told the standing wish when installed, and later changes until it
 * is removed.
 */
#include "platform/graphics/screen.h"

#include <gtest/gtest.h>

namespace glimmer::inline platform {
namespace {

TEST(Screen, AHostThatComesLaterStillKeepsTheDisplayAwakeAsAsked) {
    std::vector<bool> told;
    Screen::SetNeverSleep(true);
    Screen::InstallSleepControl([&told](bool never) { told.push_back(never); });
    Screen::SetNeverSleep(false);
    // An empty control takes the place of the lambda, which refers to the local `told`.
    Screen::InstallSleepControl({});
    Screen::SetNeverSleep(true);
    EXPECT_EQ(told, (std::vector<bool>{true, false})) << "told at once, then of each change while it stands";
    EXPECT_TRUE(Screen::NeverSleeps());
    Screen::SetNeverSleep(false);
}

}  // namespace
}  // namespace glimmer::inline platform
