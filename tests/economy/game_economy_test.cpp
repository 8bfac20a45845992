/*
 * Checks the economy data shipped with the game, and the gate a remote copy must pass to replace
 * it. The first tests read the shipped resource directly and need no running economy; the last one
 * launches it, serves damaged copies and then a sound one, and watches a price to see which was
 * taken.
 */
#include "economy/config/game_economy_initializer.h"
#include "foundation/data/versioned_data.h"
#include "tests/economy/economy_test.h"

namespace glimmer::economy {
namespace {

class GameEconomyTest : public EconomyTest {
protected:
    VersionedData<GameEconomy> shipped = VersionedData<GameEconomy>::LoadFromResources("gameEconomy").value();
    // Refers into shipped, so shipped has to be declared first and must outlive it.
    const GameEconomy& economy = shipped.data;

    void Serve(std::string text) {
        // The text is captured by value because the hook is static and still holds the lambda
        // after this call returns. It answers any key with the same text.
        VersionedCopies::RemoteValue = [text](const std::string&) { return text; };
        GameEconomyInitializer::Instance->TakeRemoteIfNewer();
    }
};

TEST_F(GameEconomyTest, EveryShippedGiftCanBeShownAndFlown) {
    // The trace name tells which list a failing gift belongs to, as the same checks run for all of
    // them.
    const auto check = [](const char* name, const std::vector<GiftClass>& gifts) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(gifts.empty());
        for (const GiftClass& gift : gifts) {
            EXPECT_GT(gift.amount, 0);
            EXPECT_EQ(gift.unlimitedLifeType, UnlimitedTimeType::minutes);
            EXPECT_NE(gift.giftType, GiftType::GamePlayBooster_ExtraFiveBalls);
            // Relies on the order of the enum: kinds from SingleLife upwards are ruled out by one
            // comparison, so inserting or moving a kind changes what this accepts.
            EXPECT_LT(gift.giftType, GiftType::SingleLife) << "single lives and extra moves have no cell or flight";
        }
    };
    check("update", economy.updateGifts);
    check("wheel", economy.luckyWheelGifts);
    for (const auto& set : economy.chestGifts) check("chest", set.giftClasses);
    for (const auto& set : economy.welcomeBackGifts) check("welcome back", set.giftClasses);
    for (const auto& set : economy.rewardGameGifts) check("reward map", set.giftClasses);
    for (const auto& bank : economy.piggyGifts) check("piggy bank", bank.Rewards);
    for (const auto& package : economy.endlessTreasureData) check("endless treasure", package.Rewards);
    for (const auto& campaign : economy.campaigns) check("campaign", campaign.campaingGifts);
    for (const auto& stage : economy.battlePassStagesData) {
        check("free pass", stage.freeBattlePass);
        check("paid pass", stage.paidBattlePass);
    }
}

TEST_F(GameEconomyTest, NoShippedProductIsGrantedTwiceOrPromisesWhatItDoesNotGrant) {
    for (const InApp& product : economy.inAppList) {
        SCOPED_TRACE(product.productId);
        for (const char* feature : {"_piggy", "_endless", "_battlepass", "whistle_3"}) {
            EXPECT_EQ(product.productId.find(feature), std::string::npos);
        }
        EXPECT_EQ(product.fiveBalls, 0);
        // A product without gifts is acceptable only if it removes adverts; otherwise the buyer
        // would get nothing.
        EXPECT_TRUE(product.removeAds || !product.HasNoGifts());
    }
    // Free and priced entries are told apart in two ways that must agree: a free one has no
    // package id, and a paid one has one.
    for (const auto& bank : economy.piggyGifts) EXPECT_EQ(bank.IsFree, bank.PackageId.empty());
    for (const auto& package : economy.endlessTreasureData) EXPECT_EQ(package.IsFree, package.PackageId.empty());
    // Blank closes the list of campaign types, so its value is the number of campaigns expected.
    EXPECT_EQ(economy.Campaigns().size(), static_cast<size_t>(CampaignTypes::Blank));
    EXPECT_TRUE(DateTime::TryParseExact(economy.campaignDate, "dd/MM/yyyy"));
}

TEST_F(GameEconomyTest, ABrokenRemoteEconomyIsLoggedAndNotTaken) {
    Launch();
    // Each entry breaks one rule: no products, a missing wheel prize, too few welcome-back sets, a
    // repeated product, a repeated campaign.
    const std::function<void(GameEconomy&)> damages[] = {
        [](GameEconomy& data) { data.inAppList.clear(); },
        [](GameEconomy& data) { data.luckyWheelGifts.pop_back(); },
        [](GameEconomy& data) { data.welcomeBackGifts.resize(4); },
        [](GameEconomy& data) { data.inAppList.push_back(data.inAppList[0]); },
        [](GameEconomy& data) { data.campaigns.push_back(data.campaigns[0]); },
    };
    VersionedData<GameEconomy> newer{economy, shipped.version + 1};
    // The price of 1 marks the newer copy. Had a damaged one slipped through, the price check
    // below would show it.
    newer.data.LifeFillCost = 1;
    for (const auto& damage : damages) {
        auto broken = newer;
        damage(broken.data);
        Serve(ToJson(broken));
    }
    // A high version with no data behind it is the sixth refusal, after the five damaged copies.
    Serve(R"({"version": 99})");
    EXPECT_EQ(Logged("the remote value is unreadable"), 6);
    EXPECT_EQ(GameEconomyInitializer::Current().LifeFillCost, economy.LifeFillCost);

    // The undamaged copy passes, which proves that the refusals came from the damage and not from
    // the version or the price.
    Serve(ToJson(newer));
    EXPECT_EQ(GameEconomyInitializer::Current().LifeFillCost, 1);
}

}  // namespace
}  // namespace glimmer::economy
