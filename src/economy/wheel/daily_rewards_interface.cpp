#include "economy/wheel/daily_rewards_interface.h"

#include "ads/ads_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/gifts/claim_links.h"
#include "economy/wheel/daily_rewards.h"
#include "economy/wheel/prize_wheel.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/notifications/notification_local.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "services/test_log/logging_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::economy {

using namespace ui;
using enum DailyRewardState;
using services::AppsFlyerObjectScript;
using services::EventAnalyticsManager;
using services::LoggingManager;
using store::AdsManager;

Widget DailyRewardsInterface::Layout() {
    gifts = GameEconomyInitializer::Current().luckyWheelGifts;
    const auto close = [this] { Close(); };
    // clang-format off
    return Column({
        Ribbon(Phrase("LUCKY WHEEL")).With({ui::CloseButton().At(Anchor::Right, {50, 30}).Bind(&CloseButton)}),
        PrizeWheel::Layout(gifts).Bind(&wheel),
        Column({
            MainButton(Phrase("SPIN")).Named("Spin").Add<Pulse>().Bind(&FreeTurnButton).OnClick(this, [this] { TurnWheelForFree(); }),
            AdButton(Phrase("SPIN AGAIN")).Bind(&AdsTurnButton).OnClick(this, [this] { TurnWheelForAds(false); }),
            Tappable(Text(Phrase("No, thanks"), Theme::Light).MinHeight(Theme::MinTapSize)).Named("NoThanks")
                .Bind(&NoThanksButton).OnClick(this, close),
            Text(Phrase("Come back tomorrow for another spin!"), Theme::Light).Size(900, 110).Bind(&TomorrowCome),
            SecondButton(Phrase("CONTINUE")).Named("Continue").Bind(&ContinueButton).OnClick(this, close),
        }, 10).Height(290),
    }, 10);
    // clang-format on
}

void DailyRewardsInterface::OnCreate() {
    wheel->Stopped.Subscribe(this, &DailyRewardsInterface::AwardOpen);
}

void DailyRewardsInterface::OnEnable() {
    PopupEnums::OnEnable();
    if (stage != Stage::Idle) return;
    DailyRewards::instance().CheckDailyReward(false);
    DailyRewards::instance().CheckSameDayDailyReward();
    UpdateUI();
}

void DailyRewardsInterface::HideChoices() {
    for (const auto& choice : {FreeTurnButton, AdsTurnButton, NoThanksButton, TomorrowCome, ContinueButton}) {
        choice->SetActive(false);
    }
}

void DailyRewardsInterface::UpdateUI() {
    DailyRewards& rules = DailyRewards::instance();
    const DailyRewardState state = rules.DailyRewardStatus();
    Log::Info("Daily Reward Status : {}", EnumName(state));
    if (state == UnDefinedRewardState) return;

    HideChoices();
    if (state == FreeDailyRewardAvaible) {
        FreeTurnButton->SetActive(true);
    } else if (state == AdsDailyReward && AdsManager::IsRewardedVideoReady()) {
        AdsTurnButton->SetActive(true);
        NoThanksButton->SetActive(true);
        rules.ShowWarning(true);
    } else {
        TomorrowCome->SetActive(true);
        ContinueButton->SetActive(true);
    }
}

void DailyRewardsInterface::TurnWheelForAds(bool isSegmentation) {
    if (stage != Stage::Idle || !AdsManager::IsRewardedVideoReady()) return;
    AdsTurnButton->SetActive(false);
    const auto onEarned = [this, isSegmentation] {
        if (!isSegmentation) EventAnalyticsManager::AnalyticsMonetization("rewarded", "DailyReward");
        AppsFlyerObjectScript::SendEvent(isSegmentation ? "RewardedShow_DoubleDaily"
                                                        : "RewardedShow_DailyRewardSpinAgain");
        TurnWheel();
    };
    AdsManager::Instance->ShowRewardedVideo(
        this, onEarned, [this] { UpdateUI(); }, isSegmentation ? "RewardedShow_LuckyWheelx2" : "LuckyWheel");
}

void DailyRewardsInterface::TurnWheel() {
    if (stage != Stage::Idle) return;
    stage = Stage::Spinning;
    LoggingManager::WriteBoostersCount(0, "DailyReward Before");
    HideChoices();
    CloseButton->SetActive(false);
    wheel->Spin();
}

void DailyRewardsInterface::AwardOpen(int index) {
    AwardNumber = index;
    stage = Stage::Won;
    AudioManager::PlaySound(GameAudioNames::CoinInOutSound);
    ClaimAward();
    NotificationLocal::Instance->DailyrewarNotification();
}

void DailyRewardsInterface::ClaimAward() {
    if (stage != Stage::Won) return;
    stage = Stage::Claiming;
    StartRoutine(InOutAward());
}

Routine DailyRewardsInterface::InOutAward() {
    Log::Info("Inout Award");
    const GiftClass gift = gifts[AwardNumber];
    ClaimLinks::OnClaimFinished.Subscribe(this, &DailyRewardsInterface::OnClaimFinished);
    Log::Info("DailyReward, rewards : {} {}", EnumName(gift.giftType), gift.amount);
    const RoutineHandle flight = StartRoutine(
        ClaimLinks::playRewardedClaim({{gift}}, gift.giftType == GiftType::Coin, false, "LuckyWheel_Coin_2X"));
    if (!ClaimLinks::wasCredited()) {
        ClaimLinks::OnClaimFinished.Unsubscribe(this);
        Close();
        co_return;
    }

    DailyRewards::instance().ClaimPrize();
    const bool wasFree = DailyRewards::instance().DailyRewardStatus() == FreeDailyRewardAvaible;
    EventAnalyticsManager::EarnVirtualCurrencyEvent(
        wasFree ? "DailyReward" : "RewardedDailyReward",
        std::string(EnumName(GiftEnumConverter::ConvertToRewardedGiftType(gift.giftType))), gift.amount);
    co_await flight;
    LoggingManager::WriteBoostersCount(0, "DailyReward After");
}

void DailyRewardsInterface::OnClaimFinished() {
    if (ClaimLinks::isClaiming()) return;
    ClaimLinks::OnClaimFinished.Unsubscribe(this);
    stage = Stage::Idle;
    DailyRewards::instance().CheckSameDayDailyReward();
    if (ClaimLinks::rewardedSuccess()) {
        const GiftClass& gift = gifts[AwardNumber];
        EventAnalyticsManager::EarnVirtualCurrencyEvent("DailyRewardCoin2X", std::string(EnumName(gift.giftType)),
                                                        gift.amount);
        AppsFlyerObjectScript::SendEvent("RewardedShow_DailyRewardCoin2X");
        EventAnalyticsManager::AnalyticsMonetization("rewarded", "DailyRewardCoin2X");
    }
    UpdateUI();
    CloseButton->SetActive(true);
}

void DailyRewardsInterface::PlayInOutEndSound() {
    AudioManager::PlaySound(GameAudioNames::CollectUISound);
}

}  // namespace glimmer::economy
