/*
 * Shows the bank being filled beside the next one, sells or gives its claim, and plays the show
 * that follows one. The setup methods share a downgrade of 0 or 1, the number of levels to look
 * back. After a claim the manager already stands on the next bank, so the popup first draws the
 * broken one with 1, and the animation redraws with 0 once the bar has emptied. The manager's
 * isPiggyJustClaimed starts that show, and animatingClaim remembers one that was cut short. The
 * claim runs as a routine on the manager and can outlive the popup.
 */
#include "features/piggy_bank/piggy_bank_popup.h"

#include <algorithm>

#include "economy/wallet/gift_manager.h"
#include "features/piggy_bank/piggy.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/connection/internet_connection_listener.h"
#include "platform/runtime/log.h"
#include "platform/text/localization.h"
#include "store/purchasing/purchasing_manager.h"
#include "store/purchasing/purchasing_ui_controller.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::features {
namespace {

using namespace ui;
using store::PurchasingManager;
using store::PurchasingUIController;

constexpr float BarWidth = 640, MarkerSide = 86, FlyingTextSeconds = 3;
/// From the bar's middle to its hard cap.
constexpr float HardCapX = BarWidth / 2 - 40;

PiggyBankManager& Bank() {
    return *PiggyBankManager::Instance;
}

// The casts keep the fraction: 30 of 120 gives 0.25. A capacity of zero or less gives 0 instead of
// a division by zero. The result is not clamped, so a value above the capacity gives more than 1.
float Share(int value, int capacity) {
    return capacity > 0 ? static_cast<float>(value) / static_cast<float>(capacity) : 0;
}

/// A star on the bar with its amount under it.
Widget CapMarker(Ref<Label>* amount, Ref<SceneObject>* marker) {
    return Column({Icon("icons/star", MarkerSide), Text(amount, Theme::LightNote).FontSize(34).OneLine()}, -8)
        .Bind(marker);
}

/// Goes on while the popup is covered, and ends even if it is gone.
Routine Claim(Ref<PiggyBankPopup> popup) {
    PiggyBankManager& bank = Bank();
    // Only a paid bank locks the button, since only there can a purchase be under way. The popup
    // is tested before each use because it may be gone after the wait below.
    if (!bank.currentBank.IsFree && popup) popup->SetClaimButtonsInteractable(false);
    co_await bank.CheckForPurchase();
    // The outcome is read from the manager rather than returned: a Reward still at 0 after the
    // wait means that nothing was granted.
    if (bank.Reward == 0) {
        // Refused for too few stars, or the store said no: the player may try again.
        if (popup) popup->SetClaimButtonsInteractable(true);
        co_return;
    }
    // Being claimable and paid for is tested once more in there, so reaching this line does not by
    // itself open the screen.
    bank.OpenClaimScreen();
}

}  // namespace

Widget PiggyBankPopup::Layout() {
    const Widget current =
        Column({Text(&currentLevelText, Theme::Heading).OneLine(), Box().Size(330, 297).Bind(&currentPiggyParent)}, 0);
    const Widget next = Row({Icon("icons/arrow", 80).Rotate(90).FollowsReading().Tinted(Color::Hex(0xc89a6a)),
                             Tappable(Column({Text(&nextLevelText, Theme::Note).OneLine(),
                                              Stack({Box().Stretch().Opacity(0.8f).Bind(&nextPiggyParent),
                                                     Icon("icons/lock", 76).At(Anchor::BottomRight, {-16, 16})})
                                                  .Size(180, 162)},
                                             0))
                                 .Named("NextBank")
                                 .Bind(&nextPiggyButton)},
                            10)
                            .Bind(&nextPart);
    // The full bank's end of the bar, which is its left end when read from the right.
    const float capX = Localization::IsRightToLeft() ? -HardCapX : HardCapX;
    // Bar and caps are placed from the same middle: with a width of 640 the hard cap sits at 280,
    // or at -280 from right to left. StarMaxPoint marks that spot for SetSoftStarPosition, which
    // later moves the soft cap away from its starting x of 0.
    const Widget bar =
        Stack({
                  ProgressBar({}, BarColor::Gold).Width(BarWidth).Bind(&progressBar),
                  Box().Named("StarMaxPoint").At(Anchor::Center, {capX, 0}).Add<PiggyGeneralPopup>().Bind(&general),
              })
            .Height(200);
    // clang-format off
    return Dialog(Phrase("PIGGY BANK"), {
        Row({current, next, Icon("icons/tick", 150).Hidden().Bind(&checkIcon)}, 20).Height(340),
        Row({Icon("icons/star", 96), Text(&currentAmountText, Theme::Banner).TextColor(Theme::Gold).OneLine()}, 10),
        Widget(bar).With({
            CapMarker(&softReward, &softRewardGroup).At(Anchor::Center, {0, -22}),
            CapMarker(&hardReward, &hardRewardGroup).At(Anchor::Center, {capX, -22}),
        }),
        Paragraph(&descriptionText).Width(720).Height(130),
        MainButton(&claimButtonText).Named("Claim").Bind(&claimButton).OnClick(this, &PiggyBankPopup::OnClaimButtonClicked)
            .Then([this](SceneObject& button) { claimButtonImage = button.Get<Image>(); }),
        TimerPill(&timerText).Bind(&timerGroup),
    }).With({
        IconButton("icons/info", Hue::Blue, 110).Named("Info").Bind(&infoButton).At(Anchor::TopLeft, {60, -170})
            .OnClick(this, &PiggyBankPopup::OpenInfoPopup),
        Stack({Text(&flyingText, Theme::Light).TextColor(Theme::Gold).Width(700)}).Background("kit/pill")
            .Padding({40, 20}).At(Anchor::Center, {0, 120}).Hidden().Bind(&flyingTextParent),
    });
    // clang-format on
}

void PiggyBankPopup::OnEnable() {
    PopupEnums::OnEnable();
    // The helper gets its references before anything is drawn, because SetUpRewards goes through
    // it and it reads the star and the end point at once.
    general->piggyBankPopup = this;
    general->progressBar = progressBar;
    general->starMaxPoint = general->Object();
    general->hardStar = hardRewardGroup;
    general->softStar = softRewardGroup;
    nextPiggyButton->Clicked.Subscribe(this, [] { Bank().ShowNextBankInfo(); });

    PiggyBankManager& bank = Bank();
    // Until the explanation has been shown, only the next bank's tap is connected and nothing is
    // filled in. OnDisable still runs all its unsubscriptions after this early return.
    if (!bank.IsTutorialShown()) {
        // Set up when it shows again, after the explanation.
        if (const Popup* info = PopupReferenceHolderMap::PiggyInfo()) PopupManager::Instance->OpenPopup(info);
        return;
    }
    PurchasingUIController::OnPurchaseSuccess.Subscribe(this, &PiggyBankPopup::OnPurchaseFinishActions);
    PurchasingUIController::OnPurchaseFail.Subscribe(this, &PiggyBankPopup::OnPurchaseFinishActions);
    PurchasingManager::OnNoConnection.Subscribe(this, &PiggyBankPopup::OnPurchaseFinishActions);
    Log::Info("IsPiggyJustClaimed: {}", bank.isPiggyJustClaimed ? "True" : "False");

    // Must come before isPiggyJustClaimed is cleared at the end, as that flag decides whether the
    // broken bank or the current one is drawn.
    SetGeneralPopupValues();
    UpdateTimer();
    bank.UpdateUI.Subscribe(this, &PiggyBankPopup::SetGeneralPopupValues);
    PiggyBankManager::ShowNextPiggyInfo.Subscribe(this, &PiggyBankPopup::ShowNextPiggyInfo);
    PiggyBankManager::NotEnoughStarForClaim.Subscribe(this, &PiggyBankPopup::ShowNotEnoughStarInfo);
    // With more than a day left, the text set above stays as it is and no routine ticks.
    if (!bank.IsRemainingTimeLongerThanADay()) StartRoutine(CountDown());
    // Taking the flag and clearing it in one step makes the repair run once per interrupted show.
    // It precedes AnimatePopup, which sets the same flag for its own run.
    if (std::exchange(animatingClaim, false)) ShowClaimAnimated();
    if (bank.isPiggyJustClaimed) StartRoutine(AnimatePopup());
    // Cleared once the show is started, so that the next opening or refresh draws the current bank
    // and the show is not repeated.
    bank.isPiggyJustClaimed = false;
}

void PiggyBankPopup::OnDisable() {
    PopupEnums::OnDisable();
    PurchasingUIController::OnPurchaseSuccess.Unsubscribe(this);
    PurchasingUIController::OnPurchaseFail.Unsubscribe(this);
    PurchasingManager::OnNoConnection.Unsubscribe(this);
    PiggyBankManager::ShowNextPiggyInfo.Unsubscribe(this);
    PiggyBankManager::NotEnoughStarForClaim.Unsubscribe(this);
    // The manager may already be gone at this point, and Bank() would dereference a null instance.
    if (PiggyBankManager::Instance) Bank().UpdateUI.Unsubscribe(this);
    nextPiggyButton->Clicked.Unsubscribe(this);
    barTween.Kill();
    // The routine that hides the text may have been ended before its 3 seconds were up, which
    // would leave the pill standing when the popup returns.
    flyingTextParent->SetActive(false);
}

void PiggyBankPopup::SetGeneralPopupValues() {
    // With the manager at level 3 just after a claim, a downgrade of 1 draws level 2, the bank
    // that was broken.
    const int downgrade = Bank().isPiggyJustClaimed ? 1 : 0;
    SetUpLevelTexts(downgrade);
    SetUpAmountText(downgrade);
    SetUpPiggySprites(downgrade);
    SetUpProgressBar(downgrade);
    SetUpButtons(downgrade);
    SetUpRewards(downgrade);
    SetUpDescription();
}

void PiggyBankPopup::SetUpLevelTexts(int downgrade) {
    // Levels count from 0 but are shown from 1: level 0 reads as 1 with 2 as the next. At level 3
    // with a downgrade of 1 the texts are 3 and 4.
    const int shown = Bank().CurrentLevel() - downgrade;
    currentLevelText->SetText(fmt::format("{} {}", Tr(Phrase("LEVEL")), shown + 1));
    nextLevelText->SetText(fmt::format("{} {}", Tr(Phrase("LEVEL")), shown + 2));
}

void PiggyBankPopup::SetUpAmountText(int downgrade) {
    const PiggyBankManager& bank = Bank();
    // CurrentProgress belongs to the bank after the claim, so the broken one is shown at its full
    // amount instead.
    currentAmountText->SetNumber(downgrade ? bank.GetBankData(bank.CurrentLevel() - 1).HardReward()
                                           : bank.CurrentProgress());
}

void PiggyBankPopup::SetUpPiggySprites(int downgrade) {
    const PiggyBankManager& bank = Bank();
    // Past the last bank there is no current picture to draw, so the ones in place stay. With a
    // downgrade the broken bank still exists and is drawn.
    if (bank.IsPiggyEnd() && !downgrade) return;
    const int shown = bank.CurrentLevel() - downgrade;
    for (SceneObject* parent : {&*currentPiggyParent, &*nextPiggyParent}) {
        // The new pictures are added as children, so the old ones have to go first or they would
        // pile up with each refresh.
        for (SceneObject* child : parent->Children()) child->Destroy();
    }
    PiggyStage::OfBank(shown).Picture().Stretch().AddTo(*currentPiggyParent);
    // With five banks, level 3 has a next one (4 < 5), while level 4 does not (5 < 5 fails) and
    // shows the tick in its place.
    const bool hasNext = shown + 1 < bank.GetBankCount();
    ShowNextPiggy(hasNext);
    if (hasNext) PiggyStage::OfBank(shown + 1).Picture().Stretch().AddTo(*nextPiggyParent);
}

void PiggyBankPopup::ShowNextPiggy(bool show) {
    nextPart->SetActive(show);
    checkIcon->SetActive(!show);
}

void PiggyBankPopup::SetUpProgressBar(int downgrade) {
    PiggyBankManager& bank = Bank();
    const PiggyBankData shown = bank.GetBankData(bank.CurrentLevel() - downgrade);
    // A broken bank is drawn full, so that its bar has something to empty from.
    const int value = downgrade ? shown.HardReward() : bank.CurrentProgress();
    barTween.Kill();
    if (bank.IncreasedProgressAmount <= 0) {
        progressBar->SetValue(Share(value, shown.HardReward()));
        return;
    }
    // The last win's gain is shown once.
    progressBar->SetValue(Share(value - bank.IncreasedProgressAmount, shown.HardReward()));
    // With 50 of 100 held and a last gain of 20, the bar jumps to 0.3 and then grows to 0.5.
    // Clearing the amount keeps the next refresh from playing it again. The map button and its
    // star flight read the same amount, so they have nothing pending after this.
    progressBar->AnimateTo(Share(value, shown.HardReward()), 1);
    bank.IncreasedProgressAmount = 0;
}

void PiggyBankPopup::SetUpButtons(int downgrade) {
    const PiggyBankManager& bank = Bank();
    // Half faded, not greyed: a bank that can't be broken yet still answers a tap, with what it lacks.
    claimButtonImage->SetAlpha(bank.IsClaimable() ? 1 : 0.5f);
    // The downgrade changes just the label. The fading above goes by the current bank, whichever
    // one is drawn.
    SetClaimButton(bank.CurrentLevel() - downgrade);
}

void PiggyBankPopup::SetClaimButton(int level) {
    const PiggyBankManager& bank = Bank();
    // The cases are tested in this order because each needs the one before it ruled out: no bank
    // left, then a free bank, which needs no price, then no store to ask, and last the store's own
    // price.
    if (bank.IsPiggyEnd()) return claimButtonText->SetText("COMPLETED");
    const PiggyBankData shown = bank.GetBankData(level);
    if (shown.IsFree) return claimButtonText->SetPhrase(Phrase("Free"));
    const auto fallback = bank.defaultPiggyBankPrices.find(shown.PackageId);
    if (!InternetConnectionListener::IsOnline() || !PurchasingManager::Instance) {
        Log::Error("PiggyBank price data couldn't load ...\n{}", "no connection to the store");
        // Without a connection the default price for this package is used, or an empty text if the
        // table has none.
        claimButtonText->SetText(fallback != bank.defaultPiggyBankPrices.end() ? fallback->second : "");
        return;
    }
    const Result<std::string> price = PurchasingManager::Instance->GetLocalizedPriceText(shown.PackageId);
    if (price.IsSuccessful()) {
        claimButtonText->SetText(price.Data());
    } else if (fallback != bank.defaultPiggyBankPrices.end() && claimButtonText->Text().empty()) {
        // The store has no price yet; a blank button would look broken.
        claimButtonText->SetText(fallback->second);
    }
}

void PiggyBankPopup::SetUpRewards(int downgrade) {
    const PiggyBankManager& bank = Bank();
    const PiggyBankData shown = bank.GetBankData(bank.CurrentLevel() - downgrade);
    // A free bank has no soft cap, so its star is hidden and left where it was.
    softRewardGroup->SetActive(!shown.IsFree);
    if (!shown.IsFree) {
        softReward->SetNumber(shown.SoftReward());
        general->SetSoftStarPosition(downgrade);
    }
    hardReward->SetNumber(shown.HardReward());
}

void PiggyBankPopup::SetUpDescription() {
    const PiggyBankManager& bank = Bank();
    const PiggyBankData& shown = bank.currentBank;
    // With a soft amount of 50 and a hard one of 100, 40 stars ask for more, 60 allow breaking and
    // 100 are full. A free bank skips the middle case: at 60 it still asks for more.
    if (bank.CurrentProgress() >= shown.HardReward()) {
        descriptionText->SetPhrase(Phrase("Your piggy bank is full. Collect the stars and open the next piggy bank."));
    } else if (shown.IsFree || bank.CurrentProgress() < shown.SoftReward()) {
        descriptionText->SetPhrase(Phrase("Collect enough stars to break the Piggy Bank."));
    } else {
        descriptionText->SetPhrase(Phrase("You can break the Piggy Bank and get the stars."));
    }
}

void PiggyBankPopup::OpenInfoPopup() {
    if (const Popup* info = PopupReferenceHolderMap::PiggyInfo()) PopupManager::Instance->OpenPopup(info);
}

void PiggyBankPopup::OnClaimButtonClicked() {
    // Started on the manager, not on this popup, so that covering or closing the popup during the
    // purchase does not end the claim.
    Bank().StartRoutine(Claim(this));
}

void PiggyBankPopup::OnPurchaseFinishActions(const std::string&) {
    // Success, failure and a missing connection all end here, since each of them releases the
    // button that Claim locked.
    SetClaimButtonsInteractable(true);
}

void PiggyBankPopup::SetClaimButtonsInteractable(bool interactable) {
    claimButton->SetInteractable(interactable);
}

void PiggyBankPopup::ShowNextPiggyInfo() {
    ShowFlyingText(Phrase("Break the previous piggy bank."));
}

void PiggyBankPopup::ShowNotEnoughStarInfo() {
    ShowFlyingText(Phrase("Collect more stars..."));
}

void PiggyBankPopup::ShowFlyingText(Phrase phrase) {
    // An earlier text's routine must be stopped first: left running, it would hide the new text
    // when its own 3 seconds ended.
    flyingTextRoutine.Stop();
    flyingTextParent->SetActive(false);
    flyingTextRoutine = StartRoutine(FlyingText(phrase));
}

Routine PiggyBankPopup::FlyingText(Phrase phrase) {
    flyingText->SetPhrase(phrase);
    flyingTextParent->SetActive(true);
    co_await WaitFor::Seconds(FlyingTextSeconds);
    flyingTextParent->SetActive(false);
}

void PiggyBankPopup::UpdateTimer() {
    timerText->SetText(Bank().GetFormattedRemainingTime());
}

Routine PiggyBankPopup::CountDown() {
    // The remaining time is read afresh at each pass, so the ticks do not add up an error. From
    // 2.4 seconds left it updates at about 2.4, 1.4 and 0.4, then leaves the loop a second later.
    while (Bank().CalculateRemainingTime() > TimeSpan()) {
        UpdateTimer();
        co_await WaitFor::Seconds(1);
    }
    // The last tick falls within the last second, which reads as a clock still running.
    timerText->SetPhrase(Phrase("Time is over"));
}

Routine PiggyBankPopup::AnimatePopup() {
    // Until the next bank has moved in.
    animatingClaim = true;
    // Locked for the whole show, because the popup still pictures the broken bank while a claim
    // would act on the current one.
    claimButton->SetInteractable(false);
    co_await WaitFor::Seconds(0.6f);
    general->PlayPiggyJumpSFX();
    // Waits until both the bar and the old caps are gone. The pictures and texts may change only
    // after that.
    co_await general->AnimateProgressBar();
    general->LockDropSFX();
    general->SwapPiggiesAndClaimButtons();
    // Not awaited, so the new bank grows from 0.3 to full size while its caps return.
    Tween::Scale(*currentPiggyParent, 1, 0.4f).From(Vec2(0.3f)).SetEase(Ease::OutBack);
    co_await general->FadeInRewardStars();
    // Reached only if the show ran to its end. Otherwise the flag stays set and the next OnEnable
    // puts things right.
    animatingClaim = false;
    claimButton->SetInteractable(true);
    SetUpButtons(0);
}

void PiggyBankPopup::ShowClaimAnimated() {
    // A popup that covered this one ended the animation where it stood, and its tweens may still be on their way.
    for (SceneObject* moved : {&*softRewardGroup, &*hardRewardGroup, &*currentPiggyParent}) {
        // Running tweens are killed before the scale is set, or they would go on and overwrite it.
        Tween::KillAll(*moved);
        moved->SetLocalScale(1);
    }
    // Amounts and positions go to the current bank, and the button locked by AnimatePopup is
    // released.
    SetUpRewards(0);
    claimButton->SetInteractable(true);
}

void PiggyGeneralPopup::SetSoftStarPosition(int downgrade) {
    const PiggyBankManager& bank = Bank();
    const PiggyBankData shown = bank.GetBankData(bank.CurrentLevel() - downgrade);
    const float ratio = std::clamp(Share(shown.SoftReward(), shown.HardReward()), 0.0f, 1.0f);
    const float end = RectTransform::Of(*starMaxPoint).AnchoredPosition().x;
    RectTransform& marker = RectTransform::Of(*softStar);
    // Maps a ratio of 0 to 1 onto the span from -end to end. With end at 280, a quarter gives 140
    // - 280 = -140 and a half gives 0. From right to left end is -280 and the quarter lands at
    // 140, so no separate case is needed.
    marker.SetAnchoredPosition({ratio * 2 * end - end, marker.AnchoredPosition().y});
}

Routine PiggyGeneralPopup::AnimateProgressBar() {
    RoutineHandle stars = StartRoutine(FadeOutStars());
    progressBar->AnimateTo(0, 1.25f);
    co_await WaitFor::Seconds(1.25f);
    // The soft star starts to shrink only when the bar has reached it, so with a small soft share
    // it can finish after the bar's 1.25 seconds.
    co_await WaitFor::Until([stars] { return !stars.IsRunning(); });
    // The new amounts and the new soft position are set while both stars are scaled to 0, so the
    // jump is not seen.
    piggyBankPopup->SetUpRewards(0);
}

Routine PiggyGeneralPopup::FadeOutStars() {
    co_await Tween::Scale(*hardStar, 0, 0.5f).SetEase(Ease::InBack);
    const PiggyBankManager& bank = Bank();
    // The manager has already moved on, so the bank whose caps are leaving is one level back.
    const PiggyBankData broken = bank.GetBankData(bank.CurrentLevel() - 1);
    if (broken.IsFree) {
        // Its soft star is hidden, but if the next bank is paid it becomes active again. Starting
        // from 0 lets FadeInRewardStars grow it instead of having it appear at full size.
        softStar->SetLocalScale(0);
        co_return;
    }
    const float softShare = Share(broken.SoftReward(), broken.HardReward());
    // The star goes as the emptying bar passes it: with 25 of 100 it waits for a value of 0.25 or
    // less.
    co_await WaitFor::Until([this, softShare] { return progressBar->Value() <= softShare; });
    co_await Tween::Scale(*softStar, 0, 0.5f).SetEase(Ease::InBack);
}

void PiggyGeneralPopup::SwapPiggiesAndClaimButtons() {
    // Redraws what SetGeneralPopupValues does, except the bar, which stays where the animation
    // left it, and the caps, which AnimateProgressBar has already set.
    piggyBankPopup->SetUpPiggySprites(0);
    piggyBankPopup->SetUpButtons(0);
    piggyBankPopup->SetUpLevelTexts(0);
    piggyBankPopup->SetUpAmountText(0);
    piggyBankPopup->SetUpDescription();
}

Routine PiggyGeneralPopup::FadeInRewardStars() {
    if (!Bank().currentBank.IsFree) {
        Tween::Scale(*softStar, 1, 0.5f).SetEase(Ease::OutBack);
        // The hard star follows 0.2 seconds after the soft one. Both take 0.5, so waiting for the
        // hard star alone covers the two.
        co_await WaitFor::Seconds(0.2f);
    } else {
        // The hidden star gets its size back, so that it is not left at 0 for a later paid bank.
        softStar->SetLocalScale(1);
    }
    co_await Tween::Scale(*hardStar, 1, 0.5f).SetEase(Ease::OutBack);
}

void PiggyGeneralPopup::PlayPiggyJumpSFX() {
    AudioManager::PlaySound(MapAudioNames::PiggyGoingUp);
}

void PiggyGeneralPopup::LockDropSFX() {
    AudioManager::PlaySound(MapAudioNames::LockOpen);
}

}  // namespace glimmer::features
