#include "economy/wheel/daily_rewards.h"

#include "ads/ads_manager.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::economy {
namespace {

using enum DailyRewardState;
using store::AdsManager;
using ui::PopupManager;
using ui::PopupReferenceHolderMap;

constexpr std::string_view TimeKey = "LastRewardTime", FreeKey = "TakenFreeReward", AdsKey = "TakenAdsReward";

const INetworkTimeManager& Clock() {
    return DefaultDateTimeNowProvider::Instance();
}

/// A claim dated on a later day than today was made by a clock that was ahead, and keeps no spin back.
bool IsNewDay(DateTime today, DateTime claimDay) {
    return today != claimDay;
}

bool IsLevelReached() {
    return StaticPlayerPref::LastOpenedLevel() >= StaticGameVariables::DailyRewardOpeningLevel();
}

}  // namespace

DailyRewards& DailyRewards::instance() {
    return current ? *current : SceneObject::Create("DailyRewards").Add<DailyRewards>();
}

int DailyRewards::FreeDailyRewardCounter() {
    return Preferences::GetInt(FreeKey);
}

int DailyRewards::AdsDailyRewardCounter() {
    return Preferences::GetInt(AdsKey);
}

void DailyRewards::OnCreate() {
    ClaimSlot(current, Duplicate::DestroysItsObject);
}

void DailyRewards::OnEnable() {
    PopupManager::PopupClosed.Subscribe(this, [this](const ui::Popup* popup) {
        if (popup == PopupReferenceHolderMap::DailyReward()) OnSequenceElementCompleted();
    });
    ShowWarning((Clock().IsUsingNetworkTime() && status == FreeDailyRewardAvaible) ||
                (status == AdsDailyReward && AdsManager::IsRewardedVideoReady()));
}

void DailyRewards::OnDisable() {
    PopupManager::PopupClosed.Unsubscribe(this);
}

bool DailyRewards::ObjectCanOpen() {
    return IsLevelReached() && AdsManager::IsRewardedVideoReady();
}

bool DailyRewards::IsAdSpinLeft() const {
    return AdsDailyRewardCounter() < maxAdsRewardCount && AdsManager::IsRewardedVideoReady();
}

void DailyRewards::CheckDailyRerwardActiveted() {
    const bool waiting = IsAdSpinLeft() && IsLevelReached();
    ShowWarning(waiting);
    DailyRewardIconControl(waiting);

    if (Clock().IsUsingNetworkTime() && IsLevelReached()) {
        CheckDailyReward(true);
        ++dailyRewardCounter;
    } else {
        HideMapButton();
        OnSequenceElementNoAction();
    }
}

void DailyRewards::CheckDailyReward(bool state) {
    const std::string stored = Preferences::GetString(TimeKey);
    Log::Info("Daily reward Status : {} Last Reward Date : {}", EnumName(status), stored);
    const bool isPeriodHit = dailyRewardCounter % dailyRewardPeriod == 0;
    const std::optional<DateTime> last = DateTime::TryParseExact(stored, "O");

    if (!Clock().IsUsingNetworkTime()) {
        status = DailyRewardNotAvaible;
        HideMapButton();
    } else if (IsBlank(stored) && isPeriodHit) {
        DailyRewardIconControl(true);
        return OpenWheel();
    } else if (!last) {
        Log::Error("Value is couldn't parse {}", stored);
    } else if (IsNewDay(Clock().UtcNow().Date(), last->ToUniversalTime().Date()) && isPeriodHit) {
        Preferences::SetInt(FreeKey, 0);
        Preferences::SetInt(AdsKey, 0);
        ShowWarning(true);
        return OpenWheel();
    } else {
        CheckSameDayDailyReward();
    }
    if (state) OnSequenceElementNoAction();
}

void DailyRewards::OpenWheel() {
    // The wheel asks again as it shows, and finds the free spin then.
    status = AdsDailyReward;
    const ui::Popup* wheel = PopupReferenceHolderMap::DailyReward();
    if (!wheel->ObjectInScene) PopupManager::Instance->OpenPopup(wheel);
}

void DailyRewards::CheckSameDayDailyReward() {
    status = FreeDailyRewardCounter() < maxFreeRewardCount ? FreeDailyRewardAvaible
             : IsAdSpinLeft()                              ? AdsDailyReward
                                                           : DailyRewardNotAvaible;
    ShowWarning(status != DailyRewardNotAvaible);
    DailyRewardIconControl(status != DailyRewardNotAvaible);
}

void DailyRewards::ClaimPrize() {
    Log::Info("Claim prize");
    const std::string now = Clock().UtcNow().WithKind(DateTimeKind::Utc).ToString("O");
    Preferences::SetString(TimeKey, now);
    Log::Info("Daily Reward claim date updated {}", now);
    if (status == FreeDailyRewardAvaible) Preferences::SetInt(FreeKey, FreeDailyRewardCounter() + 1);
    if (status == AdsDailyReward) Preferences::SetInt(AdsKey, AdsDailyRewardCounter() + 1);
    ShowWarning(false);
}

void DailyRewards::Reset() {
    Preferences::DeleteKey(TimeKey);
}

void DailyRewards::DailyRewardIconControl(bool show) {
    if (show && DailyRewardMap) DailyRewardMap->SetActive(true);
}

void DailyRewards::HideMapButton() {
    if (DailyRewardMap) DailyRewardMap->SetActive(false);
}

void DailyRewards::ShowWarning(bool shown) {
    if (Warning) Warning->SetActive(shown);
}

}  // namespace glimmer::economy
