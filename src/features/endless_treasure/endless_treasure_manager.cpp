/*
 * Keeps the player's place in a weekly chain of packages and decides when the week turns. The
 * place, the week's end and the week left last are stored in preferences, so they outlive the
 * manager, which is made anew for each map visit. ObjectCanOpen brings the week up to date before
 * it answers; the sequence methods then open the popup or report that the step has nothing to do.
 * Claims move the place on by one, or from the last package back to the start of the repeating
 * tail.
 */
#include "features/endless_treasure/endless_treasure_manager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "economy/config/game_economy_initializer.h"
#include "features/common/feature_step.h"
#include "features/common/package_sales.h"
#include "features/common/periods.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/date_time_serializer.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/config/fire_events.h"
#include "ui/popup_stack/popup_holders.h"

namespace glimmer::features {
namespace {

using Prefs = PlayerPrefsManager;
using services::EventAnalyticsManager;
using services::FireEvents;

constexpr auto ResetStamp = PlayerPrefsEnums::LastDayOpenedEndlessTreasure;
/// The week left last: its end in Unix seconds and the package to claim next in it, "END PACKAGE".
constexpr std::string_view SetAsideKey = "EndlessTreasureSetAside";
/// The tail that repeats holds this many paid packages.
constexpr int PaidPackagesInLoop = 2;

bool IsUnlocked() {
    return StaticPlayerPref::LastOpenedLevel() >= StaticGameVariables::EndlessOpeningLevel();
}

struct WeekSetAside {
    DateTime end;
    int package = 0;
};

std::optional<WeekSetAside> LoadSetAside() {
    const std::string text = Preferences::GetString(SetAsideKey);
    if (IsBlank(text)) return std::nullopt;
    const std::vector<std::string> parts = Split(text, ' ');
    if (parts.size() == 2) {
        // Both parts must parse and the package can't be negative: "END 4" with a valid END
        // resumes at package 4, while "END -1" or a lone END is logged and dropped.
        const auto end = ParseStamp(parts[0]);
        const auto package = TryParse<int>(parts[1]);
        if (end && package && *package >= 0) return WeekSetAside{*end, *package};
    }
    Log::Warning("EndlessTreasureManager | the week set aside is unreadable and dropped: \"{}\"", text);
    return std::nullopt;
}

void SaveSetAside(const WeekSetAside& week) {
    Preferences::SetString(SetAsideKey, fmt::format("{} {}", week.end.ToUnixSeconds(), week.package));
}

}  // namespace

void EndlessTreasureManager::OnCreate() {
    if (!ClaimSlot(Instance)) return Object().Destroy();
    // Now, not when the scene starts: the map asks about its buttons as it starts, which may be first, and a week
    // that seemed not to have ended would hide the button without starting the next.
    CurrentTime = DeviceUtcNow();
    // The chain must be filled before TryActivateEndlessMode, which compares the stored place with
    // its last index.
    GetTimeForReset();
    FillEndlessData();
    TryActivateEndlessMode();
}

void EndlessTreasureManager::OnEnable() {
    ui::PopupManager::PopupClosed.Subscribe(this, &EndlessTreasureManager::OnPopupClose);
}

void EndlessTreasureManager::OnDisable() {
    ui::PopupManager::PopupClosed.Unsubscribe(this);
}

int EndlessTreasureManager::CurrentEndlessPackageId() const {
    const int last = std::max(static_cast<int>(Data.size()) - 1, 0);
    // Only the reading is clamped; the stored number stays. In a chain of 10, a stored 14 reads as
    // 9. An empty chain reads as 0.
    return std::clamp(Prefs::GetPrefValue<int>(PlayerPrefsEnums::CurrentEndlessPackageId), 0, last);
}

void EndlessTreasureManager::SetCurrentEndlessPackageId(int index) {
    Prefs::SetPrefValue(PlayerPrefsEnums::CurrentEndlessPackageId, index);
}

void EndlessTreasureManager::FillEndlessData() {
    // The popup calls this again whenever it is enabled, so the chain may change length between
    // claims; CurrentEndlessPackageId copes with a shorter one.
    Data = economy::GameEconomyInitializer::Current().endlessTreasureData;
}

void EndlessTreasureManager::IncreaseCurrentPackageId() {
    // In a chain of 10, a claim at 4 moves to 5. A claim at 9 has already been moved to the start
    // of the tail by TryActivateEndlessMode, so nothing is added.
    if (!TryActivateEndlessMode()) SetCurrentEndlessPackageId(CurrentEndlessPackageId() + 1);
}

bool EndlessTreasureManager::TryActivateEndlessMode() {
    SetEndlessModeActivationIndex();
    // An empty chain never matches, as its last index would be -1 while the current one reads 0.
    isEndlessModeEnabled = CurrentEndlessPackageId() == std::ssize(Data) - 1;
    if (isEndlessModeEnabled) SetCurrentEndlessPackageId(endlessModeActivationIndex);
    return isEndlessModeEnabled;
}

int EndlessTreasureManager::GetSecondInAppIdAtLast() const {
    int paid = 0;
    // With paid packages at 2, 5 and 8 in a chain of 10, the walk counts 8, then 5, and returns 5,
    // so the tail that repeats is 5 to 9. Index 0 needs no look, since it is also the answer when
    // fewer are found.
    for (int index = static_cast<int>(Data.size()) - 1; index > 0; --index) {
        if (!Data[index].IsFree && ++paid == PaidPackagesInLoop) return index;
    }
    return 0;
}

DateTime EndlessTreasureManager::GetDate() {
    return NextMonday(DeviceUtcNow());
}

void EndlessTreasureManager::GetTimeForReset() {
    const std::string text = Prefs::GetPrefValue<std::string>(ResetStamp);
    const auto stored = ParseStamp(text);
    // Without a stored stamp the coming Monday holds in memory only; ControlEndlessSystem or
    // TurnToThisWeek writes it later.
    TimeForReset = stored.value_or(GetDate());
    // Left in place, an unreadable stamp would put the end of the week off for ever.
    if (!stored && !text.empty()) SaveTimeToResetEndless();
}

void EndlessTreasureManager::SaveTimeToResetEndless() {
    TimeForReset = GetDate();
    WriteStamp(ResetStamp, TimeForReset);
}

void EndlessTreasureManager::ResetEndlessSystem() {
    SetCurrentEndlessPackageId(0);
    SaveTimeToResetEndless();
}

bool EndlessTreasureManager::IsWeekDatedAhead() const {
    return TimeForReset > GetDate() && IsDeviceClockConfirmed();
}

void EndlessTreasureManager::TurnToThisWeek() {
    // A clock that was wrong for a while may have taken the player to another week and back: each week keeps the
    // packages claimed in it, and pays them once.
    const std::optional<WeekSetAside> back = LoadSetAside();
    // The order matters: this overwrites the text LoadSetAside has just read, and needs the old
    // end before the next line replaces it. A player at package 4 of week A who lands in week B
    // starts at 0 with A set aside, and on returning to A resumes at 4.
    SaveSetAside({TimeForReset, CurrentEndlessPackageId()});
    SaveTimeToResetEndless();
    SetCurrentEndlessPackageId(back && back->end == TimeForReset ? back->package : 0);
}

TimeSpan EndlessTreasureManager::CalculateRemainingTime() const {
    // Uses the clock of this moment, so it keeps falling while the scene runs;
    // EndlessTimeIsFinished uses the time at creation and changes only with TimeForReset.
    return TimeForReset - DeviceUtcNow();
}

std::string EndlessTreasureManager::GetFormattedRemainingTime() const {
    return CountdownText(CalculateRemainingTime());
}

bool EndlessTreasureManager::IsEndlessTreasureAvailable() {
    // Needs network time and a finished fetch before the value is read, and only the exact text
    // "true" switches the feature on.
    return DefaultDateTimeNowProvider::Instance().IsUsingNetworkTime() && FireEvents::Instance &&
           FireEvents::Instance->isFetchCompleted && FireEvents::RemoteConfigGetValue("IsEndlessAvailable") == "true";
}

bool EndlessTreasureManager::ObjectCanOpen() {
    // Goes first because it may replace TimeForReset. Tested before that, a week that had just
    // ended would hide the feature although the next had begun.
    ControlEndlessSystem();
    return !EndlessTimeIsFinished() && IsUnlocked();
}

void EndlessTreasureManager::ControlEndlessSystem() {
    IsEndlessAvailable = IsEndlessTreasureAvailable();
    if (!IsUnlocked() || !IsEndlessAvailable) return OnSequenceElementNoAction();
    // The first week runs only from when the player has seen the feature.
    if (!DisplayedEndlessPopupOnce()) SaveTimeToResetEndless();
    // For a player who hasn't seen the popup this returns at once, so the end is simply moved to
    // the coming Monday at each call.
    CheckEndlessTreasureAvailability();
}

void EndlessTreasureManager::CheckEndlessTreasureAvailability() {
    if (!DisplayedEndlessPopupOnce()) return;
    if (EndlessTimeIsFinished() || IsWeekDatedAhead()) TurnToThisWeek();
}

bool EndlessTreasureManager::DisplayedEndlessPopupOnce() {
    return Prefs::GetPrefValue<int>(PlayerPrefsEnums::DisplayedEndlessTreasurePopupOnce) == 1;
}

void EndlessTreasureManager::SetDisplayedEndlessPopupOnce(bool value) {
    Prefs::SetPrefValue(PlayerPrefsEnums::DisplayedEndlessTreasurePopupOnce, value ? 1 : 0);
}

DateTime EndlessTreasureManager::DisplayedEndlessPopupAt() {
    const auto text = Prefs::GetPrefValue<std::string>(PlayerPrefsEnums::DisplayedEndlessTreasurePopupAt);
    // An empty or unreadable stamp falls back to the earliest date-time, which lies outside
    // today's range, so the daily popup is due.
    return DateTimeSerializer::Legacy::ParseTimestampOrDateTime(text, DateTime::MinValue(), false);
}

void EndlessTreasureManager::SetDisplayedEndlessPopupAt(DateTime instant) {
    WriteStamp(PlayerPrefsEnums::DisplayedEndlessTreasurePopupAt, instant);
}

void EndlessTreasureManager::EndlessTreasureSequenceStart() {
    // IsEndlessAvailable is false until ControlEndlessSystem has set it, so ObjectCanOpen has to
    // run before the sequence reaches this step.
    IsUnlocked() && IsEndlessAvailable ? ShowEndlessTreasurePopupOncePerLifetime() : OnSequenceElementNoAction();
}

void EndlessTreasureManager::ShowEndlessTreasurePopupOncePerLifetime() {
    if (DisplayedEndlessPopupOnce()) return OnSequenceElementNoAction();
    // Marked only once it has opened: a map without the popup leaves it due.
    if (ShowEndlessTreasurePopup()) SetDisplayedEndlessPopupOnce(true);
}

void EndlessTreasureManager::ShowEndlessTreasurePopupOncePerDay() {
    const DateTime today = DefaultDateTimeNowProvider::Instance().Today();
    const DateTime shown = DisplayedEndlessPopupAt();
    // Compares in UTC with the next midnight left out. If today is local at UTC+3, it runs from
    // 21:00 UTC on the day before up to, but not including, 21:00 UTC.
    if (shown >= today.ToUniversalTime() && shown < today.AddDays(1).ToUniversalTime()) {
        return OnSequenceElementNoAction();
    }
    ShowEndlessTreasurePopup();
    SetDisplayedEndlessPopupAt(today);
}

bool EndlessTreasureManager::ShowEndlessTreasurePopup() {
    // Once the popup is open the step stays unfinished; OnPopupClose completes it when this popup,
    // and no other, closes.
    if (IsUnlocked() && TryOpenPopup(ui::PopupReferenceHolderMap::EndlessPopup())) return true;
    OnSequenceElementNoAction();
    return false;
}

void EndlessTreasureManager::OnPopupClose(const ui::Popup* popup) {
    if (popup == ui::PopupReferenceHolderMap::EndlessPopup()) OnSequenceElementCompleted();
}

void EndlessTreasureManager::OnSequenceElementCompleted() {
    if (auto* element = Object().Get<ui::SequenceElementBase>()) element->ComplateEvent();
}

void EndlessTreasureManager::OnSequenceElementNoAction() {
    if (auto* element = Object().Get<ui::SequenceElementBase>()) element->NoAction();
}

void EndlessTreasureManager::SendVirtualFirebaseEvents(economy::GiftType type, int amount, int step) {
    EventAnalyticsManager::EarnVirtualCurrencyEvent("EndlessTreasure", ToText(type), amount, {{"step", ToText(step)}});
}

void EndlessTreasureManager::SendECommerceFirebaseEvents(const std::string& packageID) {
    // Without a store price the event is still sent, with the default amount and currency.
    const StorePrice price = StorePriceOf(packageID).value_or(StorePrice{});
    EventAnalyticsManager::SendRewardSystemECommerce(packageID, price.amount, price.currency, packageID);
}

}  // namespace glimmer::features
