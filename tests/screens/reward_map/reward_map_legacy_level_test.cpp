/*
 * Checks the older reward menu inside a running level, where it acts on live moves, booster stock,
 * score and coins. Each test starts a level, sets the shared managers and preferences the menu
 * reads, calls the menu's methods directly and lets time pass before reading the result.
 */
#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "gameplay/score/score_manager.h"
#include "platform/widgets/label.h"
#include "screens/reward_map/legacy/reward_game_views.h"
#include "tests/shooting/boosters_test.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::ui::legacy {
namespace {

using shooting::BoostType;

class RewardGameLegacyInLevel : public shooting::BoostersTest {
protected:
    // The prefab builds nothing, so a test has to add the children its menu looks for.
    static LegacyRewardManager& NewMenu() {
        return SceneObject::Instantiate({"OlderMenu", [](SceneObject&) {}}).Add<LegacyRewardManager>();
    }
    static bool BoostShopOpen() {
        return PopupManager::Instance->ActivePopup() == PopupReferenceHolderGame::BoostShop();
    }
};

TEST_F(RewardGameLegacyInLevel, TheOlderFiveBallsButtonSpendsOneOrOffersTheShopButNotForThePlainBall) {
    PlayUnlocked();
    LegacyRewardManager& menu = NewMenu();
    SetStock(BoostType::FiveBallsBoost, 0);
    // With this colour the button does nothing, even at an empty stock; any shop opened here would
    // be an error.
    menu.lastBallColor = "Ball";
    menu.FiveBallsBoost();
    Do("run 0.5; until ready");
    EXPECT_FALSE(BoostShopOpen());

    menu.lastBallColor = "Red";
    menu.FiveBallsBoost();
    Do("run 0.5; until ready");
    EXPECT_TRUE(BoostShopOpen());
    Tap("Close");
    Do("run 0.5; until ready");

    SetStock(BoostType::FiveBallsBoost, 2);
    const int moves = Moves();
    menu.FiveBallsBoost();
    Do("run 0.5; until ready");
    EXPECT_EQ(Moves(), moves + 5);
    EXPECT_FALSE(BoostShopOpen());
}

TEST_F(RewardGameLegacyInLevel, TheOlderStarCountShowsEachStarPaysTheNewOnesAndTheScoreCountsUp) {
    PlayUnlocked();
    gameplay::ScoreManager& score = *gameplay::ScoreManager::Instance;
    // Three stars now against one saved leave 3 - 1 = 2 new ones, at a coin each: 10 + 2 = 12.
    score.passedThreshold = 3;
    score.totalScore = 4000;
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::LevelStars, 1);
    SetCoins(10);

    LegacyRewardManager& menu = NewMenu();
    SceneObject& image = menu.Object().AddChild("Image");
    std::vector<SceneObject*> stars;
    for (int star = 1; star <= 3; ++star) {
        // The menu gets no references to these objects, so their names must match.
        stars.push_back(&image.AddChild(fmt::format("Star{}", star)));
        stars.back()->SetActive(false);
    }
    Label& scores = image.AddChild("Scores").Add<Label>();

    menu.StartRoutine(menu.MenuComplete());
    EXPECT_EQ(Coins(), 12) << "two stars are new";
    EXPECT_TRUE(stars[0]->IsActiveSelf());
    EXPECT_FALSE(stars[1]->IsActiveSelf()) << "one at a time";
    Do("run 1");
    for (const SceneObject* star : stars) EXPECT_TRUE(star->IsActiveSelf());

    // The first value stands before any time passes, and the count must not run beyond totalScore.
    menu.StartRoutine(menu.MenuCompleteScoring());
    EXPECT_EQ(scores.Text(), "1500");
    Do("run 0.5");
    EXPECT_EQ(scores.Text(), "4000") << "it stops at the total";
}

}  // namespace
}  // namespace glimmer::ui::legacy
