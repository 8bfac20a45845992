/*
 * Buys packages through the purchase tester's popup on the map and checks its verdict against what
 * the player's stored preferences received. Each test launches the game, visits the map and opens
 * the popup, in that order, then chooses, buys, claims and taps CheckPurchase. The verdict is read
 * from the tester's text, while the tests read or alter the same preferences to create a match or
 * a mismatch.
 */
#include "qa/testers/purchase_tester.h"

#include "economy/config/game_economy_initializer.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/label.h"
#include "tests/features/feature_test.h"

namespace glimmer::qa {
namespace {

using economy::GiftType;

class PurchaseTester : public features::FeatureTest {
protected:
    // The returned reference is to the open popup's content, so the tests keep the popup open
    // while they use it.
    IAPTest& Open() {
        const ui::Popup* popup = ui::FindPopup(ui::PopupRole::IAPTest, ui::In::Map);
        ui::PopupManager::Instance->OpenPopup(popup);
        Do("run 1; until ready");
        return *popup->Content<IAPTest>();
    }
    /// Scrolls the open list down until the package shows.
    void Choose(std::string_view package) {
        Do("tap Packages; run 0.5");
        const Json ui = Do("ui");
        for (const Json& button : ui["buttons"].Items()) {
            // The first option is enough to put the pointer over the list, which the wheel needs.
            // Its centre is the corner plus half the size: a rect of 100, 300, 200, 40 gives 200,
            // 320.
            if (button["name"].AsString() != "Option") continue;
            const Json rect = button["rect"];
            Do(fmt::format("move {} {}", rect[0].AsInt() + rect[2].AsInt() / 2, rect[1].AsInt() + rect[3].AsInt() / 2));
            break;
        }
        // The tap is tried before each scroll, so a package already in view is chosen without
        // moving the list. The search ends after 12 tries.
        for (int turn = 0; turn < 12 && !Try(fmt::format("tap {}", package))["ok"].AsBool(); ++turn) {
            Do("wheel -2; run 0.3");
        }
        Do("run 0.5");
    }
    void BuyAndClaim() {
        // Each button is awaited before its tap, and the last run gives the claim time to finish
        // before any stored amount is read.
        Do("tap BuyPackage; until button Confirm; tap Confirm; until button Claim; until ready; tap Claim; run 8");
    }
    static int Stored(PlayerPrefsEnums member) { return PlayerPrefsManager::GetPrefValue<int>(member, 0); }
};

TEST_F(PurchaseTester, ABoughtPackageChecksOutAndAMissingHourDoesNot) {
    // Set before launch as a known start: 200 plus the package's 400 coins makes the 600 expected
    // after the claim.
    Do("set Gems int 200");
    Launch(40);
    Visit();
    IAPTest& tester = Open();
    EXPECT_EQ(tester.packageName, "BannerSmall");
    EXPECT_EQ(tester.dropdown->Options().size(), 27U) << "fifteen store packages and twelve campaigns";
    EXPECT_NE(tester.content->Text().find("Package Content:\nCoin Count: 400\nUnlimitedLife Count: 60\n"),
              std::string::npos);

    BuyAndClaim();
    EXPECT_EQ(tester.packageName, "whistle_208_small");
    EXPECT_EQ(Stored(PlayerPrefsEnums::Gems), 600);
    Do("tap CheckPurchase; run 0.2");
    EXPECT_EQ(tester.content->Text(), IAPTest::Correct);
    EXPECT_EQ(tester.infoText, IAPTest::Correct);

    // A second buy without a new choice finds a product id where a name should be.
    Do("log; tap BuyPackage; run 1");
    EXPECT_EQ(Logged("no package is named whistle_208_small"), 1);
    // The one popup left is the tester itself.
    EXPECT_EQ(State()["popups"].Size(), 1) << "no purchase began";

    // Choosing clears the verdict.
    Choose("NormalSmall");
    EXPECT_EQ(tester.infoText, "");
    EXPECT_NE(tester.content->Text().find("Coin Count: 250\n"), std::string::npos);

    // The same life again, an hour short: only the whole minutes of the whole gap see it.
    Choose("BannerSmall");
    BuyAndClaim();
    const auto end = PlayerPrefsManager::GetPrefValue<std::string>(PlayerPrefsEnums::UnlimitedTimeEndDate);
    // The end date is stored as text in seconds, so 3600 takes off the 60 minutes this package
    // grants. It has to happen after the claim and before the check.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::UnlimitedTimeEndDate, std::to_string(std::stoll(end) - 3600));
    Do("tap CheckPurchase; run 0.2");
    EXPECT_EQ(tester.content->Text(), IAPTest::Wrong);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(PurchaseTester, ACampaignExpectsItsOwnGiftsAndTheFiveBallsTheEconomyDoesNotCredit) {
    Launch(40);
    // This refers to the live economy, so the assignment below replaces the campaigns in use. It
    // comes after Launch, which the instance needs, and before the popup opens and lists them.
    auto& campaigns = economy::GameEconomyInitializer::Instance->gameEconomy.campaigns;
    campaigns = {{true,
                  economy::CampaignTypes::Small_A,
                  20,
                  50,
                  false,
                  {{GiftType::Coin, 300}, {GiftType::GamePlayBooster_ExtraFiveBalls, 2}}},
                 {true, economy::CampaignTypes::Small_B, 20, 50, false, {{GiftType::Coin, 100}}}};
    Visit();
    IAPTest& tester = Open();

    Choose("Small_A");
    // The tester writes the gift's type straight against the words "Booster Count", so Coin reads
    // as "CoinBooster Count: 300".
    EXPECT_NE(tester.content->Text().find("Remove Ads: False\nBooster Type: CoinBooster Count: 300\n"
                                          "Booster Type: GamePlayBooster_ExtraFiveBallsBooster Count: 2\n"),
              std::string::npos);
    // Read before buying, so the comparison holds whatever number the player starts with.
    const int fiveBalls = Stored(PlayerPrefsEnums::FiveBallsBoost);
    BuyAndClaim();
    Do("tap CheckPurchase; run 0.2");
    EXPECT_EQ(Stored(PlayerPrefsEnums::FiveBallsBoost), fiveBalls) << "the economy grants no five-balls on purchase";
    // The campaign promises 2 five-balls and the stored count rises by 0, which is enough to fail
    // the whole check even though coins are also among its gifts.
    EXPECT_EQ(tester.content->Text(), IAPTest::Wrong) << "and the tester says so";

    // The next campaign's check expects none of the first one's five-balls.
    Choose("Small_B");
    BuyAndClaim();
    Do("tap CheckPurchase; run 0.2");
    EXPECT_EQ(tester.content->Text(), IAPTest::Correct);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(PurchaseTester, RemoveAdsAlreadyOnPassesWhateverThePackageSays) {
    Launch(40);
    // Turned on before the purchase, so the check meets a player whose ads were already removed by
    // something other than this package, and must still pass.
    StaticPlayerPref::SetRemoveAdsActive(true);
    Visit();
    IAPTest& tester = Open();
    Choose("NormalSmall");
    BuyAndClaim();
    Do("tap CheckPurchase; run 0.2");
    EXPECT_EQ(tester.content->Text(), IAPTest::Correct);
}

}  // namespace
}  // namespace glimmer::qa
