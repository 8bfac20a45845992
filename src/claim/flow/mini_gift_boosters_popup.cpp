/*
 * Lays out the claim popup and fills its cells. Every kind in the claim order gets a hidden cell
 * at the start, found later through a map by kind; an update gives cells their amounts, shows
 * those above zero and pops them in one by one. The popup decides nothing about the claim: its
 * buttons call the listeners it was given, and the cells lend their places as starting points for
 * the flights.
 */
#include "claim/flow/mini_gift_boosters_popup.h"

#include "ads/ads_manager.h"
#include "claim/flow/gift_cells.h"
#include "economy/gifts/gift_collection.h"
#include "economy/gifts/gift_look.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/audio/claim_button_audio.h"
#include "platform/animation/tween.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::claim {
namespace {

using namespace economy;
using namespace ui;

constexpr float BigCell = 340, SmallCell = 220;
constexpr float FirstPopDelay = 0.12f, PopGap = 0.07f, PopSeconds = 0.35f, ButtonFadeSeconds = 0.2f;

}  // namespace

// The popup can't be closed by the player, because the claim waits for one of its buttons. The two
// plain claim buttons take turns: one stands alone, the other appears beside the doubling offer.
// All three share a column so that they can fade as one group.
Widget MiniGiftBoostersPopup::Layout() {
    return Dialog(Phrase("YOUR REWARD"),
                  {
                      Cells(),
                      Row({}).Named("BelowTheGift").Hidden().Bind(&singleRemoveAdsGiftTarget),
                      Column({
                                 MainButton(Phrase("CLAIM")).Named("Claim").Add<ClaimButtonAudio>().Bind(&claimButton),
                                 AdButton(Phrase("CLAIM x2")).Hidden().Bind(&claimRewardedButton),
                                 SecondButton(Phrase("CLAIM"))
                                     .Named("Claim")
                                     .Add<ClaimButtonAudio>()
                                     .Hidden()
                                     .Bind(&claimOnceButton),
                             })
                          .Opacity(1)
                          .Bind(&buttons),
                  },
                  {.closable = false});
}

Widget MiniGiftBoostersPopup::Cells() {
    const bool single = form == Form::OneGift;
    Widgets cells;
    for (const GiftType type : GiftCollection::ClaimOrder) {
        // Bind keeps the address of the map's entry until the widget is built. A std::map doesn't
        // move its entries when more are added, so the addresses stay good; a container that moves
        // them would break this.
        cells.push_back(MiniGift::Layout(CellIcon(type), single ? BigCell : SmallCell)
                            .Named(std::string(EnumName(type)))
                            .Bind(&miniGiftTypeDictionary[type]));
    }
    // Removing ads is no gift type, so its cell stands outside the map and is small in both forms.
    cells.push_back(MiniGift::Layout("icons/no_ads", SmallCell).Named("RemoveAds").Bind(&removeAdsGift));
    const Widget grid = Grid(3, std::move(cells), 14).Bind(&removeAdsGiftTarget);
    return single ? Shining(grid, 660).MinHeight(460) : Well({grid}).MinHeight(SmallCell + 80);
}

// Without a ready ad the lone claim button stays, even if doubling was asked for, so there is
// always one way to claim.
void MiniGiftBoostersPopup::OpenRewardedButtons(bool state) {
    const bool offered = state && store::AdsManager::IsRewardedVideoReady();
    claimButton->Object().SetActive(!offered);
    claimOnceButton->Object().SetActive(offered);
    claimRewardedButton->Object().SetActive(offered);
}

void MiniGiftBoostersPopup::UpdateUI(const InApp& inApp) {
    // A product with one gift and the removal of ads, but no stars, shows the removal in its own
    // row below the big gift instead of beside it in the grid.
    if (inApp.HasSingleGift() && inApp.removeAds && inApp.star == 0) {
        singleRemoveAdsGiftTarget->SetActive(true);
        removeAdsGift->Object().SetParent(singleRemoveAdsGiftTarget.Get(), false);
    }
    // If the displayed gifts already include the removal, the amount is 0 and ShowReward hides the
    // cell.
    removeAdsGift->SetData(inApp.removeAds && !GiftManager::Instance->DisplayedUserGifts().RemoveAds() ? 1 : 0);
    removeAdsGift->ShowReward();
    // A count of one means nothing under this icon.
    removeAdsGift->rewardAmountTxt->Object().SetActive(false);

    for (const GiftType type : GiftCollection::ClaimOrder) ShowGift(type, inApp.GetTypeValue(type));
    PopCellsIn();
}

void MiniGiftBoostersPopup::UpdateUI(const GiftClassList& gifts) {
    // Each entry sets its cell's amount and doesn't add to it: if a kind came twice, the last
    // would count. The doubled claim relies on this when it updates the popup again with the full
    // new amounts.
    for (const GiftClass& gift : gifts.giftClasses) ShowGift(gift.giftType, gift.amount);
    PopCellsIn();
}

void MiniGiftBoostersPopup::ShowGift(GiftType type, int amount) {
    Log::Info("MinigiftsPopup Update UI GiftType : {0} Amount : {1}", EnumName(type), amount);
    const auto cell = miniGiftTypeDictionary.find(type);
    if (cell == miniGiftTypeDictionary.end()) return;
    // The order matters: ShowReward reads the amount and writes it as a number, which
    // ShowUnlimitedGift then replaces with a duration.
    cell->second->SetData(amount);
    cell->second->ShowReward();
    cell->second->ShowUnlimitedGift(GiftTypeExtension::IsUnlimited(type));
}

// Cells without an amount take no turn, so there is no gap in the rhythm. Three filled cells start
// at 0.12, 0.19 and 0.26 seconds, and the last is done at 0.61.
void MiniGiftBoostersPopup::PopCellsIn() {
    float delay = FirstPopDelay;
    for (const MiniGift* gift : Object().GetAllInChildren<MiniGift>()) {
        if (gift->rewardAmount <= 0) continue;
        // A second update can come while the first pop is still running, and two tweens would
        // fight over the scale.
        Tween::KillAll(gift->Object());
        Tween::Scale(gift->Object(), 1, PopSeconds).From(Vec2(0)).SetEase(Ease::OutBack).SetDelay(delay);
        delay += PopGap;
    }
}

void MiniGiftBoostersPopup::AddClaimButtonListener(Action action) {
    claimButton->Clicked.Subscribe(this, std::move(action));
}

void MiniGiftBoostersPopup::ClaimButtonListener(Action action) {
    claimOnceButton->Clicked.Subscribe(this, std::move(action));
}

void MiniGiftBoostersPopup::Claim2XButtonListener(Action action) {
    claimRewardedButton->Clicked.Subscribe(this, std::move(action));
}

// The listeners go at once, ahead of the 0.2 second fade, so a tap on a fading button claims
// nothing. They aren't put back: the popup can't be claimed from again.
void MiniGiftBoostersPopup::ClaimButtonRemoveListener() {
    for (const Ref<Button>& button : {claimButton, claimOnceButton, claimRewardedButton}) button->Clicked.Clear();
    auto& group = buttons->Require<WidgetGroup>();
    group.blocksPointer = false;
    Tween::Fade(group, 0, ButtonFadeSeconds);
}

SceneObject* MiniGiftBoostersPopup::GetGiftTransform(GiftType type) const {
    const auto cell = miniGiftTypeDictionary.find(type);
    return cell == miniGiftTypeDictionary.end() ? nullptr : &cell->second->Object();
}

// A kind without a cell is passed over, as GetGiftTransform gives null for it.
void MiniGiftBoostersPopup::CloseGift(GiftType type) {
    if (const SceneObject* cell = GetGiftTransform(type)) cell->Require<MiniGift>().CloseReward();
}

}  // namespace glimmer::claim
