/*
 * Runs the first offer after the moves run out, with a continue and a lottery spin side by side.
 * OnEnable rereads the free state, the lottery's use count and the prices, and stores the prices
 * for the tap handlers. PlayGame ends the offer with extra moves, while OpenLotteryPopup opens the
 * wheel after an ad or a payment and leaves the offer in place. The close button and the back key
 * both go through ContinueToPlayOnPopup, which moves on to the last offer. GiftCycler animates the
 * prize icon on the lottery button.
 */
#include "popups/continue/play_on_with_lottery_popup.h"

#include <array>

#include "ads/ads_manager.h"
#include "content/levels/level_system_finder.h"
#include "content/segmentation/segmentation_controller.h"
#include "economy/gifts/gift_look.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/date_time_serializer.h"
#include "foundation/time/network_time_manager.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "popups/continue/play_on.h"
#include "popups/continue/rewarded_lottery_manager.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "services/config/fire_events.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using services::EventAnalyticsManager;
using store::AdsManager;
using Game = PopupReferenceHolderGame;
using Lottery = RewardedLotteryManager;

constexpr double TimeBetweenCycles = 0.5;

const Theme& LevelTheme() {
    const auto type = content::LevelSystemFinder::LevelTypeEnum;
    if (type == ui::LevelType::VeryHard) return Theme::VeryHard;
    return type == ui::LevelType::Hard ? Theme::Hard : Theme::Normal;
}

// The callers return right after this without closing the offer, so the player can try again once
// the shop is closed.
void OpenCoinShop(const char* attempt) {
    Log::Info("QA | {} attempt failed, not enough coins.", attempt);
    PopupManager::Instance->OpenPopup(Game::GemsShopOnlyCoinBar());
    if (services::FireEvents::Instance) EventAnalyticsManager::AnalyticsGemsShopOpen();
}

void UpdatePlayOnCounter() {
    // Stops at 0: 3 becomes 2, but 0 stays 0 rather than going negative.
    const int remaining = std::max(Preferences::GetInt("PlayOnRemainingCount") - 1, 0);
    Preferences::SetInt("PlayOnRemainingCount", remaining);
    Log::Info("Play on: Update Play on count, and the remaining count is: {}", remaining);
    Preferences::SetInt("LastLevelIdUsedPlayOn", StaticPlayerPref::OpenLevel());
    // The time comes from the network time manager and is turned to local time, so the stored day
    // is the player's own calendar day.
    const DateTime now = NetworkTimeManager::Instance()->UtcNow().ToLocalTime();
    Preferences::SetString("LastPlayedDay", DateTimeSerializer::Date::ToDateString(now));
}

}  // namespace

void GiftCycler::StartCycle() {
    std::vector<economy::GiftType> gifts;
    for (const auto& slice : Lottery::Instance->RewardData.Gifts) {
        for (const auto& gift : slice.giftClasses) {
            // Keeps the first occurrence, so a type that several slices share is shown once in a
            // round.
            if (std::ranges::count(gifts, gift.giftType) == 0) gifts.push_back(gift.giftType);
        }
    }
    // Each enable starts a cycle. Without this stop, a second loop would run beside the first and
    // advance the same index.
    StopCycle();
    // The list is moved into the routine, because the local vector is gone when this method
    // returns.
    StartRoutine(Cycle(std::move(gifts)));
}

Routine GiftCycler::Cycle(std::vector<economy::GiftType> gifts) {
    while (true) {
        // The step comes before the display: with three gifts and a fresh index the order is 1, 2,
        // 0, 1. The remainder also brings an old index back into range if the list has become
        // shorter. The list must not be empty, which holds because RewardData has a gift for every
        // slice.
        listIndex = (listIndex + 1) % gifts.size();
        Object().Require<Image>().SetSprite(economy::GiftIcon(gifts[listIndex]));
        co_await WaitFor::Seconds(TimeBetweenCycles);
    }
}

Widget PlayOnWithLotteryPopup::Layout() {
    using Self = PlayOnWithLotteryPopup;
    const Widget dialog =
        Dialog(Phrase("OUT OF MOVES!"),
               {
                   play_on::StageRewards(&playOnRewards, 260),
                   Paragraph(&playOnText),
                   MainButton(Phrase("FREE")).Named("Free").Bind(&freePlayOnButton).OnClick(this, &Self::PlayGame),
                   Stack({PriceButton(Phrase("PLAY ON"), &playOnCostText).OnClick(this, &Self::PlayGame)})
                       .Add<Pulse>(0.025f, 1.5f)
                       .Bind(&playOnButton),
                   LotteryButton().Named("Lottery").Bind(&lotteryButton).OnClick(this, &Self::OpenLotteryPopup),
               },
               {.theme = LevelTheme()});
    return play_on::WithBanner(dialog, false);
}

Widget PlayOnWithLotteryPopup::LotteryButton() {
    // The empty icon supplies the image that GiftCycler requires on its own object.
    const Widget wheel =
        Box({Icon("rewards/lottery_face", 132).At(Anchor::Center).Add<Spin>(-40.0f),
             Icon("rewards/lottery_rim", 154).At(Anchor::Center), Icon({}, 92).At(Anchor::Center).Add<GiftCycler>()})
            .Size(154, 154);
    const Widget price = Row({Icon("icons/coin", 72), Text(&lotteryCostText, Theme::Number)}, 6);
    // The video icon and the price are both built. LotteryButtonSetup shows one of them.
    return Tappable(Row({wheel, Text(Phrase("LUCKY SPIN"), Theme::Light).FillWidth().Height(130),
                         Icon("icons/video", 96).Bind(&lotteryAdLook), Widget(price).Bind(&lotteryCostGroup)},
                        12)
                        .Background("kit/card_violet")
                        .Padding({22, 14, 36, 26})
                        .Width(700));
}

void PlayOnWithLotteryPopup::OnEnable() {
    PopupEnums::OnEnable();
    freePlayOnButton->SetActive(play_on::IsFree());
    playOnButton->SetActive(!play_on::IsFree());
    LotteryButtonSetup();
    SetPlayOnPrice();
}

void PlayOnWithLotteryPopup::SetPlayOnPrice() {
    const int stage = play_on::Stage();
    // The stage indexes the headlines below, so it has to be within range first. Raising
    // play_on::Stages above three needs another headline.
    if (stage < 1 || stage > play_on::Stages) return Log::Error("Given play on fail count not defined");
    const std::array headlines{Phrase("Play on with 5 more moves!"),
                               Phrase("Play on with 5 more moves and a color ball!"),
                               Phrase("Play on with 5 more moves and a fireball!")};
    // Stages start at 1: stage 2 takes headlines[1], the one with the color ball.
    playOnText->SetPhrase(headlines[stage - 1]);
    playOnCost = play_on::Cost(stage);
    playOnCostText->SetNumber(playOnCost);
    play_on::ShowStage(playOnRewards, stage);
}

void PlayOnWithLotteryPopup::LotteryButtonSetup() {
    // The price is copied along with its label. If a remote config replaces RewardData while the
    // offer is open, the tap still charges what the button shows.
    lotteryCost = Lottery::Instance->RewardData.LotteryCost;
    lotteryCostText->SetNumber(lotteryCost);
    const bool isOn = content::SegmentationController::CurrentSegmentData().GamePlayData.PlayOnLotteryIsActive;
    const bool isAdReady = AdsManager::IsRewardedVideoReady();
    Log::Info("Play On Rewarded Video Check :{}", isOn);
    Log::Info("Play On Rewarded Video IsRewardedVideoReady :{}", isAdReady);
    if (!isOn || !isAdReady) Log::Info("Play On Rewarded Possible: false");
    // A ready ad is required even when the spin would be paid for with coins.
    lotteryButton->SetActive(isOn && isAdReady);
    // Has to match the test in OpenLotteryPopup, or the button would promise an ad and take coins,
    // or the reverse.
    const bool costsCoins = Lottery::Instance->lotteryUsedCount > 0;
    lotteryAdLook->SetActive(!costsCoins);
    lotteryCostGroup->SetActive(costsCoins);
}

void PlayOnWithLotteryPopup::PlayGame() {
    if (play_on::IsFree()) {
        gameplay::GameUIManager::Instance->ClosePopupBasedOnActivePopup();
        Preferences::SetInt("FiveBallTutorial", 1);
        play_on::UseUpFreeContinue();
        Log::Info("QA | PlayOn used (PlayOnFirst).");
    } else {
        // Comes before the booster and the payment, so a failed attempt changes neither.
        if (!play_on::CanAfford(playOnCost)) return OpenCoinShop("PlayOn");
        play_on::GivePlayOnBooster();
        play_on::Pay("PlayonBar", playOnCost);
        Log::Info("QA | PlayOn used.");
    }
    gameplay::GameplayDataManager::Instance->AddMoves(play_on::ExtraMoves);
    play_on::Resume();
    Close();
}

void PlayOnWithLotteryPopup::OpenLotteryPopup() {
    // The count goes up in CountSpin, after a prize has been delivered, and not when the wheel
    // opens.
    if (Lottery::Instance->lotteryUsedCount <= 0) {
        Log::Info("Play On Rewarded Video Showing");
        // The wheel opens from the success callback, so an ad that fails gives no spin.
        return AdsManager::Instance->ShowRewardedVideo(
            this, [this] { RewardedActions(); }, [this] { ShowRewardFail(); }, "PlayOnLottery");
    }
    if (!play_on::CanAfford(lotteryCost)) return OpenCoinShop("PlayOnLottery");
    play_on::Pay("Lottery", lotteryCost);
    PopupManager::Instance->OpenPopup(Game::PlayOnLottery());
    Log::Info("QA | PlayOnLottery used.");
}

// Spins bought with coins don't come through here, so they leave the watched count and
// PlayOnRemainingCount alone.
void PlayOnWithLotteryPopup::RewardedActions() {
    play_on::AssignDay();
    Preferences::SetInt("PlayOnRewardedWatchedCount", Preferences::GetInt("PlayOnRewardedWatchedCount") + 1);
    EventAnalyticsManager::AnalyticsMonetization("rewarded", "PlayOnLottery");
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_Lottery");
    UpdatePlayOnCounter();
    PopupManager::Instance->OpenPopup(Game::PlayOnLottery());
}

void PlayOnWithLotteryPopup::ShowRewardFail() {
    // Lasts until the next OnEnable, when LotteryButtonSetup checks for an ad again.
    lotteryButton->SetActive(false);
    Log::Info("Play On | Rewarded Video Failed lottery button will be deactivate.");
}

void PlayOnWithLotteryPopup::ContinueToPlayOnPopup() {
    // The back key still arrives while a continue is closing the offer, or another popup is coming over it.
    const bool hasContinued = gameplay::GameplayDataManager::Instance->RemainingMoves() > 0;
    // The order matters. If another popup is on top, the test stops before the exchange and
    // isLeaving stays false, so a later press still works. Once this popup is active, the first
    // press sets the flag and further ones are ignored.
    if (PopupManager::Instance->ActivePopup() != OwnPopup() || std::exchange(isLeaving, true)) return;
    if (hasContinued) return static_cast<void>(Close());
    const Popup* rewardPopup = gameplay::IsOnRewardMap() ? Game::RewardPlayOnPopup() : nullptr;
    // A reward map without a popup of its own falls back to the usual last offer.
    PopupManager::Instance->CloseThenOpenPopup(OwnPopup(), rewardPopup ? rewardPopup : Game::PlayOnPopup());
}

}  // namespace glimmer::popups
