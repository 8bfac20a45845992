/*
 * Opens the legacy rating feedback after a won level and checks that both ways out of it, the
 * button and the back key, lead on to the level's end popup. The report popup is a side trip that
 * returns to the feedback.
 */
#include <gmock/gmock.h>

#include "popups/win/legacy/rate_feedback_popup.h"
#include "tests/popups/level_popups_test.h"

namespace glimmer::popups {
namespace {

class RatingFeedback : public LevelPopupsTest {
protected:
    void OpenAfterAWin() {
        RegisterRateFeedback();
        Play(easy);
        Win(1);
        // The win popup is closed first, so its later appearance proves that the feedback led to
        // it.
        ui::PopupManager::Instance->ClosePopup(Game::MenuComplete());
        Do("run 2");
        Open(Game::RateFeedback());
        Do("until ready");
    }
};

TEST_F(RatingFeedback, OffersAProblemReportAndThenLeadsOnToTheLevelsEnd) {
    OpenAfterAWin();
    EXPECT_TRUE(Sees("Thanks for your rating!"));
    Do("tap Support; until popup UserReport; run 1");
    // A substring is enough, because the feedback may still lie beneath the report.
    EXPECT_THAT(Popups(), testing::HasSubstr("UserReport"));
    ui::PopupManager::Instance->ClosePopup(ui::PopupManager::Instance->ActivePopup());
    Do("run 1; until ready; tap NoThanks; until popup MenuComplete; run 1");
    EXPECT_EQ(Popups(), "MenuComplete");
}

TEST_F(RatingFeedback, TheBackKeyLeadsOnAsTheCloseDoes) {
    OpenAfterAWin();
    Do("key Escape; until popup MenuComplete; run 1");
    EXPECT_EQ(Popups(), "MenuComplete");
}

}  // namespace
}  // namespace glimmer::popups
