/*
 * Breaks the bank in two taps: the first opens the chest stage, the second credits the stars and
 * starts their flight. One full-screen button serves both, its handler swapped from Open to Claim
 * when the chest reports that the gifts have spread. The gifts come from the manager's
 * tempPiggyGifts, which must be filled before this screen opens. When the claim animation ends,
 * the screen closes itself and then announces it.
 */
#include "features/piggy_bank/piggy_claim_screen.h"

#include "claim/chest/chest_stage.h"
#include "claim/chest/generic_chest_open.h"
#include "claim/flights/in_out_helper.h"
#include "economy/wallet/gift_manager.h"
#include "features/common/map_links.h"
#include "features/piggy_bank/piggy.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "features/piggy_bank/piggy_bank_popup.h"
#include "foundation/audio/audio_manager.h"
#include "platform/runtime/log.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::features {
namespace {

using namespace ui;
using claim::GenericChestOpen;

PiggyBankManager& Bank() {
    return *PiggyBankManager::Instance;
}

/// The bank that this claim breaks: the current one, since the claim moves on only once it is paid.
const PiggyStage& BrokenStage() {
    return PiggyStage::OfBank(Bank().CurrentLevel());
}

}  // namespace

Widget PiggyClaimScreen::Layout() {
    const PiggyStage& stage = BrokenStage();
    // clang-format off
    return Stack({
        Solid(Theme::Dim).Stretch(),
        Column({
            Ribbon(Phrase("PIGGY BANK")).Bind(&header),
            claim::BreakingStage(stage.Picture().Size(500, 450), "rewards/piggy_shard",
                                 stage.ParticleColor).Height(1000)
                .Bind(&genericChestOpen),
            Text(&descriptionText, Theme::Light).Width(860).Hidden(),
            Text(&claimText, Theme::Title).TextColor(Theme::Gold).OneLine().Add<Pulse>(),
        }, 10),
    }).Named("Continue").Stretch().BlocksPointer().Add<Button>().Bind(&backgroundButton);
    // clang-format on
}

void PiggyClaimScreen::OnEnable() {
    PopupEnums::OnEnable();
    const economy::GiftClassList& gifts = Bank().tempPiggyGifts;
    // The sentence names the first gift's amount only. With no gifts it shows dots rather than
    // reading from an empty list.
    if (!gifts.giftClasses.empty()) {
        descriptionText->SetPhrase(Phrase("You earned {0} stars on your Piggy Bank!"),
                                   gifts.giftClasses.front().amount);
    } else {
        descriptionText->SetText("You earned ... stars on your Piggy Bank!");
    }
    // Shown again after a popup covered it, it goes on where it stood: the chest tells what it did meanwhile.
    if (!genericChestOpen->HasOpened()) {
        claimText->SetPhrase(Phrase("Tap to continue"));
        claimText->Object().SetActive(true);
        // OnEnable can run again before the first tap. Without clearing, Open would be subscribed
        // twice and run twice on one tap.
        backgroundButton->Clicked.Clear();
        backgroundButton->Clicked.Subscribe(this, &PiggyClaimScreen::Open);
    }
    // These events are static and outlive the screen, so OnDisable has to take both subscriptions
    // back.
    GenericChestOpen::OnFlyAnimationFinished.Subscribe(this, &PiggyClaimScreen::OnGiftsSpread);
    GenericChestOpen::OnClaimAnimationFinished.Subscribe(this, &PiggyClaimScreen::OnClaimed);
    PiggyBankPopup::OnPiggyBankClaimStart.Raise();
}

void PiggyClaimScreen::OnDisable() {
    PopupEnums::OnDisable();
    GenericChestOpen::OnFlyAnimationFinished.Unsubscribe(this);
    GenericChestOpen::OnClaimAnimationFinished.Unsubscribe(this);
    // The hook may be unset, so it is tested before the call.
    if (MapLinks::refreshButtons) MapLinks::refreshButtons();
}

void PiggyClaimScreen::Open() {
    header->SetActive(false);
    claimText->SetText("");
    // Locked until OnGiftsSpread, so that a second tap cannot open the chest again while it is
    // opening.
    backgroundButton->SetInteractable(false);
    genericChestOpen->ChestOpen(Bank().tempPiggyGifts);
}

void PiggyClaimScreen::OnGiftsSpread() {
    descriptionText->Object().SetActive(true);
    claimText->SetPhrase(Phrase("Tap to claim"));
    backgroundButton->SetInteractable(true);
    // Open has to be removed here, or the second tap would also run it beside Claim.
    backgroundButton->Clicked.Clear();
    backgroundButton->Clicked.Subscribe(this, &PiggyClaimScreen::Claim);
}

void PiggyClaimScreen::Claim() {
    // Locked for good: a second tap would subscribe the payment once more.
    backgroundButton->SetInteractable(false);
    genericChestOpen->OnTransactionSuccessful.Subscribe(this, [this] {
        // In the frame of the credit, so that a game that ends during the flights never pays twice.
        paid = true;
        Bank().ClaimReward();
        // Read after ClaimReward, which moves the manager on. After the last bank there is no next
        // one to move in, so the piggy popup gets no show to play.
        Bank().isPiggyJustClaimed = !Bank().IsPiggyEnd();
    });
    // The payment handler is subscribed before this call, because paid is already tested a few
    // lines below.
    genericChestOpen->StartClaimAnimations();
    ClaimPiggyGifts();
    if (!paid) Log::Error("Faild to give piggy gifts");
}

void PiggyClaimScreen::ClaimPiggyGifts() {
    // Credits nothing: it just clears the texts away for the flights.
    header->SetActive(false);
    claimText->Object().SetActive(false);
    descriptionText->Object().SetActive(false);
}

void PiggyClaimScreen::OnClaimed() {
    if (paid) AudioManager::PlaySound(MapAudioNames::PiggyStarToMapButton);
    Close();
    OnPiggyBankClaimFinished.Raise();
}

}  // namespace glimmer::features
