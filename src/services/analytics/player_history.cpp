/*
 * Keeps the first session's time and the lifetime revenue in preferences, with no copy in memory,
 * so each read sees the latest stored value.
 */
#include "services/analytics/player_history.h"

#include "foundation/time/default_date_time_now_provider.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::services {
namespace {

constexpr std::string_view FirstSessionKey = "FirstSessionDate", DatePattern = "dd.MM.yyyy HH:mm";
constexpr std::string_view RevenueKey = "TotalRevenue";

}  // namespace

void PlayerHistory::RecordFirstSession() {
    if (Preferences::HasKey(FirstSessionKey)) return;
    // The pattern has no seconds, so a start at 10:15:42 is stored as 10:15.
    Preferences::SetString(FirstSessionKey, DefaultDateTimeNowProvider::Instance().UtcNow().ToString(DatePattern));
}

std::optional<DateTime> PlayerHistory::FirstSessionDate() {
    const std::string text = Preferences::GetString(FirstSessionKey);
    // A plain number is read as Unix seconds, so 86400 means one day after the epoch. Other text
    // must match DatePattern.
    if (const auto unixSeconds = TryParse<std::uint32_t>(text)) return DateTime::UnixEpoch().AddSeconds(*unixSeconds);
    return DateTime::TryParseExact(text, DatePattern);
}

float PlayerHistory::TotalRevenue() {
    return Preferences::GetFloat(RevenueKey);
}

void PlayerHistory::AddRevenue(double dollars) {
    Preferences::SetFloat(RevenueKey, static_cast<float>(TotalRevenue() + dollars));
}

}  // namespace glimmer::services
