/*
 * Checks the endless treasure, a chain of free and paid packages whose position starts over with a
 * new week, inside a running game. A test launches the game, often swaps in a short chain, and
 * then calls the manager directly or taps through the popup. Progress sits in preferences, so an
 * index or a week's end stored before a map visit decides where the manager picks up. Time moves
 * by commands: `run` lets animations play, while Skip jumps the clock by hours or days. Remote
 * values have to be served before Launch, and steps are watched again after a visit, because that
 * loads a new scene.
 */
#include <optional>
#include <set>
#include <utility>

#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/gift_manager.h"
#include "features/endless_treasure/endless_claim_screen.h"
#include "features/endless_treasure/endless_treasure_manager.h"
#include "features/endless_treasure/endless_treasure_popup.h"
#include "platform/graphics/screen.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

class EndlessTreasure : public FeatureTest {
protected:
    // Looks the instance up on each call instead of keeping a reference, since Visit loads a new
    // scene. It dereferences the pointer, so a map with the feature has to be loaded first.
    static EndlessTreasureManager& Endless() { return *EndlessTreasureManager::Instance; }

    /// A letter a package: `f` is free, `p` paid.
    void UseChain(std::string_view letters, int storedIndex = 0) {
        // Replaces the chain in the loaded economy, so Launch must come first. The packages get no
        // id and no gifts; a test that needs them fills them in afterwards.
        auto& chain = economy::GameEconomyInitializer::Instance->gameEconomy.endlessTreasureData;
        chain.clear();
        for (const char letter : letters) chain.push_back({{.IsFree = letter == 'f'}});
        // Stored before the visit, so that the map which Visit loads starts from this index. The
        // other way round, the manager would already have picked its place.
        Preferences::SetInt("CurrentEndlessPackageId", storedIndex);
        Visit();
    }
};

// After the last package the chain goes back to its second last paid one, or to the start if it
// has fewer than two. In "fpfpfp" the paid ones are 1, 3 and 5, so 5 is followed by 3; "ffp" has a
// single paid one and restarts at 0.
TEST_F(EndlessTreasure, TheChainCyclesThroughItsTail) {
    Launch(27);
    // The stored index is also corrected on loading. With six packages, 5 and 40 both resume at 3,
    // though 5 is still reached by claiming; -2 becomes 0, and an empty chain stays at 0 however
    // often it is advanced.
    const struct {
        const char* chain;
        int stored;
        const char* order;
    } cases[] = {{"fpfpfp", 0, "01234534"},  {"ffp", 0, "01201201"},     {"fpfpfp", 5, "34534534"},
                 {"fpfpfp", 40, "34534534"}, {"fpfpfp", -2, "01234534"}, {"", 3, "00000000"}};
    for (const auto& [chain, stored, expected] : cases) {
        UseChain(chain, stored);
        std::string order;
        // Eight claims take the longest chain here past its end and into the loop: six packages,
        // then 3 and 4 again.
        for (int claim = 0; claim < 8; ++claim) {
            order += ToText(Endless().CurrentEndlessPackageId());
            Endless().IncreaseCurrentPackageId();
        }
        EXPECT_EQ(order, expected) << chain << " from " << stored;
    }
}

// Follows the calendar from Monday 5 January. A week passes unseen and the index stays at 2; once
// the popup has been shown on the 12th, the next Monday resets it.
TEST_F(EndlessTreasure, TheWeekRunsOnlyOnceThePlayerHasSeenIt) {
    Launch(27);
    // The sequence steps below open this popup, so the role is filled with an empty one if the
    // catalogue has none.
    Supply({ui::PopupRole::EndlessPopup});
    UseChain("fpfpfp", 2);
    EXPECT_TRUE(Endless().ObjectCanOpen());
    Skip(7 * Day);
    Visit();
    EXPECT_TRUE(Endless().ObjectCanOpen());
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 2);

    // Watching comes before the first start, or its report would be lost. The first start opens
    // the popup and completes when it closes; the second finds it already seen and reports that
    // there is nothing to do.
    Watch(Endless().Object());
    Endless().EndlessTreasureSequenceStart();
    CloseTop();
    Endless().EndlessTreasureSequenceStart();
    EXPECT_EQ(Reports(), "completed nothing");

    // From noon on the 12th this leads to about 18:00 on the 17th. The week ends at midnight as
    // the 19th begins, which is 1 day and 6 hours away and is rounded up to 2 days.
    Skip(5 * Day + 6 * Hour);
    EXPECT_EQ(Endless().GetFormattedRemainingTime(), "2 days") << "a day begun counts whole";
    // Now it is the evening of the 19th, past the end of the week that was seen, so the index
    // drops to 0 and the next reset is the 26th.
    Skip(2 * Day);
    Visit();
    EXPECT_TRUE(Endless().ObjectCanOpen());
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 0);
    EXPECT_EQ(Endless().TimeForReset, DateTime(2026, 1, 26));

    // The visit loaded a new scene, so the new object needs its own watcher. The daily showing
    // then follows the same pattern: one popup, and nothing more on the same day.
    Watch(Endless().Object());
    Endless().ShowEndlessTreasurePopupOncePerDay();
    CloseTop();
    Endless().ShowEndlessTreasurePopupOncePerDay();
    EXPECT_EQ(Reports(), "completed nothing");
}

TEST_F(EndlessTreasure, OnTheMapAWeekThatHasEndedStartsTheNextAndItsButtonShowsAgain) {
    Serve("IsEndlessAvailable", "true");
    // Seen, and claimed into, in the week that ended at this Monday's first moment.
    Do("set DisplayedEndlessTreasurePopupOnce int 1");
    // Unix seconds for 5 January 2026, 00:00 UTC, twelve hours before the game's clock starts.
    // Despite its name, the key holds the end of the week, not the day of an opening.
    Do("set LastDayOpenedEndlessTreasure text 1767571200");
    Do("set CurrentEndlessPackageId int 7");
    Launch(40);
    Do("until button Play; tap Play; until scene Map 30; run 3");
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 0);
    EXPECT_EQ(Endless().TimeForReset, DateTime(2026, 1, 12));
    // The stored end has moved on by exactly seven days: 1767571200 + 604800 = 1768176000, the
    // same moment as TimeForReset.
    EXPECT_EQ(Preferences::GetString("LastDayOpenedEndlessTreasure"), "1768176000");
    bool shown = false;
    for (const Json& button : Do("ui")["buttons"].Items()) shown |= button["name"].AsString() == "OpenEndless";
    EXPECT_TRUE(shown) << "its button, with the new week's time on it";
}

// Three starts share the saved progress: one on the right clock, one with the clock seven days
// ahead, and one back on the right clock. The places reached in the two weeks must be kept apart,
// 3 for this week and 1 for the next.
TEST_F(EndlessTreasure, AStartWithTheClockAWeekAheadCostsThisWeekNothingAndPaysNoPackageTwice) {
    Serve("IsEndlessAvailable", "true");
    const auto claim = [](int packages) {
        for (int claimed = 0; claimed < packages; ++claimed) Endless().IncreaseCurrentPackageId();
    };
    EarlierRun([&] {
        Launch(27);
        Visit();
        EXPECT_TRUE(Endless().ObjectCanOpen());
        // A week moves on only for a player who has seen the popup. Without this mark the second
        // run would carry on from 3 instead of starting a new week.
        EndlessTreasureManager::SetDisplayedEndlessPopupOnce(true);
        claim(3);
    });
    EarlierRun([&] {
        Skip(7 * Day);
        Launch(27);
        Visit();
        EXPECT_TRUE(Endless().ObjectCanOpen());
        EXPECT_EQ(Endless().CurrentEndlessPackageId(), 0) << "to that clock a new week";
        claim(1);
    });

    // Until network time answers, the clock may as well be behind, and nothing is decided.
    Do("service time fail");
    Launch(27);
    Visit();
    EXPECT_TRUE(Endless().ObjectCanOpen());
    // With no network time, the place from the run with the clock ahead is kept: 1, neither reset
    // to 0 nor put back to 3.
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 1);

    // Then back on this week, where the player had got to, and for this week only.
    Do("service time ok; pause; resume; run 2");
    Visit();
    EXPECT_TRUE(Endless().ObjectCanOpen());
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 3);
    EXPECT_EQ(Endless().TimeForReset, DateTime(2026, 1, 12));
    EXPECT_EQ(Preferences::GetString("LastDayOpenedEndlessTreasure"), "1768176000");
    // Moves this week from 3 to 4, so the 1 expected next week can only come from the package
    // claimed in the second run.
    claim(1);

    // And next week, when it comes, goes on from the package taken early.
    Skip(7 * Day);
    Visit();
    EXPECT_TRUE(Endless().ObjectCanOpen());
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 1);
    EXPECT_EQ(Endless().TimeForReset, DateTime(2026, 1, 19));
    // The package taken early counts for one week. A further week on, nothing is carried over and
    // the chain starts at 0.
    Skip(7 * Day);
    Visit();
    EXPECT_TRUE(Endless().ObjectCanOpen());
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 0);
}

// The flag is matched by case: "True" leaves IsEndlessAvailable false. The stored end is no number
// either, yet the button stays for the current week and is gone a week later.
TEST_F(EndlessTreasure, SwitchedOffItsButtonStaysUntilTheStoredWeekEnds) {
    Serve("IsEndlessAvailable", "True");
    Do("set LastDayOpenedEndlessTreasure text someday");
    Launch(27);
    Visit();
    EXPECT_TRUE(Endless().ObjectCanOpen());
    EXPECT_FALSE(Endless().IsEndlessAvailable);
    Skip(7 * Day);
    Visit();
    EXPECT_FALSE(Endless().ObjectCanOpen());
}

// Up to three gifts lie in plain places. With more, they go into chests of four and the remainder
// stays plain in front, as long as that takes no more than three places. Seven gifts would need 3
// + 1 = 4 places, so the remainder gets a chest of its own: 0 to 3 and 4 to 6.
TEST_F(EndlessTreasure, APackageLaysOutItsGiftsInPlacesAndChestsOfFour) {
    Launch(27);
    UseChain("f");
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::EndlessPopup());
    Do("run 1");
    auto& package = *ui::PopupReferenceHolderMap::EndlessPopup()->Content<EndlessTreasurePackage>();
    // Gifts, then the plain places and each chest's first and last gift.
    const struct {
        int gifts;
        int plain;
        std::vector<std::pair<int, int>> chests;
    } cases[] = {{0, 0, {}},
                 {3, 3, {}},
                 {4, 0, {{0, 3}}},
                 {5, 1, {{1, 4}}},
                 {6, 2, {{2, 5}}},
                 {7, 0, {{0, 3}, {4, 6}}},
                 {9, 1, {{1, 4}, {5, 8}}},
                 {10, 0, {{0, 3}, {4, 7}, {8, 9}}},
                 {12, 0, {{0, 3}, {4, 7}, {8, 11}}}};
    for (const auto& [gifts, plain, chests] : cases) {
        package.PackageContent.Rewards.assign(static_cast<std::size_t>(gifts), {economy::GiftType::Coin, 5});
        package.SetupRewardsAndChestsinPackage(package.PackageContent.Rewards, true);
        std::vector<std::pair<int, int>> laidOut;
        // The same package is laid out again for each row, so comparing the whole list also shows
        // that no chest is left from the row before.
        for (const ChestLimits& chest : package.ChestsLimits) laidOut.emplace_back(chest.from, chest.to);
        EXPECT_EQ(package.normalRewardsCount, plain) << gifts;
        EXPECT_EQ(laidOut, chests) << gifts;
    }
    package.PackageContent.Rewards.assign(7, {economy::GiftType::Coin, 5});
    package.SetupRewardsAndChestsinPackage(package.PackageContent.Rewards, true);
    // Seven gifts make two chests and no plain place, so there are 2 × 4 = 8 starting positions,
    // one more than there are gifts.
    EXPECT_EQ(package.GetRewardPositions(0).size(), 8) << "each chest is a start for four flights";
}

TEST_F(EndlessTreasure, ItIsSeenOnceInALifetimeOnlyOnceItHasOpened) {
    Launch(27);
    UseChain("fp");
    // Has the features and a popup stack like Visit's map, but not the holder that supplies the
    // map's popups, so there is nothing to open.
    Scenes::Register({"MapWithoutPopups", [](SceneObject& root) {
                          AddMapFeatures(root);
                          ui::AddPopupStack(root);
                      }});
    Scenes::LoadNow("MapWithoutPopups");
    Do("run 0.1");
    ui::SceneController::OnSceneLoaded.Raise();
    Watch(Endless().Object());
    Endless().ShowEndlessTreasurePopupOncePerLifetime();
    EXPECT_EQ(Reports(), "nothing");
    EXPECT_FALSE(EndlessTreasureManager::DisplayedEndlessPopupOnce()) << "a map without the popup leaves it due";

    Visit();
    Watch(Endless().Object());
    Endless().ShowEndlessTreasurePopupOncePerLifetime();
    // The mark is set as soon as the popup is open; it does not wait for the popup to close.
    EXPECT_TRUE(EndlessTreasureManager::DisplayedEndlessPopupOnce());
    EXPECT_EQ(TopPopup(), "EndlessPopup");
}

// UseChain gives packages without gifts, so no flight can end the claim. The index must still
// advance, the automatic update of the gift display must be back on, and a second tap must work.
TEST_F(EndlessTreasure, AClaimWithNothingToFlyStillMovesOnAndLeavesTheButtonsWorking) {
    Launch(27);
    UseChain("ff");
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::EndlessPopup());
    Do("run 1; until ready; tap ClaimPackage1; run 4");
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 1);
    EXPECT_TRUE(economy::GiftManager::Instance->AutoUpdateEnabled());
    Do("tap ClaimPackage1; run 4");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
    EXPECT_EQ(TopPopup(), "EndlessPopup");
}

TEST_F(EndlessTreasure, EveryRefusedPurchaseLeavesItsPackagesAndItsCloseWorking) {
    Launch(27);
    UseChain("pf");
    auto& chain = economy::GameEconomyInitializer::Instance->gameEconomy.endlessTreasureData;
    // Filled in before the popup opens, so that the paid package can be bought and has a gain to
    // measure.
    chain[0].PackageId = "whistle_7011_endless";
    chain[0].Rewards = {{economy::GiftType::Coin, 500}};
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::EndlessPopup());
    Do("run 1; until ready");
    // Collects the names of the enabled claim and close buttons. A button that is missing and one
    // that is disabled both drop out of the set, so one comparison covers both.
    const auto usable = [this] {
        std::set<std::string> enabled;
        for (const Json& button : Do("ui")["buttons"].Items()) {
            const std::string name = button["name"].AsString();
            if ((name.starts_with("ClaimPackage") || name == "Close") && button["enabled"].AsBool()) {
                enabled.insert(name);
            }
        }
        return enabled;
    };
    const std::set<std::string> all{"ClaimPackage1", "ClaimPackage2", "Close"};
    ASSERT_EQ(usable(), all);

    // Pairs of how the store behaves and what the player does in its dialog: two ways of backing
    // out while the store works, then a confirmed purchase that fails and one that is declined.
    const std::pair<const char*, const char*> ways[] = {
        {"ok", "tap Cancel"}, {"ok", "key Escape"}, {"fail", "tap Confirm"}, {"decline", "tap Confirm"}};
    for (const auto& [mode, answer] : ways) {
        Do(fmt::format("service store {}; tap ClaimPackage1; until button Confirm; {}", mode, answer));
        Do("until popup PurchaseFail; until ready; tap Continue; run 1; until ready");
        EXPECT_EQ(TopPopup(), "EndlessPopup") << mode << ", " << answer;
        EXPECT_EQ(usable(), all) << mode << ", " << answer;
    }
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 0);

    // Read after the four refusals, so the difference of 500 belongs to the one purchase that goes
    // through.
    const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
    Do("service store ok; tap ClaimPackage1; until button Confirm; tap Confirm; run 8; until ready 60");
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 1);
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins + 500);
    Do("tap Close; run 1; until ready");
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(EndlessTreasure, AClaimCoveredByAnotherPopupIsDoneAndLeavesTheButtonsWorking) {
    Launch(27);
    UseChain("ffff");
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::EndlessPopup());
    Do("run 1; until ready");
    // As its gifts fly, as it ticks, as the lock drops, and as the chain rises.
    for (const double covered : {0.3, 0.9, 1.9, 2.6}) {
        const int claimed = Endless().CurrentEndlessPackageId();
        Do(fmt::format("tap ClaimPackage1; run {}", covered));
        ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::Get(ui::PopupRole::Crown));
        Do("run 3");
        CloseTop();
        EXPECT_EQ(Endless().CurrentEndlessPackageId(), claimed + 1) << covered;
        EXPECT_TRUE(economy::GiftManager::Instance->AutoUpdateEnabled()) << covered;
        Do("until ready 5");
        EXPECT_TRUE(Try("tap ClaimPackage1")["ok"].AsBool()) << covered;
        Do("run 5; until ready");
        EXPECT_EQ(Endless().CurrentEndlessPackageId(), (claimed + 2) % 4) << covered;
    }
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(EndlessTreasure, TheShippedChainSlidesToItsEndAndLoopsBackToItsSecondLastPaidPackage) {
    Serve("ActivateFacebookEvents", "true");
    Launch(27);
    // Package 53 is the third last of 56, so three claims reach the end and loop. UseChain is not
    // used here, which leaves the game's own chain in place.
    Preferences::SetInt("CurrentEndlessPackageId", 53);
    Visit();
    const auto& chain = Endless().Data;
    ASSERT_EQ(chain.size(), 56);
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::EndlessPopup());
    Do("run 1; until ready");

    // The package on top after each claim, and how many stand below it up to the chain's end.
    const struct {
        int top;
        int shown;
    } claims[] = {{54, 2}, {55, 1}, {48, 3}};
    // The top package counts among those shown: 56 - 54 = 2 and 56 - 55 = 1. From 48 there are
    // eight left, but three are on screen.
    for (const auto& [top, shown] : claims) {
        const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
        const int claimed = Endless().CurrentEndlessPackageId();
        Do("tap ClaimPackage1; run 5; until ready");
        EXPECT_EQ(Endless().CurrentEndlessPackageId(), top) << "after " << claimed;
        EXPECT_EQ(EndlessTreasurePopup::GetRemainingPackages(), shown) << "after " << claimed;
        int buttons = 0;
        const Json ui = Do("ui");
        for (const Json& button : ui["buttons"].Items())
            buttons += button["name"].AsString().starts_with("ClaimPackage");
        EXPECT_EQ(buttons, shown) << "after " << claimed;
        // Only coins are added up, since a package may hold other gifts that do not change the
        // coin balance.
        int gained = 0;
        for (const economy::GiftClass& gift : chain[static_cast<std::size_t>(claimed)].Rewards) {
            if (gift.giftType == economy::GiftType::Coin) gained += gift.amount;
        }
        EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins + gained) << "after " << claimed;
    }

    // The lines below go through the store's dialog, which a free package would not open, and take
    // the package's first gift to be its coins.
    ASSERT_FALSE(chain[48].IsFree);
    const int coins = economy::GiftManager::Instance->ActualUserGifts().coin;
    Do("run 2; tap ClaimPackage1; until button Confirm; tap Confirm; run 8; until ready 60");
    EXPECT_EQ(Endless().CurrentEndlessPackageId(), 49);
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, coins + chain[48].Rewards.at(0).amount);
    EXPECT_TRUE(StaticPlayerPref::RemoveAdsActive()) << "a bought package ends the ads";
    EXPECT_EQ(CountEvents("social", "purchase"), 1);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(EndlessTreasure, TheOlderClaimScreenShowsItsChestAndClosesByTheBackKey) {
    Launch(27);
    UseChain("f");
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::EndlessClaimScreen());
    Do("run 1; until ready");
    const auto* screen = ui::PopupReferenceHolderMap::EndlessClaimScreen()->Content<EndlessClaimScreenReferences>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->ChestClaim->IsActive());
    EXPECT_TRUE(screen->ChestAnimator);
    EXPECT_EQ(screen->ClaimText->Text(), "Tap to claim");
    // Pointers in one braced list must share a type, so this loop can only take members of the
    // same type.
    for (const auto* parts : {&screen->Rewards, &screen->Amounts, &screen->Timed}) {
        EXPECT_EQ(parts->size(), EndlessClaimScreenReferences::Cells);
    }
    EXPECT_EQ(screen->RewardImg.size(), EndlessClaimScreenReferences::Cells);
    EXPECT_EQ(screen->RewardTxt.size(), EndlessClaimScreenReferences::Cells);
    EXPECT_EQ(screen->InfintySign.size(), EndlessClaimScreenReferences::Cells);

    Do("tap TapToClaim; run 1");
    EXPECT_EQ(TopPopup(), "EndlessClaimScreen") << "a tap does nothing: nothing fills it";
    Do("key Escape; run 1; until ready");
    EXPECT_EQ(TopPopup(), "");
}

/// The button of that name in the `ui` answer, as its centre and size in pixels from the top left.
std::optional<std::pair<Vec2, Vec2>> ButtonRect(const Json& ui, std::string_view name) {
    for (const Json& button : ui["buttons"].Items()) {
        if (button["name"].AsString() != name) continue;
        const Json rect = button["rect"];
        const Vec2 at{rect[0].AsFloat(), rect[1].AsFloat()}, size{rect[2].AsFloat(), rect[3].AsFloat()};
        // The rect holds left, top, width and height. One of 100, 200, 40, 60 gives the centre
        // 120, 230 and the size 40, 60.
        return std::pair{at + size / 2.0f, size};
    }
    return std::nullopt;
}

TEST_F(EndlessTreasure, AChestShowsWhatItHoldsBesideItselfAndInsideItsCard) {
    Launch(27);
    UseChain("f");
    auto& chain = Endless().Data;
    // Two chests: four gifts and three.
    chain[0].Rewards = {{economy::GiftType::Coin, 10},
                        {economy::GiftType::Coin, 20},
                        {economy::GiftType::GamePlayBooster_Fireball, 1},
                        {economy::GiftType::GamePlayBooster_ColorBall, 1},
                        {economy::GiftType::UnlimitedLife, 60},
                        {economy::GiftType::UnlimitedLife, 45},
                        {economy::GiftType::Coin, 30}};
    // Gives the economy the same chain as the manager's Data, so the two agree on the gifts when
    // the popup opens.
    economy::GameEconomyInitializer::Instance->gameEconomy.endlessTreasureData = chain;
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::EndlessPopup());
    Do("run 1; until ready");
    const Json closed = Do("ui");
    // The close button stands for the open popover. It must be absent now, or finding it after the
    // tap would prove nothing.
    ASSERT_FALSE(ButtonRect(closed, "CloseChestInfo"));
    // The card is as wide as the dialog's content: 840 of 1080 at the middle of the screen.
    const float cardRight = (540 + 840 / 2.0f) / 2;

    for (const char* chestName : {"Chest1", "Chest2"}) {
        Do(fmt::format("tap {}; run 0.5", chestName));
        const Json ui = Do("ui");
        const auto chest = ButtonRect(ui, chestName);
        const auto popover = ButtonRect(ui, "CloseChestInfo");
        ASSERT_TRUE(chest && popover) << chestName;
        // Pixels count down from the top, so the smaller y is the higher one.
        EXPECT_LT(popover->first.y, chest->first.y) << chestName << ": above the chest";
        EXPECT_GT(popover->first.x, chest->first.x - 1) << chestName << ": to its right, unless the card ends";
        // Centre plus half the width is the popover's right edge. On a screen 540 wide, half the
        // design width, the card ends at (540 + 420) / 2 = 480; one pixel is left for rounding.
        EXPECT_LE(popover->first.x + popover->second.x / 2, cardRight + 1) << chestName << ": inside the card";
        Do("tap CloseChestInfo; run 0.5");
        EXPECT_FALSE(ButtonRect(Do("ui"), "CloseChestInfo")) << chestName;
    }
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

// The first two screens have heights of 1.78 and 1.33 times their width and keep the scale at 1;
// at about 2.06 and 2.33 it grows to 1.02 and 1.04.
TEST_F(EndlessTreasure, ItsContentGrowsOnATallScreenAndKeepsItsSizeOnOthers) {
    Launch(27);
    UseChain("fp");
    const struct {
        Vec2i screen;
        float scale;
    } cases[] = {{{540, 960}, 1}, {{768, 1024}, 1}, {{540, 1110}, 1.02f}, {{450, 1050}, 1.04f}};
    for (const auto& [screen, scale] : cases) {
        // Set before the popup opens, and the popup is closed at the end of the round, so each row
        // measures one opened on its own screen.
        Screen::SetSize(screen);
        ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::EndlessPopup());
        Do("run 1; until ready");
        const auto* popup = ui::PopupReferenceHolderMap::EndlessPopup()->Content<EndlessTreasurePopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_FLOAT_EQ(popup->contentPanel->LocalScale().x, scale) << screen.x << "x" << screen.y;
        Do("key Escape; run 1; until ready");
    }
    // The size is set on Screen itself, not on the fixture, so it is put back for whatever runs
    // next.
    Screen::SetSize({540, 960});
}

}  // namespace
}  // namespace glimmer::features
