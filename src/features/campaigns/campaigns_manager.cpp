/*
 * Decides which discounted offer runs now, opens its popup and blocks it after a purchase.
 * OnEnable starts CampaignPurchasedCountdown, which waits out a stored block before
 * CheckCurrentCampaign reads the cycle. The window's group and the buyer tier then give the type
 * from which SetCampaignType picks the offer and moves the hero. A campaign purchase stores a new
 * block and runs the same countdown again. The map's step enters through AutoOpenCampaignPopup and
 * ends by a no-action report or, through IsStepPopup, when the popup closes. ObjectCanOpen gates
 * that step by the offer and the block flags set along the way.
 */
#include "features/campaigns/campaigns_manager.h"

#include "claim/flow/gift_system_popup_claim_controller.h"
#include "economy/config/game_economy_initializer.h"
#include "features/campaigns/campaign_step.h"
#include "features/common/map_links.h"
#include "foundation/connection/internet_connection_listener.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/localization.h"
#include "platform/widgets/label.h"
#include "services/analytics/event_analytics_manager.h"
#include "store/purchasing/purchasing_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::features {
namespace {

using economy::CampaignTypes;
using Member = PlayerPrefsEnums;

constexpr const char* HeroKey = "currentCampaignAnimal";
// Holds the moment the block ends rather than a length, so the block runs on while the game is
// closed.
constexpr const char* PurchaseBlockKey = "campaignPurchasedCountdown";

DateTime LocalNow() {
    return DefaultDateTimeNowProvider::Instance().Now();
}

const economy::GameEconomy& Economy() {
    return economy::GameEconomyInitializer::Current();
}

const char* Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void CampaignsManager::OnCreate() {
    if (!BehaviourExtensions::MakeSingleton(this, Instance)) return;
}

void CampaignsManager::OnEnable() {
    SpecialDayControl();
    // The cycle is checked at the end of this routine, not here, so that a block stored in an
    // earlier run is honoured first.
    StartRoutine(CampaignPurchasedCountdown());
    store::PurchasingManager::OnPurchaseSuccess.Subscribe(this, &CampaignsManager::CampaignPurchased);
    ui::PopupManager::PopupClosed.Subscribe(this, &CampaignsManager::OnPopupClosed);
    claim::GiftSystemPopupClaimController::OnClaimFinished.Subscribe(this, &CampaignsManager::ClosePopupAndButton);
}

void CampaignsManager::OnDisable() {
    ui::PopupManager::PopupClosed.Unsubscribe(this);
    const DateTime now = LocalNow();
    // HeroShouldChange compares these two values on a later run, so both must come from the same
    // `now`.
    remainingCampaignTime = campaignEndDateTime - now;
    // Stored as single floats, as they always were.
    PlayerPrefsManager::SetPrefValue(Member::remainingCampaignTime, static_cast<float>(remainingCampaignTime.Ticks()));
    PlayerPrefsManager::SetPrefValue(Member::remainingCampaignDateTime, static_cast<float>(now.Ticks()));
}

// The purchase and claim subscriptions last until here, while OnDisable drops only the one for
// closed popups.
void CampaignsManager::OnDestroy() {
    store::PurchasingManager::OnPurchaseSuccess.Unsubscribe(this);
    claim::GiftSystemPopupClaimController::OnClaimFinished.Unsubscribe(this);
}

void CampaignsManager::CheckCurrentCampaign() {
    Log::Info("Check Current Campaign campaignPurchasedBlock {}", Flag(campaignPurchasedBlock));
    if (campaignPurchasedBlock) return;
    const DateTime now = LocalNow();
    const std::optional<CampaignWindow> window = FindCampaignWindow(Economy(), now);
    if (!window) {
        Log::Error("Check Current Campaign: the cycle's first day \"{}\" is not dd/MM/yyyy", Economy().campaignDate);
        return;
    }
    // ObjectCanOpen reads this flag too, so during a wait neither a new offer is picked nor the
    // step opened.
    if (window->waiting) campaignWaitingBlock = true;
    Log::Info("Check Current Campaign campaignWaitingBlock {}", Flag(campaignWaitingBlock));
    if (campaignWaitingBlock) return;

    campaignEndDateTime = window->end;
    // Must be stored before the call below, which reads the group back from the preferences
    // instead of taking it as an argument.
    PlayerPrefsManager::SetPrefValue(Member::campaignGroup, window->group);
    remainingCampaignTime = campaignEndDateTime - now;
    CalculateCampaignTypeFromBuyerStatus();
}

void CampaignsManager::CalculateCampaignTypeFromBuyerStatus() {
    const int buyer = PlayerPrefsManager::GetPrefValue<int>(Member::buyer);
    Log::Info("CalculateCampaignTypeFromBuyerStatus buyer{}", buyer);
    const std::string group = PlayerPrefsManager::GetPrefValue<std::string>(Member::campaignGroup);
    // A tier or group without a type leaves the current offer and the stored type name untouched.
    if (const std::optional<CampaignTypes> type = CampaignTypeFor(buyer, group)) SetCampaignType(*type);
}

void CampaignsManager::SetCampaignType(CampaignTypes type) {
    campaignType = type;
    for (const economy::Campaign& campaign : Economy().campaigns) {
        // The loop doesn't stop at a match, so of two active entries of this type the later one
        // wins.
        if (campaign.campaingType == type && campaign.campaingActive) currentCampaign = campaign;
    }
    // The heroes start taking turns only once the player has reached the offer's first level. The
    // first time stores hero 0; later changes go 0, 1 and so on up to 5, then back to 0.
    if (currentCampaign && StaticPlayerPref::LastOpenedLevel() >= currentCampaign->firstAppearLevelNo) {
        if (!Preferences::HasKey(HeroKey)) {
            Preferences::SetInt(HeroKey, 0);
        } else if (HeroShouldChange()) {
            const int hero = Preferences::GetInt(HeroKey);
            Preferences::SetInt(HeroKey, hero < 5 ? hero + 1 : 0);
        }
    }
    PlayerPrefsManager::SetPrefValue(Member::currentCampaingType, EnumName(type));
}

// Compares the time away with the time the offer still had. With two hours left on leaving, a
// return after three hours changes the hero, and one after a single hour keeps it. If either value
// was never stored, the hero changes.
bool CampaignsManager::HeroShouldChange() const {
    const auto left = PlayerPrefsManager::TryGetPrefValue<float>(Member::remainingCampaignTime);
    const auto leftAt = PlayerPrefsManager::TryGetPrefValue<float>(Member::remainingCampaignDateTime);
    if (!left || !leftAt) return true;
    // The offer that ran when the game was last left has ended since.
    return LocalNow().Ticks() - static_cast<std::int64_t>(*leftAt) > static_cast<std::int64_t>(*left);
}

Heroes CampaignsManager::GetCurrentHero() {
    return HeroOf(Preferences::GetInt(HeroKey, 0));
}

Art CampaignsManager::GetBadgeSprite() const {
    switch (GetCurrentHero()) {
        case Heroes::Rooster: return roosterBadge;
        case Heroes::Cow: return cowBadge;
        case Heroes::Bull: return bullBadge;
        case Heroes::DonkeyAndSheep: return donkeySheepBadge;
        case Heroes::Rake: return rakeBadge;
        // Chicken and Blank share this badge.
        default: return chickBadge;
    }
}

std::vector<economy::GiftClass> CampaignsManager::CurrentCampaignGiftList() const {
    return currentCampaign ? currentCampaign->campaingGifts : std::vector<economy::GiftClass>{};
}

bool CampaignsManager::CampaignHasRemoveAds() const {
    return currentCampaign && currentCampaign->removeAds;
}

void CampaignsManager::RemainingCampaignTimeCounter(Label& text) {
    // The routine belongs to the label but reads this manager's end time each second, so a changed
    // campaignEndDateTime shows at the next tick.
    text.StartRoutine(CountDownOn(Ref<Label>(&text)));
}

Routine CampaignsManager::CountDownOn(Ref<Label> text) {
    // On the label, so that it ends with its screen.
    while (text && campaignEndDateTime - LocalNow() > TimeSpan::Zero()) {
        remainingCampaignTime = campaignEndDateTime - LocalNow();
        text->SetText(CampaignCountdownText(remainingCampaignTime));
        co_await WaitFor::Seconds(1);
    }
    // The offer stays until the next start, but its time has run out.
    if (text) text->SetPhrase(Phrase("Time is over"));
}

void CampaignsManager::OpenCampaignPopup() {
    const int hero = Preferences::GetInt(HeroKey, 0);
    // This route sends the event twice, with false and then true; the map's step sends it only
    // with false.
    services::EventAnalyticsManager::CampaignShow(EnumName(campaignType), hero, false);
    services::EventAnalyticsManager::CampaignShow(EnumName(campaignType), hero, true);
    if (const ui::Popup* popup = ui::PopupReferenceHolderMap::Campaign()) ui::PopupManager::Instance->OpenPopup(popup);
}

bool CampaignsManager::ObjectCanOpen() {
    return currentCampaign && StaticPlayerPref::LastOpenedLevel() >= currentCampaign->firstAppearLevelNo &&
           !campaignPurchasedBlock && !campaignWaitingBlock && InternetConnectionListener::IsOnline();
}

void CampaignsManager::AutoOpenCampaignPopup() {
    const int count = Economy().campaignSessionCount;
    const int sessions = PlayerPrefsManager::GetPrefValue<int>(Member::CampaignSessionCheck);
    // Opens in sessions that divide evenly by the count: with 3, sessions 3 and 6 pass and 4
    // doesn't. A count of 0 would divide by zero, so the session number itself is used and only
    // session 0 passes.
    const int phase = count == 0 ? sessions : sessions % count;
    const ui::Popup* popup = ui::PopupReferenceHolderMap::Campaign();
    if (!ObjectCanOpen() || PlayerPrefsManager::GetPrefValue<int>(Member::CampaignWindowOpen) != 0 || phase != 0 ||
        !InternetConnectionListener::IsOnline() || !popup) {
        // No popup will close in this case, so the step has to be told now or the map's sequence
        // would keep waiting for it.
        return OnSequenceElementNoAction();
    }
    services::EventAnalyticsManager::CampaignShow(EnumName(campaignType), Preferences::GetInt(HeroKey, 0), false);
    // Set before the popup opens, so that IsStepPopup can already recognise its closing.
    stepIsOpen = true;
    ui::PopupManager::Instance->OpenPopup(popup);
    // Any value but 0 keeps the step from opening the offer again.
    PlayerPrefsManager::SetPrefValue(Member::CampaignWindowOpen, 1);
}

bool CampaignsManager::IsStepPopup(const ui::Popup* closed) {
    // A popup opened through OpenCampaignPopup leaves stepIsOpen false, so its closing doesn't end
    // the step.
    if (!stepIsOpen || closed != ui::PopupReferenceHolderMap::Campaign()) return false;
    stepIsOpen = false;
    return true;
}

void CampaignsManager::OnPopupClosed(const ui::Popup* popup) {
    // The null test matters in a scene without a campaign popup, where a null argument would equal
    // the null holder. Calling an empty refreshButtons would throw.
    if (popup && popup == ui::PopupReferenceHolderMap::Campaign() && MapLinks::refreshButtons)
        MapLinks::refreshButtons();
}

void CampaignsManager::SendPurchaserEvent(const std::string& id) {
    if (store::PurchasingManager::Instance) store::PurchasingManager::Instance->Buy(id);
}

bool CampaignsManager::IsCampaignPopup(std::string_view id) {
    // Matches by prefix, so longer product ids that begin this way count as campaign purchases
    // too.
    return id.starts_with("whistle_3");
}

void CampaignsManager::CampaignPurchased(const std::string& id) {
    // A campaign product bought outside the regular map scene starts no block.
    if (!IsCampaignPopup(id) || !ui::SceneController::IsCurrentSceneMapRegular()) return;
    StartRoutine(WaitThenBlock());
}

Routine CampaignsManager::WaitThenBlock() {
    // The block waits until the purchase-processing popup is no longer the active one; a scene
    // without that popup or without a popup manager doesn't wait.
    co_await WaitFor::Until([] {
        const ui::Popup* processing = ui::PopupReferenceHolderMap::PurchaseProcessing();
        return !processing || !ui::PopupManager::Instance || ui::PopupManager::Instance->ActivePopup() != processing;
    });
    // The twelve hours count from this moment, not from the purchase: at 20:00 the stored end is
    // 08:00 the next day.
    Preferences::SetString(PurchaseBlockKey, LocalNow().AddHours(PurchaseBlockHours).ToString(StoredTimeForm));
    StartRoutine(CampaignPurchasedCountdown());
}

// Runs at each enabling and after each campaign purchase. With nothing stored it checks the cycle
// at once; otherwise it holds the block until the stored moment and checks afterwards.
Routine CampaignsManager::CampaignPurchasedCountdown() {
    const std::string stored = Preferences::GetString(PurchaseBlockKey);
    Log::Info("campaignPurchasedCountdown {} campaignPurchasedBlock {}", stored, Flag(campaignPurchasedBlock));
    if (stored.empty()) {
        CheckCurrentCampaign();
        co_return;
    }
    const std::optional<DateTime> until = DateTime::TryParseExact(stored, StoredTimeForm);
    if (!until) {
        Log::Error("campaignPurchasedCountdown: \"{}\" is not {}; no campaign in this run", stored, StoredTimeForm);
        // Leaves without checking the cycle, so this routine sets no offer.
        co_return;
    }
    // Compares with the clock anew each second instead of counting down, so time spent paused
    // counts too. A stored moment already past skips the loop.
    while (*until > LocalNow()) {
        campaignPurchasedBlock = true;
        co_await WaitFor::Seconds(1);
    }
    co_await WaitFor::Seconds(1);
    // Must be cleared before the check, which returns at once while the block is set.
    campaignPurchasedBlock = false;
    CheckCurrentCampaign();
}

void CampaignsManager::ClosePopupAndButton() {
    const ui::Popup* popup = ui::PopupReferenceHolderMap::Campaign();
    if (popup && ui::PopupManager::Instance) ui::PopupManager::Instance->ClosePopup(popup);
}

void CampaignsManager::OnSequenceElementCompleted() {
    CampaignSequenceController::ReportCompleted();
}

void CampaignsManager::OnSequenceElementNoAction() {
    CampaignSequenceController::ReportNoAction();
}

void CampaignsManager::SpecialDayControl() {
    // Without a matching day specialDay keeps its value, which is Blank at first.
    if (const auto day = FindSpecialDay(Economy().specialDays, LocalNow())) specialDay = *day;
}

}  // namespace glimmer::features
