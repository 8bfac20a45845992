/*
 * Covers the value types that carry gifts: lists, collections, shop products and campaigns, and
 * the store that holds counts and the end times of unlimited periods. Lists keep units apart,
 * collections turn hours into minutes and give a fixed order, and the store applies limits as
 * amounts are added or removed. The remaining tests check the icons and texts shown for a gift and
 * a slot that is either locked or open.
 */
#include "economy/config/products.h"
#include "economy/gifts/gift_look.h"
#include "economy/legacy/unlockable_gift.h"
#include "economy/wallet/gifts_stored.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/text/localization.h"
#include "tests/support/runtime_test.h"

namespace glimmer::economy {
namespace {

using enum GiftType;
using enum UnlimitedTimeType;

class GiftsTest : public RuntimeTest {
protected:
    // Taken once, and compared for exact equality with end times the store works out later, so
    // these tests must not advance the clock in between.
    const DateTime now = DateTime::UtcNow();
    GiftsStored store{DefaultDateTimeNowProvider::Instance()};
};

TEST_F(GiftsTest, AListMergesByKindAndUnit) {
    GiftClassList list;
    list.Add({UnlimitedLife, 1, hours});
    list.Add({UnlimitedLife, 30, minutes});
    list.Add({UnlimitedLife, 30, minutes});
    // Entries merge only if kind and unit both match: the two 30-minute gifts become 60 minutes,
    // while the 1 hour stays separate although it is just as long.
    EXPECT_EQ(list.giftClasses, (std::vector<GiftClass>{{UnlimitedLife, 1, hours}, {UnlimitedLife, 60, minutes}}));
}

TEST_F(GiftsTest, ACollectionListsWhatItHoldsInClaimOrder) {
    GiftCollection gifts(GiftClassList{{{SingleLife, 1}, {MenuPlayBooster_AimBoost, 2}, {Coin, -5}}});
    gifts = gifts + GiftCollection(GiftClassList{{{UnlimitedLife, 2, hours}, {MenuPlayBooster_AimBoost, 1}}});
    // A kind the collection has no place for throws, and the entries below show that the attempt
    // left nothing behind.
    EXPECT_THROW(gifts.Add(PlayOn_ExtraMove1, 1), std::out_of_range);

    // The order is that of claiming, not of adding. The 2 hours appear as 120 minutes, the
    // boosters add up to 2 + 1 = 3, and the negative coins are kept as they are.
    EXPECT_EQ(gifts.Entries(), (std::vector<GiftAmount>{
                                   {UnlimitedLife, 120}, {Coin, -5}, {MenuPlayBooster_AimBoost, 3}, {SingleLife, 1}}));
    // Going to a list and back must lose nothing, the negative count included.
    EXPECT_EQ(GiftCollection(gifts.ToGiftClassList()), gifts);
    EXPECT_EQ(gifts.ToString(), "( AimBoost=3 Coin=-5 SingleLife=1 UnlimitedLife=02:00:00 )");
}

TEST_F(GiftsTest, FiveBallsOfAProductAreShownButNotGranted) {
    const InApp product{.fiveBalls = 2};
    // The product counts its five balls as a gift, yet the collection made from it is empty, so
    // showing and granting differ here on purpose of the check.
    EXPECT_TRUE(product.HasSingleGift());
    EXPECT_TRUE(GiftCollection(product).IsEmpty());
}

TEST_F(GiftsTest, ACampaignGrantsTheFirstGiftOfEachKindInMinutes) {
    // Coins are listed twice: the 10 is granted, and the 99 after it is neither added nor used
    // instead.
    const Campaign campaign{.removeAds = true, .campaingGifts = {{Coin, 10}, {Coin, 99}, {UnlimitedLife, 2, hours}}};
    const InApp product = campaign.GetGiftValuesAssInApp();
    EXPECT_TRUE(product.removeAds);
    EXPECT_EQ(GiftCollection(product).Entries(), (std::vector<GiftAmount>{{UnlimitedLife, 2}, {Coin, 10}}));
}

TEST_F(GiftsTest, EveryKindHasAnIconAndAnAmountText) {
    Localization::SetCurrentLanguage("English");
    for (const GiftType type : GiftTypeExtension::GiftTypes) EXPECT_TRUE(Art::Exists(GiftIcon(type).Name()));
    EXPECT_EQ(GiftAmountText(Coin, 120), "120");
    // Whole hours switch the unit: 90 minutes stay minutes, while 60 become 1h.
    EXPECT_EQ(GiftAmountText(UnlimitedLife, 90), "90min");
    EXPECT_EQ(GiftAmountText(UnlimitedLife, 60), "1h");
    EXPECT_EQ(GiftAmountText({UnlimitedLife, 3, hours}), "3h");
    EXPECT_EQ(GiftDurationText(30, true), "30m");
}

TEST_F(GiftsTest, UnlimitedTimeExtendsARunningPeriodAndOtherwiseStartsNow) {
    // A period that ended 10 minutes ago starts afresh and ends 30 minutes from now; one with 10
    // minutes left is extended to 40.
    for (const auto [endsIn, expected] : {std::pair{-10, 30}, std::pair{10, 40}}) {
        store.Set(UnlimitedLife, now.AddMinutes(endsIn));
        store.Add(UnlimitedLife, 30);
        EXPECT_EQ(store.UnlimitedLife(), now.AddMinutes(expected));
    }
}

TEST_F(GiftsTest, AStoreKeepsItsLimits) {
    store.Add(Unlimited_MenuplayBooster_AimBoost, 48, hours);
    store.Add(UnlimitedLife, 48, hours);
    // The same 48 hours are cut to 24 for the booster but kept whole for lives.
    EXPECT_EQ(store.UnlimitedMenuPlayBoosterAimBoost(), now.AddHours(24));
    EXPECT_EQ(store.UnlimitedLife(), now.AddHours(48));

    // A time before the Unix epoch is raised to the epoch itself.
    store.Set(UnlimitedLife, DateTime(1960, 1, 1));
    EXPECT_EQ(store.UnlimitedLife(), DateTime::UnixEpoch());

    // Extra moves are held one at a time, so adding 5 leaves 1, and removing 3 from that stops at
    // 0.
    store.Add(PlayOn_ExtraMove3, 5);
    EXPECT_EQ(store.PlayOnMove3(), 1);
    store.Remove(PlayOn_ExtraMove3, 3);
    EXPECT_EQ(store.PlayOnMove3(), 0);

    store.SetRemoveAds(true);
    // The source has no advert removal, yet the copy must not take away what the player already
    // has.
    store.CopyFrom(GiftsStored(store.DateTimeNowProvider()));
    EXPECT_TRUE(store.RemoveAds());
}

TEST_F(GiftsTest, AStoreRefusesTheWrongFormAndNamesTheFirstNegativeCount) {
    EXPECT_THROW(store.Set(UnlimitedLife, 5), GiftsStored::CannotSetUnlimitedException);
    EXPECT_THROW(store.Set(Coin, now), GiftsStored::CannotSetGiftException);
    EXPECT_THROW(store.Set(static_cast<GiftType>(12), now), std::out_of_range);

    // Both counts are negative, but the message names the coins alone, because checking ends at
    // the first bad one.
    store.coin = -5;
    store.singleLife = -1;
    try {
        store.Validate();
        FAIL();
    } catch (const GiftsStored::InvalidGiftStateException& error) {
        EXPECT_STREQ(error.what(), "Invalid gift (Coin=-5)");
    }
}

TEST_F(GiftsTest, CountsMoveBetweenTwoStores) {
    GiftsStored from = store, to = store;
    from.coin = 100;
    to.coin = 200;
    // The fraction is dropped and t is held between 0 and 1: 0.333 gives 133 between 100 and 200,
    // 1.7 stops at 200 and -1 at 100.
    for (const auto [t, expected] : {std::pair{0.333f, 133}, std::pair{1.7f, 200}, std::pair{-1.0f, 100}}) {
        store.Lerp(from, to, t);
        EXPECT_EQ(store.coin, expected);
    }
}

TEST_F(GiftsTest, ASlotShowsEitherItsGiftOrItsLock) {
    auto& slot = Spawn<UnlockableGift>();
    slot.giftObject = slot.Object().AddChild("Gift");
    slot.lockObject = slot.Object().AddChild("Lock");
    // Locked comes first, so the second pass also proves that a slot changes over from its lock to
    // its gift.
    for (const bool unlocked : {false, true}) {
        slot.UnlockIf([unlocked] { return unlocked; });
        EXPECT_EQ(slot.giftObject->IsActiveSelf(), unlocked);
        EXPECT_NE(slot.lockObject->IsActiveSelf(), unlocked);
    }
}

}  // namespace
}  // namespace glimmer::economy
