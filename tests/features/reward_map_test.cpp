/*
 * Checks the reward map from its milestone table and three-day clock to its scene, buttons and
 * saved progress. The rule tests win levels through WinFirstTime, where ObjectCanOpen both decides
 * whether the map shows and opens or restarts it, and then read index and progress back from
 * RewardMapManager. The screen tests store a map already under way before the launch and reach it
 * by taps. Time matters throughout: a map runs 72 hours, and a remaining time longer than that
 * makes ObjectCanOpen throw.
 */
#include "claim/flow/gift_system_popup_claim_controller.h"
#include "economy/lives/life_manager.h"
#include "features/common/map_links.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/widgets/image.h"
#include "screens/reward_map/reward_map_screen.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

class RewardMap : public FeatureTest {
protected:
    /// Round 1 of the reward map with four levels won, seen from the world map at level 45.
    void OpenWorldMapWithFourLevelsWon() {
        // The entries are written before Launch so that the game loads them. The expiry is noon
        // UTC on 7 January 2026, and the tutorials are marked as shown to keep them out of the
        // way.
        Do("set RewardMapIndex int 1; set RewardMapProgress int 4; set RewardMapExpireTime text 1767787200");
        Do("set IsRewardMapTutorialShown int 1; set ShopRewardsTutorialShown int 1");
        Launch(45);
        Do("until button Play; tap Play; until scene Map; until ready 60; run 2; until ready 60");
        Try("tap Close");
    }
    /// By its button on the world map, with the level start that it offers put away.
    void EnterRewardMap() {
        Do("run 1; until ready 60; tap OpenRewardMap; until popup RewardPopup; until ready; tap Play");
        Do("until scene mapReward 30; until popup MenuPlay; until ready 60; run 1; tap Close; run 1");
    }
    static RewardMapManager& Manager() { return *RewardMapManager::Instance(); }
    static std::pair<int, int> IndexAndProgress() {
        return {Manager().RewardMapData().rewardIndex, Manager().RewardMapData().progress};
    }
    /// Whether the map then shows the button.
    static bool WinFirstTime(int level) {
        // The flag marks the win as a first one, and ObjectCanOpen reads it during the call. It is
        // put back at once, or a later call would take a replay for a new win.
        Reach(level);
        ui::SceneController::Instance->LastOpenedLevelUpdated = true;
        const bool shown = Manager().ObjectCanOpen();
        ui::SceneController::Instance->LastOpenedLevelUpdated = false;
        return shown;
    }
};

/// The glows behind the gifts of a claim, on the reward map and then on the world map.
TEST_F(RewardMap, ItsGiftClaimsGlowInItsGreenAndOnlyThere) {
    OpenWorldMapWithFourLevelsWon();
    // Plays a claim of 120 coins and returns the colours of the active glows in its popup. The
    // claim is tapped away before returning, so that the caller can go on using the map.
    const auto glows = [this] {
        auto& claim = *claim::GiftSystemPopupClaimController::Instance;
        claim.StartRoutine(claim.PlayClaimInOut({{{economy::GiftType::Coin, 120}}}, false));
        Do("until popup MiniGiftStar; run 1");
        std::vector<Color> colours;
        for (const Image* image : ui::PopupManager::Instance->ActivePopup()->ObjectInScene->GetAllInChildren<Image>()) {
            if (image->Object().name == "Glow" && image->Object().IsActive()) colours.push_back(image->color);
        }
        Do("tap Claim; run 4; until ready 60");
        return colours;
    };
    const std::vector<Color> onWorldMap = glows();
    // An empty list would let the loop below pass without looking at any glow; the equal sizes
    // asked for further down guard the second loop likewise.
    ASSERT_FALSE(onWorldMap.empty());
    for (const Color& colour : onWorldMap) EXPECT_NE(colour, ui::UIColorChanger::_rewardMapColor);

    EnterRewardMap();
    const std::vector<Color> onRewardMap = glows();
    ASSERT_EQ(onRewardMap.size(), onWorldMap.size());
    for (const Color& colour : onRewardMap) EXPECT_EQ(colour, ui::UIColorChanger::_rewardMapColor);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(RewardMap, ItsLevelButtonsSwellUnderThePointerAndShrinkWhenPressed) {
    OpenWorldMapWithFourLevelsWon();
    EnterRewardMap();
    // The list counts from 0 and the button names from 1, so index 2 is Level3.
    const ui::RewardMapLevelButton& button = *Scenes::FindAll<ui::RewardIconMove>().front()->rewardMapLevelButtons[2];
    const Json ui = Do("ui");
    std::optional<Vec2> centre;
    for (const Json& found : ui["buttons"].Items()) {
        if (found["name"].AsString() != "Level3") continue;
        const Json& rect = found["rect"];
        // The rect is left, top, width and height, so half the size is added to the corner: a left
        // of 100 and a width of 60 give 130.
        centre = Vec2(rect[0].AsFloat() + rect[2].AsFloat() / 2, rect[1].AsFloat() + rect[3].AsFloat() / 2);
    }
    ASSERT_TRUE(centre);
    const auto scale = [&button] { return button.face->LocalScale().x; };
    const std::string at = fmt::format("{} {}", static_cast<int>(centre->x), static_cast<int>(centre->y));
    Do("move " + at + "; run 0.1");
    EXPECT_FLOAT_EQ(scale(), button.hoverScale);
    Do("press " + at + "; run 0.1");
    EXPECT_FLOAT_EQ(scale(), button.clickScale);
    Do("release; run 0.1");
    EXPECT_FLOAT_EQ(scale(), button.hoverScale);
    // The press and release have already counted as a tap, so moving away brings the scale back to
    // 1 but doesn't stop the level's popup from opening.
    Do("move 20 20; run 0.1");
    EXPECT_FLOAT_EQ(scale(), 1);
    Do("until popup MenuPlay 5");
    EXPECT_EQ(StaticPlayerPref::SelectedLevel, 3) << "a won level may be played again";
}

TEST(RewardMapMilestones, FollowThePublishedTable) {
    const RewardMapIndexProvider table;
    EXPECT_EQ(table.Table().size(), 201);
    EXPECT_EQ(table.FirstMilestoneLevel(), 40);
    EXPECT_EQ(table.MaxRewardIndex(), 96);
    for (const auto [level, index] :
         {std::pair{100, 1}, {200, 2}, {250, 3}, {1400, 10}, {1450, 11}, {1550, 12}, {10000, 96}}) {
        EXPECT_EQ(table.TryGetRewardIndex(level), index) << level;
    }
    // Only listed levels have an index: 150 lies between two milestones and gives none. A table
    // built up to 1450 ends there, and the highest index is taken from the values, so the single
    // entry 5 to 7 gives 7.
    EXPECT_FALSE(table.TryGetRewardIndex(150));
    EXPECT_FALSE(RewardMapIndexProvider(1450).TryGetRewardIndex(1500));
    EXPECT_EQ(RewardMapIndexProvider(OrderedMap<int, int>{{5, 7}}).MaxRewardIndex(), 7);
}

TEST_F(RewardMap, MilestonesOpenRestartAndSpareACompletedMap) {
    Launch(40);
    EXPECT_FALSE(Manager().ObjectCanOpen()) << "a replay opens nothing";
    EXPECT_FALSE(WinFirstTime(39));
    EXPECT_TRUE(WinFirstTime(40));
    EXPECT_EQ(Manager().RemainingTime(), TimeSpan::FromHours(72));

    // Level 100 leads to index 1, as level 40 did, yet the five points are dropped: an unfinished
    // map starts over at a new milestone.
    Manager().IncreaseProgress(5);
    EXPECT_TRUE(WinFirstTime(100));
    EXPECT_EQ(IndexAndProgress(), std::pair(1, 0));

    WinFirstTime(140);
    // Eleven points are held at 10, which completes the map. ResetProgress then leaves it as it
    // is, and so does the win at 170; level 250 brings index 3 and starts from 0.
    Manager().IncreaseProgress(11);
    Manager().ResetProgress();
    EXPECT_FALSE(WinFirstTime(170));
    EXPECT_EQ(IndexAndProgress(), std::pair(2, 10));
    EXPECT_TRUE(WinFirstTime(250));
    EXPECT_EQ(IndexAndProgress(), std::pair(3, 0));

    // An hour back would leave 73 hours on a map of 72, which is refused by an exception. Going 73
    // hours forward lands exactly 72 after the opening, and at that instant the map is over.
    Skip(-Hour);
    EXPECT_THROW(Manager().ObjectCanOpen(), std::out_of_range);
    Skip(73 * Hour);
    EXPECT_FALSE(Manager().ObjectCanOpen());

    EXPECT_THROW(Manager().IncreaseProgress(0), std::out_of_range);
    // An index past the end of the table is held at its highest, 96.
    Manager().SetRewardIndex(500);
    EXPECT_EQ(IndexAndProgress().first, 96);
}

TEST_F(RewardMap, AMapOpenedWithTheClockAWeekAheadRunsThreeDaysOfTheRightClock) {
    EarlierRun([this] {
        Skip(7 * Day);
        Launch(40);
        EXPECT_TRUE(WinFirstTime(40));
        Manager().IncreaseProgress(2);
    });

    // Until network time answers, the clock may as well be behind, and nothing is decided.
    Do("service time fail");
    Launch(40);
    Visit();
    EXPECT_THROW(Manager().ObjectCanOpen(), std::out_of_range);
    MapLinks::rewardMapButton = NewObject();
    MapLinks::rewardMapButton->SetActive(false);
    // Coming back from the pause with the time service working settles the expiry: the map keeps
    // its index and two points, gets 72 hours from now and shows its button, which was hidden
    // above to prove it.
    Do("service time ok; pause; resume; run 2");
    EXPECT_TRUE(MapLinks::rewardMapButton->IsActiveSelf());
    EXPECT_TRUE(Manager().ObjectCanOpen());
    EXPECT_EQ(IndexAndProgress(), std::pair(1, 2));
    EXPECT_NEAR(Manager().RemainingTime().TotalHours(), 72, 0.01);
    EXPECT_EQ(Preferences::GetString("RewardMapExpireTime"),
              ToText(Manager().RewardMapData().expireTime.ToUnixSeconds()))
        << "kept, or every start would give three days again";
    // One hour before the end it is still open; the next skip reaches the 72 hours exactly.
    Skip(71 * Hour);
    EXPECT_TRUE(Manager().ObjectCanOpen());
    Skip(Hour);
    EXPECT_FALSE(Manager().ObjectCanOpen());
}

TEST_F(RewardMap, AMapOpenedAtTheRightTimeOutlastsAStartWithTheClockAhead) {
    EarlierRun([this] {
        Launch(40);
        WinFirstTime(40);
        Manager().IncreaseProgress(4);
    });
    // On the clock a week ahead the map is over and says so, but that start must not clear what is
    // stored, as the next launch on the right clock needs it.
    EarlierRun([this] {
        Skip(7 * Day);
        Launch(45);
        EXPECT_FALSE(Manager().ObjectCanOpen());
    });

    Launch(45);
    EXPECT_TRUE(Manager().ObjectCanOpen());
    EXPECT_EQ(IndexAndProgress(), std::pair(1, 4));
    EXPECT_NEAR(Manager().RemainingTime().TotalHours(), 72, 0.01);
}

TEST_F(RewardMap, ProgressIsSavedAtMapLoadPauseAndQuitCompletedOrNot) {
    Launch(0);
    WinFirstTime(40);
    Manager().IncreaseProgress(3);
    // Each way of saving is given a value of its own, 3, 10 and 4, so no check can pass on what an
    // earlier save left behind.
    Do("pause; resume");
    EXPECT_EQ(Preferences::GetInt("RewardMapProgress"), 3);
    Manager().IncreaseProgress(7);
    Visit();
    EXPECT_EQ(Preferences::GetInt("RewardMapProgress"), 10);
    // Written straight into the manager's model, so quitting has to save what the model holds at
    // that moment.
    Manager().RewardMapData().progress = 4;
    Do("quit");
    EXPECT_EQ(Preferences::GetInt("RewardMapProgress"), 4);
}

TEST_F(RewardMap, ItsSceneSparesLivesAndItsCompletionOpensTheGift) {
    Launch(0);
    WinFirstTime(40);
    Supply({ui::PopupRole::MenuGift}, ui::In::RewardMap);
    Visit("mapReward");
    EXPECT_TRUE(RewardMapManager::IsOnRewardMap());
    // The count stays at 5, because a life spent while the reward map's scene is loaded is not
    // taken.
    economy::LifeManager::Instance->SpendLife();
    EXPECT_EQ(economy::LifeManager::SingleLifeCount(), 5);

    Manager().IncreaseProgress(10);
    Do("run 1");
    EXPECT_EQ(TopPopup(), "MenuGift");

    Visit();
    EXPECT_FALSE(RewardMapManager::IsOnRewardMap());
    MapLinks::rewardMapButton = NewObject();
    // The map is complete, and ResetProgress hides its button, where ForceResetProgress brings the
    // button back.
    Manager().ResetProgress();
    EXPECT_FALSE(MapLinks::rewardMapButton->IsActiveSelf());
    Manager().ForceResetProgress();
    EXPECT_TRUE(MapLinks::rewardMapButton->IsActiveSelf());
}

TEST_F(RewardMap, OlderEntriesAreTakenOverAndABadExpiryCountsAsOver) {
    Launch(0);
    Preferences::SetInt("RG_number", 5);
    Preferences::SetString("RewardGameEndDate", "1767700000");
    // The fetch turns the old number 5 into index 3, keeps the old end date as it is and removes
    // both old keys, so the takeover happens once.
    const RewardMapModel model = RewardMapPrefDataProvider().Fetch();
    EXPECT_EQ(model.rewardIndex, 3);
    EXPECT_EQ(model.expireTime.ToUnixSeconds(), 1767700000);
    EXPECT_FALSE(Preferences::HasKey("RG_number") || Preferences::HasKey("RewardGameEndDate"));

    Preferences::SetString("RewardMapExpireTime", "tomorrow");
    // An unreadable expiry becomes the epoch, long past, so such a map can't stay open. The bad
    // value is logged once.
    EXPECT_EQ(RewardMapPrefDataProvider().Fetch().expireTime, DateTime::UnixEpoch());
    EXPECT_EQ(Logged("Value: tomorrow.Default value (0)"), 1);
}

}  // namespace
}  // namespace glimmer::features
