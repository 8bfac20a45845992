/*
 * Works out the ends of the features' weekly and monthly periods from the device clock, and keeps
 * such instants in the preferences as Unix seconds in text. A stamp therefore comes back in whole
 * seconds, and an unusable text comes back as nothing.
 */
#include "features/common/periods.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/time/date_time_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/network_time_manager.h"
#include "platform/text/strings.h"

namespace glimmer::features {

DateTime DeviceUtcNow() {
    return DefaultDateTimeNowProvider::Instance().UtcNow();
}

bool IsDeviceClockConfirmed() {
    // Weeks and days are not judged to the second.
    constexpr TimeSpan Agreement = TimeSpan::FromMinutes(1);
    const Ref<NetworkTimeManager> network = NetworkTimeManager::Instance();
    return network && network->HasNetworkTime() &&
           Extensions::IsApproximately(DeviceUtcNow(), network->UtcNow(), Agreement);
}

DateTime NextMonday(DateTime utcNow) {
    // The day index starts from 0 on Monday, so a Monday adds 7 and gives the Monday after it,
    // while a Sunday adds 1.
    constexpr int DaysInWeek = 7;
    return utcNow.Date().AddDays(DaysInWeek - Extensions::GetDayIndexWhenMondayIs0(utcNow));
}

DateTime FirstOfNextMonth(DateTime utcNow) {
    // The day becomes 1 before the month is added, so a date such as the 31st needs no fitting
    // into a shorter month.
    return DateTime(utcNow.Year(), utcNow.Month(), 1, 0, 0, 0, DateTimeKind::Utc).AddMonths(1);
}

std::optional<DateTime> ParseStamp(std::string_view text) {
    const auto seconds = TryParse<std::int64_t>(text);
    if (!seconds) return std::nullopt;
    try {
        return DateTime::FromUnixSeconds(*seconds);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::optional<DateTime> ReadStamp(PlayerPrefsEnums member) {
    return ParseStamp(PlayerPrefsManager::GetPrefValue<std::string>(member));
}

void WriteStamp(PlayerPrefsEnums member, DateTime instant) {
    PlayerPrefsManager::SetPrefValue(member, ToText(instant.ToUnixSeconds()));
}

}  // namespace glimmer::features
