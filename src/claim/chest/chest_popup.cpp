/*
 * Runs the popup of an earned map chest from its layout to the payout. SetMapChestGifts supplies
 * the gifts, then the player either opens the chest or watches an ad that doubles them first, and
 * both ways end in GenericChestOpen, which plays the animations. Its events drive the rest: the
 * claim button appears after the gifts have flown out, the claim is recorded when the transaction
 * succeeds, and the popup closes after the claim animation.
 */
#include "claim/chest/chest_popup.h"

#include "ads/ads_manager.h"
#include "claim/chest/chest_stage.h"
#include "claim/chest/generic_chest_open.h"
#include "content/segmentation/segmentation_controller.h"
#include "economy/chests/chest_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "foundation/audio/claim_button_audio.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::claim {
namespace {

using namespace ui;
using namespace economy;
using content::SegmentationController;
using services::EventAnalyticsManager;
using store::AdsManager;

// Segment numbers count from 1; anything lower means that the player has none.
bool HasSegment() {
    return SegmentationController::CurrentSegmentID() >= 1;
}

}  // namespace

Widget ChestPopup::Layout() {
    // HasSegment comes first so that the segment's data is read only when there is a segment. The
    // offer is decided once, when the popup is laid out.
    const bool offersDouble = HasSegment() && SegmentationController::CurrentSegmentData().GamePlayData.Chest2X &&
                              AdsManager::IsRewardedVideoReady();
    // clang-format off
    return Column({
        Ribbon(Phrase("TREASURE CHEST")),
        ChestStage(ChestManager::Instance->Look()).Height(1060).Bind(&genericChestOpen),
        Column({
            MainButton(Phrase("OPEN")).Named("Open").Bind(&chestOpenButton).OnClick(this, &ChestPopup::Open),
            AdButton(Phrase("OPEN x2")).Hidden(!offersDouble).Bind(&rewardedAd).OnClick(this, &ChestPopup::OfferDouble),
            MainButton(Phrase("CLAIM")).Named("Claim").Hidden().Add<ClaimButtonAudio>().Bind(&chestClaimButton)
                .OnClick(this, &ChestPopup::Claim),
        }).Height(350),
    }, 0);
    // clang-format on
}

void ChestPopup::OnCreate() {
    // If the slot isn't won, this popup subscribes to nothing and so never reacts to the chest's
    // events.
    if (!ClaimSlot(Instance)) return;
    GenericChestOpen::OnFlyAnimationFinished.Subscribe(this, [this] { chestClaimButton->Object().SetActive(true); });
    GenericChestOpen::OnClaimAnimationFinished.Subscribe(this, [this] { Close(); });
    // In the frame of the credit, so that a game that dies during the flights doesn't offer the chest again.
    genericChestOpen->OnTransactionSuccessful.Subscribe(this, [this] {
        ChestManager::Instance->RecordClaim();
        ReportGifts();
    });
}

void ChestPopup::SetMapChestGifts(int chest, int randomGiftNumber) {
    // Has to come before Open or Double, which pass on whatever list is held at that moment.
    inOutGifts = GameEconomyInitializer::Current().chestGifts.at(randomGiftNumber);
    chestNumber = chest;
}

void ChestPopup::Open() {
    // Both buttons go at once, so that an opened chest can be neither opened again nor doubled.
    chestOpenButton->Object().SetActive(false);
    rewardedAd->Object().SetActive(false);
    genericChestOpen->ChestOpen(inOutGifts);
}

void ChestPopup::OfferDouble() {
    // Asked again because the video that was ready at layout may be gone by the time of the tap.
    if (!AdsManager::IsRewardedVideoReady()) return;
    // Hidden before the video is shown, so that a second tap can't subscribe Double twice.
    rewardedAd->Object().SetActive(false);
    AdsManager::Instance->videoDismissEvent.Subscribe(this, &ChestPopup::Double);
    AdsManager::Instance->ShowRewardedVideo("RewardedShow_Chestx2");
}

void ChestPopup::Double() {
    // Taken by reference, so the held list itself changes: a gift of 50 becomes 100, and
    // everything after this, the chest and the reports alike, sees 100.
    for (GiftClass& gift : inOutGifts.giftClasses) gift.amount *= 2;
    chestOpenButton->Object().SetActive(false);
    genericChestOpen->Rewarded2xActions(inOutGifts);
    ReportGifts();
    if (!HasSegment()) return;
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_DoubleChest");
    EventAnalyticsManager::AnalyticsMonetization("rewarded", "Chest2X");
    for (const GiftClass& gift : inOutGifts.giftClasses) {
        EventAnalyticsManager::EarnVirtualCurrencyEvent("RewardedChest2X", std::string(EnumName(gift.giftType)),
                                                        gift.amount);
    }
}

void ChestPopup::Claim() {
    // The popup stays open here; it closes on OnClaimAnimationFinished, once the flights are over.
    genericChestOpen->StartClaimAnimations();
    Log::Info("Claim butonu kapat.");
    chestClaimButton->Object().SetActive(false);
}

void ChestPopup::ReportGifts() const {
    for (const GiftClass& gift : inOutGifts.giftClasses) {
        // The event carries the name of the converted RewardedGiftType, not that of the gift's own
        // type.
        const RewardedGiftType currency = GiftEnumConverter::ConvertToRewardedGiftType(gift.giftType);
        EventAnalyticsManager::EarnVirtualCurrencyEvent("Chest", std::string(EnumName(currency)), gift.amount);
    }
}

}  // namespace glimmer::claim
