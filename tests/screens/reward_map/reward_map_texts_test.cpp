/*
 * Checks the two texts made from the time a reward map has left: a short one for the button, in
 * days or as a clock, and one for the bar that stays a clock.
 */
#include "screens/reward_map/reward_map_screen.h"
#include "tests/features/feature_test.h"

namespace glimmer::ui {
namespace {

using RewardMapTexts = features::FeatureTest;

TEST_F(RewardMapTexts, TheButtonCountsDaysRoundedUpAndTheBarCountsWholeHours) {
    Launch(0);
    const auto span = [](int hours, int minutes = 0, int seconds = 0) {
        return TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) + TimeSpan::FromSeconds(seconds);
    };
    // The button changes over just above 24 hours: 24:00:01 is already rounded up to 2 days, while
    // exactly 24:00:00 is still shown as a clock. The bar does not carry hours into days, so
    // 71:59:59 stays as it is.
    for (const auto& [remaining, button, bar] : {
             std::tuple(span(30), "2 days", "30:00:00"),
             std::tuple(span(71, 59, 59), "3 days", "71:59:59"),
             std::tuple(span(47), "2 days", "47:00:00"),
             std::tuple(span(24, 0, 1), "2 days", "24:00:01"),
             std::tuple(span(24), "24:00:00", "24:00:00"),
             std::tuple(span(23, 5), "23:05:00", "23:05:00"),
             std::tuple(span(0, 0, 9), "00:00:09", "00:00:09"),
             std::tuple(span(0), "00:00:00", "00:00:00"),
         }) {
        EXPECT_EQ(RewardMapRemainingText(remaining), button) << bar;
        EXPECT_EQ(RewardMapBarText(remaining), bar) << bar;
    }
    // A time already past is shown as zero, without a minus sign.
    EXPECT_EQ(RewardMapBarText(-span(1)), "00:00:00");
}

}  // namespace
}  // namespace glimmer::ui
