/*
 * Shows the lives popup and routes its two buttons to `LifeShop`, which changes the wallet and
 * flies the hearts. Opening subscribes to the life countdown, clears the busy state and refreshes;
 * a refresh first closes the popup if there is nothing to sell, then sets texts and buttons. Two
 * views of the count are in use: closing and the video button go by the actual store, the refill
 * button and the countdown row by the displayed one. They differ while hearts fly.
 */
#include "economy/lives/live_rewarded.h"

#include "ads/ads_manager.h"
#include "economy/bars/wallet_bars.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "economy/lives/life_shop.h"
#include "economy/lives/life_texts.h"
#include "economy/wallet/gift_manager.h"
#include "platform/runtime/scenes.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::economy {
namespace {

using namespace ui;
using store::AdsManager;

// The actual store is full as soon as a refill is paid for, while `LivesLookFull` still says no
// until the counters catch up.
bool AreLivesFull() {
    return GiftManager::Instance->ActualUserGifts().singleLife >= LifeManager::maxLifeCount;
}

}  // namespace

Widget LiveRewarded::Layout() {
    const Widget heart =
        Icon("icons/heart", 300).Add<Pulse>().With({Text(&lifeAmountText, Theme::Banner).Offset({0, 8})});
    // `PassOffer` is called once, as the layout is built; if it is set later, this layout keeps
    // its empty gap.
    return Dialog(
        Phrase("LIVES"),
        {
            Shining(heart, 480),
            Well({Paragraph(Phrase("Next life in")), TimerPill(&nextTimeCount)}).Bind(&Next),
            PriceButton(Phrase("Refill"), &starprice).Bind(&buylife).OnClick(this, [this] { StartRoutine(BuyLife()); }),
            Note(Phrase("You can refill once your last life is gone.")).Bind(&refillNote),
            AdButton(&videoAmountText).Bind(&video).OnClick(this, &LiveRewarded::CloseGiveRewarded),
            Column({Note({Phrase("With the Battle Pass you can hold {0} lives."), LifeManager::BattlePassMaxLives}),
                    PassOffer ? PassOffer() : Gap(0)},
                   8)
                .Named("BattlePassActivatePopover")
                .Hidden()
                .Bind(&BattlePassActivatePopover),
        });
}

void LiveRewarded::OnEnable() {
    PopupEnums::OnEnable();
    LifeManager::Instance->singleLifeCountOnCountdown.Subscribe(this,
                                                                [this] { nextTimeCount->SetText(NextLifeText()); });
    LifeManager::Instance->singleLifeCountOnFinished.Subscribe(this, [this] {
        // During a refill the actual store is already full, so a refresh would close the popup
        // under the flying hearts.
        if (!isBusy) Refresh();
    });
    // Must come before `Refresh`: it enables the refill button whatever the count, and `Refresh`
    // then disables it again if lives are left. Nothing else clears `isBusy`.
    SetBusy(false);
    Refresh();
    BattlePassPopoverControl();
}

void LiveRewarded::OnDisable() {
    PopupEnums::OnDisable();
    // The manager may go before the popup does, and its events with it.
    if (!LifeManager::Instance) return;
    LifeManager::Instance->singleLifeCountOnCountdown.Unsubscribe(this);
    LifeManager::Instance->singleLifeCountOnFinished.Unsubscribe(this);
}

void LiveRewarded::Refresh() {
    PopupCloseControl();
    SetTextsAndDisplay();
}

void LiveRewarded::PopupCloseControl() {
    if (AreLivesFull() || LifeManager::UnlimitedLifeActive()) Close();
}

void LiveRewarded::SetTextsAndDisplay() {
    const GameEconomy& economy = GameEconomyInitializer::Current();
    lifeAmountText->SetText(fmt::format("+{}", LifeManager::maxLifeCount));
    nextTimeCount->SetText(NextLifeText());
    // Outside the map scenes the countdown row is left as it is.
    if (SceneController::IsCurrentSceneMapAny()) Next->SetActive(!LivesLookFull());

    // With 1 life shown the button is dead and the note says why; at 0 it is the other way round.
    const bool sellsLives = LifeManager::SingleLifeCount() == 0;
    starprice->SetNumber(economy.LifeFillCost);
    buylife->SetInteractable(sellsLives);
    refillNote->SetActive(!sellsLives);

    videoAmountText->SetText(fmt::format("+{}", economy.rewardedVideoLiveShop.amount));
    video->Object().SetActive(AdsManager::IsRewardedVideoReady() && !AreLivesFull());
}

void LiveRewarded::BattlePassPopoverControl() {
    // The order matters, as calling an unset `std::function` throws.
    BattlePassActivatePopover->SetActive(PassOffer && PassOfferDue && PassOfferDue());
}

void LiveRewarded::SetBusy(bool busy) {
    isBusy = busy;
    buylife->SetInteractable(!busy);
    video->SetInteractable(!busy);
}

Routine LiveRewarded::BuyLife() {
    // Coins equal to the price are enough; one fewer leads to the coin shop, before anything is
    // marked busy.
    if (GiftManager::Instance->ActualUserGifts().coin < GameEconomyInitializer::Current().LifeFillCost) {
        OpenCoinShop();
        co_return;
    }
    SetBusy(true);
    co_await LifeShop::Instance->BuyRefill(buylife->Object().Position());
    video->Object().SetActive(false);
    // Closes only if the lives are now full or unlimited.
    PopupCloseControl();
}

void LiveRewarded::CloseGiveRewarded() {
    // Asked again, as the video may have lapsed since the button was last refreshed.
    if (!AdsManager::IsRewardedVideoReady()) return;
    AdsManager::Instance->videoDismissEvent.Subscribe(this, [this] { StartRoutine(RewardedActions()); });
    AdsManager::Instance->ShowRewardedVideo("LiveShop");
}

Routine LiveRewarded::RewardedActions() {
    SetBusy(true);
    co_await LifeShop::Instance->GrantVideoLives(video->Object().Position());
    // Unlike after a refill, the popup closes even if lives are still missing, say at 2 of 5.
    Close();
}

void LiveRewarded::OnCloseButton() {
    OnPopupClose();
    Close();
}

// Hides the boost tutorial on the map's canvas. Either object may be absent, and then nothing
// happens.
void LiveRewarded::OnPopupClose() {
    if (!SceneController::IsCurrentSceneMapAny()) return;
    const SceneObject* canvas = Scenes::Find("Canvas");
    if (SceneObject* tutorial = canvas ? canvas->Find("BoostTutorial") : nullptr) tutorial->SetActive(false);
}

}  // namespace glimmer::economy
