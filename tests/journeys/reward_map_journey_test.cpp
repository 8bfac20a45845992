#include "claim/flights/in_out_manager.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "screens/reward_map/reward_map_screen.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

namespace fs = std::filesystem;

/// Level 40 falls to one shot straight up.
constexpr std::string_view OneShot =
    "MODE 0\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\n3\n3 3 3 3 3 3 3 3 3 3 3\n";
/// One move: up, or to the left, wins; to the right it meets the wrong colour and the level is lost.
constexpr std::string_view LeftOrLose =
    "MODE 0\nSIZE 11/1\nLIMIT 0/1\nCOLOR LIMIT 2\nSTARS 10/20/30\n3\n3 3 3 3 3 3 1 1 1 1 1\n";

class RewardMapJourney : public FeatureTest {
protected:
    /// The shipped assets, with the first reward map's ten levels made short.
    RewardMapJourney() {
        const fs::path shipped = Paths::Assets(), assets = folder.Path() / "assets";
        fs::create_directories(assets / "data" / "RewardLevels_1");
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "data") fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "data")) {
            fs::create_symlink(entry.path(), assets / "data" / entry.path().filename());
        }
        for (int level = 1; level <= 10; ++level) {
            Files::Write(assets / "data" / "RewardLevels_1" / fmt::format("{}.txt", level), LeftOrLose);
        }
        Paths::SetAssets(assets);
    }
    ~RewardMapJourney() override { Paths::SetAssets({}); }

    static RewardMapModel& Map() { return RewardMapManager::Instance()->RewardMapData(); }

    /// The world-map button's countdown, empty while it is hidden.
    std::string TimerText() {
        const Json ui = Do("ui");
        for (const Json& text : ui["texts"].Items()) {
            if (Contains(text["path"].AsString(), "OpenRewardMap")) return text["text"].AsString();
        }
        return "";
    }

    std::string Top() {
        const Json popups = State()["popups"];
        return popups.Size() > 0 ? popups.Items().back().AsString() : "";
    }

    /// The last level's report names the reward level and the map.
    void ExpectDesignEvent(std::string_view success, int level) {
        const Json design = LastEvent("analytics", "LevelDesign");
        EXPECT_EQ(design["LevelSuccess"].AsString(), success);
        EXPECT_EQ(design["level"].AsInt(), level);
        EXPECT_EQ(design["ParameterLevelName"].AsInt(), 1);
    }

    /// Back from the first win: the icon has walked to level 2, which is open, and the levels above are locked.
    void ExpectTheIconAndTheLocksAfterOneWin() {
        Do("until popup MenuPlay; until ready 60; tap Close; until ready 60; run 3");
        const ui::RewardIconMove& mover = *Scenes::FindAll<ui::RewardIconMove>().front();
        ASSERT_EQ(mover.rewardMapLevelButtons.size(), 10U);
        EXPECT_EQ(mover.rewardIcon->Parent(), mover.rewardMapLevelButtons[1]->playerIconTargetTransform.Get());
        EXPECT_LT(glm::length(mover.rewardIcon->LocalPosition()), 10) << "it bobs, but stands on its button";
        for (const Ref<ui::RewardMapLevelButton>& button : mover.rewardMapLevelButtons) {
            EXPECT_EQ(button->buttonImage->Sprite(), button->levelNumber > 2 ? "map/level_locked" : "map/level_open")
                << button->levelNumber;
        }
        Do("tap Level3; run 1");
        EXPECT_EQ(Top(), "") << "a locked level takes no tap";
        Do("tap Level2; until popup MenuPlay");
        EXPECT_EQ(StaticPlayerPref::SelectedLevel, 2);
    }

    /// From the menu to the world map, after a first win at level 40.
    void WinTheMilestone() {
        UseLevel(40, OneShot);
        // The coin shop's strip was explained before, so that the map goes straight on.
        Do("set ShopRewardsTutorialShown int 1");
        Launch(39);
        Do("until button Play; tap Play; until scene Map; until ready 60; tap Level40; until popup MenuPlay; tap Play");
        Do("until scene game; until ready; shoot 0; until status Win; until popup MenuComplete; until ready 60");
        // The win's offers: the ad is declined.
        for (int taps = 0; State()["scene"] != Json("Map"); ++taps) {
            ASSERT_LT(taps, 10) << State().ToString();
            if (!Try("tap NoThanks")["ok"].AsBool()) Try("tap Play");
            Do("run 1");
        }
        Do("until ready 60");
        // What the map shows after a level: the pass, the piggy bank and the next level.
        for (int taps = 0; !Top().empty(); ++taps) {
            ASSERT_LT(taps, 10) << State().ToString();
            Do("run 3");
            if (!Try("tap Close")["ok"].AsBool()) Try("tap Continue");
            Do("until ready 60");
        }
    }

    /// On the reward map with its level start open: plays it to the end, the bot shooting, or into the wall when
    /// `loses`, and takes no continue. Back on the reward map.
    void PlayRewardLevel(bool loses) {
        Do("until popup MenuPlay; until ready 60; tap Play; until scene game; until ready 60");
        for (int steps = 0; State()["scene"] == Json("game"); ++steps) {
            ASSERT_LT(steps, 400) << State().ToString();
            const std::string top = Top();
            if (top.empty()) {
                if (State()["moves"] != Json(0)) Do(loses ? "shoot 30" : "shoot 0");
                Do("until ready 60");
            } else if (top == "RewardMenuComplete") {
                Do("tap Next; until scene mapReward");
            } else if (top == "RewardGameOver") {
                Do("tap TryAgain; until scene mapReward");
            } else {
                // The offers to play on: the reward map's continue comes last.
                Do("tap Close; until ready 60");
            }
        }
        Do("until ready 60");
    }
};

TEST_F(RewardMapJourney, AMilestoneOpensTenLevelsThatSpareLivesALossStartsThemAgainAndTheLastGivesTheGift) {
    WinTheMilestone();
    EXPECT_EQ(Map().rewardIndex, 1);
    EXPECT_EQ(TimerText(), "3 days");

    Do("tap OpenRewardMap; until popup RewardPopup; until ready; tap Play; until scene mapReward");
    // A reward's flights that land here take the player on to the map that suits.
    claim::InOutManager::OnRewardMapGiftLanded.Raise();
    EXPECT_TRUE(ui::SceneController::Instance->IsChangingScene());
    Do("run 3");
    EXPECT_EQ(State()["scene"].AsString(), "mapReward");
    const int lives = economy::LifeManager::SingleLifeCount();
    const int saves = Logged("DM - Save data");
    PlayRewardLevel(false);
    EXPECT_EQ(Logged("DM - Save data") - saves, 2)
        << "the way back saves, and so does the level-complete popup as it goes";
    EXPECT_EQ(Map().progress, 1);
    EXPECT_EQ(Preferences::GetInt(RewardMapManager::StarsKey(1)), 3);
    ExpectDesignEvent("Win", 1);
    ExpectTheIconAndTheLocksAfterOneWin();
    PlayRewardLevel(true);
    EXPECT_EQ(Map().progress, 0) << "a loss starts the map again";
    ExpectDesignEvent("Fail", 2);
    EXPECT_EQ(Preferences::GetInt(RewardMapManager::StarsKey(1)), 0);
    for (int level = 1; level <= 10; ++level) {
        PlayRewardLevel(false);
        ASSERT_EQ(Map().progress, level) << State().ToString();
    }
    EXPECT_EQ(economy::LifeManager::SingleLifeCount(), lives);
    const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
    Do("until popup MenuGift; until ready 60; tap Claim; until popup MiniGiftBoosters; until ready 60");
    Do("tap Claim; until scene Map 60; until ready 60");
    EXPECT_GT(economy::GiftManager::Instance->ActualUserGifts().coin, coins);
    EXPECT_EQ(Map().progress, 10);
    EXPECT_EQ(TimerText(), "") << "a completed map hides its button";
}

TEST_F(RewardMapJourney, ATapWhileTheMapOffersTheNextLevelMakesOneSelectionPlayedUnderItsOwnNumber) {
    WinTheMilestone();
    Do("tap OpenRewardMap; until popup RewardPopup; until ready; tap Play; until scene mapReward");
    PlayRewardLevel(false);
    ASSERT_EQ(Map().progress, 1);
    // Back on the map, which walks the icon on and then offers level 2: the player taps level 1 at once.
    Do("tap Level1; run 0.1");
    Do("until popup MenuPlay; until ready 60; run 2");
    EXPECT_EQ(State()["popups"].Size(), 1) << State().ToString();
    const int selected = StaticPlayerPref::SelectedLevel;
    const Json ui = Do("ui");
    bool namesIt = false;
    for (const Json& text : ui["texts"].Items())
        namesIt = namesIt || text["text"].AsString() == fmt::format("LEVEL {}", selected);
    EXPECT_TRUE(namesIt) << "the popup names the level that it plays: " << ui.ToString();
    Do("tap Play; until scene game; until ready 60");
    EXPECT_EQ(State()["level"].AsInt(), selected) << "the level is played under its own number";
    EXPECT_EQ(StaticPlayerPref::SelectedLevel, selected);
}

TEST_F(RewardMapJourney, TheCoinsOfTheContinuesAdAreReportedWithTheirAmount) {
    WinTheMilestone();
    Do("tap OpenRewardMap; until popup RewardPopup; until ready; tap Play; until scene mapReward");
    Do("until popup MenuPlay; until ready 60; tap Play; until scene game; until ready 60");
    for (int steps = 0; Top() != "RewardPlayOnPopup"; ++steps) {
        ASSERT_LT(steps, 400) << State().ToString();
        Do(Top().empty() ? "shoot 30; until ready 60" : "tap Close; until ready 60");
    }
    Do("run 1");
    const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
    Sent("earn_virtual_currency");
    Do("tap WatchAd; run 12");
    int reported = 0;
    for (const Json& earned : Sent("earn_virtual_currency")) {
        if (earned["virtual_currency_name"].AsString() == "Coin") reported += earned["value"].AsInt();
    }
    const int gained = economy::GiftManager::Instance->ActualUserGifts().coin - coins;
    EXPECT_GT(gained, 1);
    EXPECT_EQ(reported, gained);
}

TEST_F(RewardMapJourney, TheButtonCountsTheDaysThenTheClockAndThreeDaysLaterTheMapIsGone) {
    WinTheMilestone();
    Skip(30 * Hour);
    Do("run 1.5");
    EXPECT_EQ(TimerText(), "2 days");
    Skip(41 * Hour);
    Do("run 1.5");
    EXPECT_TRUE(TimerText().starts_with("00:59:")) << TimerText();

    Do("tap OpenRewardMap; until popup RewardPopup; until ready");
    Skip(Hour);
    Do("run 2");
    EXPECT_EQ(Top(), "") << "the offer closes as the time runs out";
    EXPECT_EQ(TimerText(), "");
    EXPECT_FALSE(RewardMapManager::Instance()->IsRewardMapButtonActive());
    EXPECT_EQ(RewardMapManager::Instance()->RemainingTime(), TimeSpan::Zero());
}

}  // namespace
}  // namespace glimmer::features
