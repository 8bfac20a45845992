/*
 * Drives the rewarded campaign from a served JSON record to the player's wallet. A plain data test
 * checks the lookup of ranges, and the fixture then gives the same record to the game as remote
 * config, opens the map and takes the manager through its map step, its ads and its claim.
 * Progress is held both in the manager's ad count and in stored preferences, so a test that writes
 * the count itself calls the manager afterwards to act on it or store it. The level comes from the
 * last opened level, which has to be set before the map step starts.
 */
#include <gmock/gmock.h>

#include "economy/wallet/gift_manager.h"
#include "features/rewarded_campaign/legacy/rewarded_campaign_test_popup.h"
#include "features/rewarded_campaign/rewarded_campaign_manager.h"
#include "foundation/data/versioned_data.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"
#include "tests/screens/map/map_test.h"

namespace glimmer::features {
namespace {

/// One campaign from level 50 up to 60: four ads, the popup every third level, 120 coins and a fireball.
constexpr const char* Served = R"({"version": 9, "data": {"campaigns": [
    {"StartingLevel": 50, "EndingLevel": 60, "PopupRepeatCount": 3, "rewardCount": 4,
     "Rewards": [{"giftType": 5, "amount": 100, "unlimitedLifeType": 1},
                 {"giftType": 3, "amount": 1, "unlimitedLifeType": 1},
                 {"giftType": 5, "amount": 20, "unlimitedLifeType": 1}]},
    {"StartingLevel": 60, "EndingLevel": 70, "PopupRepeatCount": 1, "rewardCount": 2, "Rewards": []}]}})";

TEST(RewardedCampaignData, TheFirstRangeThatHoldsALevelIsCurrent) {
    const auto data = FromJson<VersionedData<RewardedCampaignRemoteData>>(Served).data;
    // A range holds its start but not its end: 59 still finds the campaign from 50, 60 finds the
    // one from 60, and 70 finds none. A null result becomes -1, so that a miss fits in the same
    // table.
    const std::vector<std::pair<int, int>> cases{{49, -1}, {50, 50}, {59, 50}, {60, 60}, {69, 60}, {70, -1}};
    for (const auto& [level, start] : cases) {
        const NewRewardedCampaign* found = data.GetCampaignData(level);
        EXPECT_EQ(found ? found->StartingLevel : -1, start) << level;
    }
    const auto shipped = VersionedData<RewardedCampaignRemoteData>::LoadFromResources("RewardedCampaignData");
    ASSERT_TRUE(shipped);
    ASSERT_FALSE(shipped->data.campaigns.empty());
    for (const NewRewardedCampaign& campaign : shipped->data.campaigns) {
        // Equal ends would make a range that holds no level, since the end is left out.
        EXPECT_LT(campaign.StartingLevel, campaign.EndingLevel);
        EXPECT_GT(campaign.rewardCount, 0);
        EXPECT_GT(campaign.PopupRepeatCount, 0);
        EXPECT_FALSE(campaign.Rewards.empty());
    }
}

class RewardedCampaign : public ui::MapTest {
protected:
    // The record has to be in the options before a test body calls OpenMap.
    RewardedCampaign() { options.game.standIns.remoteConfig.Set(RewardedCampaignManager::RemoteConfigKey, Served); }

    static RewardedCampaignManager& Manager() { return *RewardedCampaignManager::Instance; }
    /// Whether the map's step opened the popup, which it then closes.
    bool StepOpens(int level) {
        StaticPlayerPref::SetLastOpenedLevel(level);
        Manager().StartRewardedCampaignSequence();
        Do("run 1");
        const bool opened = TopPopup() == "RewardedCampaign";
        // A popup left open would still be on top at the next call and would count as opened for
        // that level too.
        if (opened) ui::PopupManager::Instance->ClosePopup(ui::PopupManager::Instance->ActivePopup());
        Do("run 1");
        return opened;
    }
    // The run of 6 covers the ad and the unlock after it. The bundle test taps by hand and runs
    // 5.3 instead, to stop inside the unlock.
    void WatchAd() { Do("until ready; tap WatchAd; run 6; until ready"); }
};

TEST_F(RewardedCampaign, ItsPopupOpensByItselfEveryThirdLevelOfTheRangeWhenOnline) {
    OpenMap(50);
    std::vector<int> opened;
    // Levels 48 and 49 lie before the first range. Within it the popup comes at the start and at
    // each third level after: 50, 53, 56, 59. The range from 60 repeats every level, so 61 opens
    // as well.
    for (int level = 48; level <= 61; ++level) {
        if (StepOpens(level)) opened.push_back(level);
    }
    // Entering the next range at 60 starts it afresh, and that is the step's whole work there.
    EXPECT_EQ(opened, (std::vector{50, 53, 56, 59, 61}));
    Do("network off; run 2");
    // Level 62 would open the popup by its repeat count of 1, so the refusal comes from the
    // network alone.
    EXPECT_FALSE(StepOpens(62));
}

TEST_F(RewardedCampaign, LeavingARangeResetsItsCountOnceAndNoFinishCarriesOver) {
    OpenMap(58);
    // Four equals the campaign's rewardCount, so the check below marks it finished although level
    // 58 is still inside the range.
    Manager().rewardedAdCount = 4;
    Manager().CheckIfRewardedEnds();
    Do("run 3");
    EXPECT_TRUE(StaticPlayerPref::RewardedHasPlayerFinishedCurrentCampaign());
    EXPECT_FALSE(Manager().ObjectCanOpen());

    StaticPlayerPref::SetLastOpenedLevel(61);
    Manager().StartRewardedCampaignSequence();
    EXPECT_FALSE(StaticPlayerPref::RewardedHasPlayerFinishedCurrentCampaign()) << "a new range starts unfinished";
    EXPECT_TRUE(Manager().ObjectCanOpen());
    Manager().rewardedAdCount = 1;
    Manager().SaveData();

    ComeBack();
    // Level 62 is still in the range from 60 to 70, so neither return may clear the stored count
    // of 1.
    StaticPlayerPref::SetLastOpenedLevel(62);
    ComeBack();
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::RewardedCampaignRewardCount), 1)
        << "standing in the range keeps its count";
}

TEST_F(RewardedCampaign, FourAdsUnlockTheBundleWhichIsPaidOnceAndHidesTheButton) {
    OpenMap(50);
    const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
    Do("tap OpenRewardedCampaign; until popup RewardedCampaign; run 1");
    for (int ad = 1; ad <= 3; ++ad) WatchAd();
    EXPECT_EQ(Manager().rewardedAdCount, 3);
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::RewardedCampaignRewardCount), 3);
    EXPECT_EQ(TopPopup(), "RewardedCampaign");

    Do("until ready; tap WatchAd; run 5.3");
    // Closed in the middle of the last unlock: the bundle waits for the popup to open again.
    ui::PopupManager::Instance->ClosePopup(ui::PopupManager::Instance->ActivePopup());
    Do("run 2; until ready");
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins);
    Do("tap OpenRewardedCampaign; until popup RewardedCampaignClaim; until ready; tap Claim; run 6; until ready");
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins + 120);
    EXPECT_TRUE(StaticPlayerPref::RewardedHasPlayerFinishedCurrentCampaign());
    // The count is back at 0 after the claim, so it is the finished mark that keeps the button
    // away.
    EXPECT_EQ(Manager().rewardedAdCount, 0);
    EXPECT_FALSE(Try("tap OpenRewardedCampaign")["ok"].AsBool()) << "the button is gone until the range is left";
    const std::vector<Json> earned = Sent("earn_virtual_currency");
    // Three reward entries give two events, because the coin entries are added up first: 100 + 20
    // = 120.
    ASSERT_EQ(earned.size(), 2) << "the coins once, summed, and the fireball";
    EXPECT_EQ(earned[0]["value"].AsInt(), 120);
}

TEST_F(RewardedCampaign, ATestersViewShowsTheCampaignAndSkipsToItsLastAd) {
    OpenMap(50);
    SceneObject& object = SceneObject::Create("Tester");
    RewardedCampaignTestPopup& tester = object.Add<RewardedCampaignTestPopup>();
    tester.currentCampaign = object.Add<Label>();
    Do("run 0.2");
    tester.GetCurrentCampaign();
    // The two coin entries come out as one line of 120, ahead of the fireball that stood between
    // them in the record.
    EXPECT_EQ(tester.currentCampaign->Text(),
              "Starting Level: 50 - Ending Level: 60\n Current Campaign Gifts:Gift: Coin - 120\n"
              "Gift: GamePlayBooster_Fireball - 1\nAd Count: 4\nPopup Repeat Count: 3\n");
    tester.SetRewardCountToLastRewardCount();
    // One short of the four ads, 4 - 1 = 3, so the single WatchAd below is enough to bring up the
    // claim popup.
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::RewardedCampaignRewardCount), 3);

    Do("tap OpenRewardedCampaign; until popup RewardedCampaign");
    WatchAd();
    Do("run 3; until popup RewardedCampaignClaim");
    // The reset is made while the claim popup is up, and the run after it would let a late write
    // to the mark or the count show.
    tester.ResetCampaignData();
    Do("run 3");
    EXPECT_FALSE(StaticPlayerPref::RewardedHasPlayerFinishedCurrentCampaign());
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::RewardedCampaignRewardCount), 0);
}

}  // namespace
}  // namespace glimmer::features
