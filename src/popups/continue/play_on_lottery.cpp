/*
 * Draws the prize wheel, turns it to a slice chosen beforehand, and hands over what that slice
 * holds. OnStart launches SpinLottery, which credits the reward and passes control to GiveCoins or
 * GiveMovesAndBoosters. Both count the spin before they close popups, because that count decides
 * the next spin's price and odds. Layout and SpinLottery share the slice index: it picks the gift,
 * the angle and the object in `slices`. Automatic counter updates are off from just before the
 * credit until the prize has flown in or been used.
 */
#include "popups/continue/play_on_lottery.h"

#include "claim/flights/claim_manager.h"
#include "economy/gifts/gift_look.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/audio/audio_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "platform/animation/tween.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "popups/continue/play_on.h"
#include "popups/continue/rewarded_lottery_manager.h"
#include "services/analytics/event_analytics_manager.h"
#include "shooting/boosters/booster_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using claim::ClaimManager;
using economy::GiftManager;
using economy::GiftType;
using services::EventAnalyticsManager;
using Lottery = RewardedLotteryManager;

// With 8 slices a step is 45 degrees. The division drops any remainder, so a slice count that
// doesn't divide 360 would leave a gap in the circle.
constexpr int SliceDegrees = 360 / Lottery::SliceCount, SpinCount = 5;
constexpr float SpinSeconds = 4, PrizeRadius = 262, WinnerScale = 1.3f, WinnerSeconds = 0.3f;
constexpr double AfterCoinsSeconds = 0.7, AfterPrizeSeconds = 1;

// An exception and a refused commit both come back as false, so SpinLottery has a single failure
// path.
bool Credit(const economy::GiftClassList& reward) {
    try {
        GiftManager::Transaction transaction;
        transaction.Gifts().Add(reward);
        return transaction.Commit();
    } catch (const std::exception& error) {
        Log::Error("Exception during gift transaction: {0}", error.what());
        return false;
    }
}

// The number of moves follows from the type, not from the gift's amount. A type without a case
// here, such as coins, changes nothing in the level.
void Apply(GiftType prize) {
    using enum GiftType;
    auto& boosters = *shooting::BoosterManager::Instance;
    auto& play = *gameplay::GameplayDataManager::Instance;
    switch (prize) {
        case GamePlayBooster_ColorBall: boosters.LockCatapultAndGiveBooster(economy::BoostType::ColorBallBoost); break;
        case GamePlayBooster_Fireball: boosters.LockCatapultAndGiveBooster(economy::BoostType::FireBallBoost); break;
        case GamePlayBooster_ExtraFiveBalls: play.AddMoves(5); break;
        case PlayOn_ExtraMove1: play.AddMoves(1); break;
        case PlayOn_ExtraMove3: play.AddMoves(3); break;
        default: break;
    }
}

}  // namespace

Widget PlayOnLottery::Layout() {
    Widgets prizes;
    // SpinLottery finds the winner as slices[index], so the slices have to be made in index order.
    for (int index = 0; index < Lottery::SliceCount; ++index) prizes.push_back(Slice(index));
    const Widget wheel = Box({
                                 Icon("rewards/wheel_stand").At(Anchor::Center, {0, -480}),
                                 Icon("rewards/lottery_face").At(Anchor::Center).With(prizes).Bind(&lotteryGroup),
                                 Icon("rewards/lottery_rim").At(Anchor::Center),
                                 Icon("rewards/wheel_lights").At(Anchor::Center),
                                 Icon("rewards/wheel_hub").At(Anchor::Center),
                                 Icon("rewards/wheel_pointer").At(Anchor::Center, {0, 420}),
                             })
                             .Size(890, 1020);
    // Read before this spin is counted, so it speaks of the spin under way: after four counted
    // spins it is 0, and the big prize is promised now.
    const int left = Lottery::SpinsBeforeBigPrize();
    const Caption promise = left > 0 ? Caption(Phrase("{0} times left to guarantee 5 moves and fireball"), left)
                                     : Caption(Phrase("In this spin you will get +5 moves and fireball"));
    return Column({Ribbon(Phrase("LUCKY SPIN")), wheel, Gap(90), Text(promise, Theme::Light).Size(860, 140)});
}

Widget PlayOnLottery::Slice(int index) {
    const auto& gifts = Lottery::Instance->RewardData.Gifts[index].giftClasses;
    Widgets parts{Icon(economy::GiftIcon(gifts[0].giftType), 136).At(Anchor::Center, {0, 14})};
    if (gifts.size() > 1) parts.push_back(Icon(economy::GiftIcon(gifts[1].giftType), 88).At(Anchor::Center, {0, -88}));
    if (gifts[0].giftType == GiftType::Coin) {
        parts.push_back(Text(gifts[0].amount, Theme::Number).At(Anchor::Center, {0, -78}));
    }
    // Slice 3 is placed and turned by -135 degrees. Turning the whole face by +135 brings it to
    // where slice 0 was drawn, in line with the pointer.
    const auto degrees = static_cast<float>(-index * SliceDegrees);
    return Box(parts).At(Anchor::Center, Rotated({0, PrizeRadius}, degrees)).Rotate(degrees).Bind(&slices);
}

void PlayOnLottery::OnStart() {
    StartRoutine(SpinLottery());
}

Routine PlayOnLottery::SpinLottery() {
    const int index = Lottery::Instance->ChooseSlice();
    // A copy, because the routine sleeps through the spin and a late remote config can replace
    // RewardData meanwhile.
    const economy::GiftClassList reward = Lottery::Instance->RewardData.Gifts[index];
    Log::Info("Reward Angle :{}", index * SliceDegrees);
    AudioManager::PlaySound(GameAudioNames::DailyRewardSpin);
    // Full turns plus the slice's own offset: index 3 gives 1800 + 135 = 1935 degrees.
    const auto degrees = static_cast<float>(SpinCount * 360 + index * SliceDegrees);
    co_await Tween::LocalRotate(*lotteryGroup, degrees, SpinSeconds, RotateMode::Full).SetEase(Ease::InOutCubic);
    Tween::Scale(*slices[index], WinnerScale, WinnerSeconds).SetEase(Ease::OutBack);

    // Must come before the credit, or the counters could show the prize before it has been handed
    // over on screen.
    GiftManager::Instance->SetAutoUpdateEnabled(false);
    if (!Credit(reward)) {
        Log::Error("PlayOnLottery | Transaction failed.");
        play_on::UnfreezeCounters();
        Close();
    } else if (reward.giftClasses[0].giftType == GiftType::Coin) {
        co_await GiveCoins(reward.giftClasses[0].amount, slices[index]->Position());
    } else {
        co_await GiveMovesAndBoosters(reward);
    }
}

Routine PlayOnLottery::GiveCoins(int amount, Vec2 from) {
    EventAnalyticsManager::EarnVirtualCurrencyEvent("RewardedLottery", "Coin", amount);
    // The event is static and shared by all flights, so the subscription lasts just as long as
    // this one.
    ClaimManager::OnInOutInterpolation.Subscribe(this, &PlayOnLottery::InOutOnTargetHandler);
    co_await ClaimManager::Instance->PlayAnimation(claim::InOutName::StarPopup, from, amount);
    ClaimManager::OnInOutInterpolation.Unsubscribe(this);
    play_on::UnfreezeCounters();
    co_await WaitFor::Seconds(AfterCoinsSeconds);
    Lottery::Instance->CountSpin();
    Close();
}

void PlayOnLottery::InOutOnTargetHandler(claim::InOutName name, float t) {
    // Flights that carry no gift type have no counter to move.
    const auto type = ClaimManager::TryGetGiftTypeByInOutName(name);
    if (!type) return;
    GiftManager::Instance->InterpolateGifts(*type, t);
    GiftManager::Instance->CallDisplayValuesUpdated();
}

Routine PlayOnLottery::GiveMovesAndBoosters(economy::GiftClassList reward) {
    for (const economy::GiftClass& gift : reward.giftClasses) {
        // The prize is used in this level, not kept.
        GiftManager::Instance->RemoveGiftData(gift);
        const std::string name(EnumName(economy::GiftEnumConverter::ConvertToRewardedGiftType(gift.giftType)));
        EventAnalyticsManager::EarnVirtualCurrencyEvent(
            "RewardedLottery", "", 0,
            {{"LotteryRewardName", name}, {"LotteryRewardValue", std::to_string(gift.amount)}});
        Apply(gift.giftType);
    }
    play_on::UnfreezeCounters();
    co_await WaitFor::Seconds(AfterPrizeSeconds);
    Lottery::Instance->CountSpin();
    // A lucky continue doesn't raise the next one's price.
    --gameplay::GameplayDataManager::Instance->PlayOnFailCount;
    // Play resumes, so the popups under the wheel go too. GiveCoins closes just the wheel.
    PopupManager::Instance->CloseAllPopups();
    play_on::Resume();
}

}  // namespace glimmer::popups
