/*
 * Exercises the map's gift chests: the series of levels that carry them, and the claim as a player
 * meets it. Tests built on MapChests put the player at a completed level with Start, enter the map
 * with VisitMap, and drive the popups by commands. The wallet, the chest manager and the next
 * level's button then show what the claim did. Start has to come before the step that pays, as it
 * records the balance that ExpectPaid measures against.
 */
#include "claim/legacy/chest_gift.h"
#include "economy/chests/chest_manager.h"
#include "economy/chests/chest_series.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "platform/animation/animator.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "screens/map/map_level.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "tests/economy/map_gifts_test.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::economy {
namespace {

TEST(ChestSeries, WidensWithTheLevelsAndSurvivesBadConfiguration) {
    const std::vector builtIn{8, 15, 22, 30, 37, 60, 90};
    // Empty text, broken JSON, the wrong JSON type, a list of seven and a zero level each fall
    // back to the built-in series.
    for (const char* text : {"", "[1,", R"({"a":1})", "[1,2,3,4,5,6,7]", "[0]"}) {
        EXPECT_EQ(ChestSeries::Generate(text, 100), builtIn) << text;
    }
    // A list that is accepted replaces only the early levels; 60 and 90 follow just as in the
    // built-in series.
    EXPECT_EQ(ChestSeries::Generate("[5,10,15,20,25,30]", 100), (std::vector{5, 10, 15, 20, 25, 30, 60, 90}));
    const std::vector<int> series = ChestSeries::Generate("", 1300);
    // The gaps widen from 30 (480 to 510) to 40 (510 to 550), and later to 50 (1030 to 1080). A
    // count of one catches a level that is missing at such a seam as well as one that is generated
    // twice.
    for (const int level : {480, 510, 550, 990, 1030, 1080}) EXPECT_EQ(std::ranges::count(series, level), 1) << level;
    EXPECT_EQ(series.back(), 1280);
}

class MapChests : public MapGiftsTest {
protected:
    static bool IsOpen(int level) {
        return ui::MapRecyclingManager::Instance->GetLevelButton(level).Data()->Btn->IsInteractable();
    }
    void WinChestLevel(int level) {
        Start(level);
        VisitMap(false);
        // A failed ASSERT leaves only this helper, so the calling test still runs on.
        ASSERT_EQ(Popups(), R"(["ChestClaim"])");
    }
};

TEST_F(MapChests, OneThatIsNearNamesItsLevel) {
    Start(6);
    VisitMap();
    Do(R"(tap Chest; until text "To take your gift, complete level 8.")");
    EXPECT_FALSE(IsOpen(9));
    Do("tap Play; until popup MenuPlay");
}

TEST_F(MapChests, AWaitingChestIsNotPassedForTheNextLevel) {
    Start(8);
    VisitMap();
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::ChestInfo());
    Do("until popup ChestInfo; until ready; tap Play; run 1; until ready");
    EXPECT_EQ(Popups(), "[]");
    EXPECT_TRUE(ChestManager::Instance->IsChestAvailable());
}

TEST_F(MapChests, AStepWithNothingToClaimLetsTheMapGoOn) {
    // A claim stored ahead of the level, as an older save can leave it, puts the next chest near but not yet due.
    Start(8);
    // With level 8 completed and 9 stored as claimed, the next entry of the list is 10, which is
    // still ahead of the player. Level 11 therefore stays shut, and the visit ends in the offer to
    // play.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::ChestFirstFiveLevels, std::string("[8,10]"));
    Preferences::SetInt("ChestGiftLevel", 9);
    VisitMap(false);
    EXPECT_EQ(ChestManager::Instance->chestLevel, 10);
    EXPECT_FALSE(IsOpen(11));
    EXPECT_EQ(Popups(), R"(["MenuPlay"])");
}

TEST_F(MapChests, PaysOnceThenTheNextLevelIsOffered) {
    WinChestLevel(15);
    // Escape is pressed once before the chest is opened and once after the claim, and neither may
    // lose or repeat the payment. Level 15 is second in the series, hence the gifts at index 1.
    Do("key Escape; tap Open; until button Claim; tap Claim; key Escape");
    EXPECT_FALSE(Try("tap Claim")["ok"].AsBool());
    Do("until button Play; until ready");
    ExpectPaid(Economy().chestGifts[1]);
    EXPECT_EQ(Do("get ChestGift")["value"], 2);
    EXPECT_TRUE(IsOpen(16));
    EXPECT_FALSE(ChestManager::Instance->IsChestAvailable());
}

TEST_F(MapChests, AnAdDoublesItAndLeavingInMidFlightLosesNothing) {
    WinChestLevel(8);
    // A copy taken before the advert, so that the later comparison shows the doubling left the
    // configured gifts alone.
    const GiftClassList set = Economy().chestGifts[0];
    Do("tap WatchAd; until button Claim 60; tap Claim; run 0.6");
    VisitMap();
    ExpectPaid(set, 2);
    EXPECT_EQ(Economy().chestGifts[0], set);
    EXPECT_EQ(ChestManager::Instance->chestLevel, 15);
    ExpectMapTakesInput();
}

TEST_F(MapChests, AGameKilledInMidFlightKeepsTheGiftsAndTheClaim) {
    EarlierRun(
        "set Gems int 0; " + Launch(8) +
            "; tap Play; until scene Map; until ready; tap Chest; until popup ChestClaim; until ready; tap Open; "
            "until button Claim; tap Claim; run 0.3",
        true);
    Start(8);
    VisitMap();
    // The earlier run started from 0 coins, so the balance that Start read must equal the first
    // chest's coins: they were saved before the flight ended.
    EXPECT_EQ(before.coin, GiftCollection(Economy().chestGifts[0]).coin);
    EXPECT_FALSE(ChestManager::Instance->IsChestAvailable());
}

TEST_F(MapChests, AFailedCreditEndsTheStepAndKeepsTheChest) {
    Start(8);
    // Taking a million coins would leave the balance negative, so the credit is refused. The
    // wallet must stay as it was and the chest must still be there to claim.
    GameEconomyInitializer::Instance->gameEconomy.chestGifts[0] = {{{GiftType::Coin, -1'000'000}}};
    VisitMap(false);
    Do("tap Open; until button Claim; tap Claim; until button Play");
    ExpectPaid({});
    EXPECT_TRUE(ChestManager::Instance->IsChestAvailable());
}

TEST_F(MapChests, TheOlderPopupPaysWhatItCounts) {
    Start(8);
    VisitMap();
    SceneObject& object = SceneObject::Create("ChestGift");
    // Inactive until its buttons and animator are attached, so the popup first becomes active as a
    // complete object.
    object.SetActive(false);
    auto& popup = object.Add<claim::ChestGift>();
    popup.chestOpenButton = object.AddChild("Open");
    popup.chestClaimButton = object.AddChild("Claim");
    popup.Chest = object.AddChild("Chest");
    popup.Chest->Add<Animator>(ClipSet{.clips = {Clip("Close", 0.3f)}});
    object.SetActive(true);

    const GiftClassList set{{{GiftType::Coin, 20}, {GiftType::GamePlayBooster_Fireball, 2}}};
    GameEconomyInitializer::Instance->gameEconomy.chestGifts[0] = set;
    popup.OpenChestGift(1, 0);
    popup.Claim();
    Do("run 10");
    ExpectPaid(set);
    EXPECT_TRUE(IsOpen(9));
}

}  // namespace
}  // namespace glimmer::economy
