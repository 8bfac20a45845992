/*
 * Writes the time as a Unix-seconds text whenever the game is paused or loses focus, with a flag
 * telling whether the time server stood behind it. Reads and writes of the stamp first pass
 * through a one-time conversion of the older format, so callers see only the new one.
 */
#include "foundation/time/date_time_manager.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/date_time_serializer.h"
#include "foundation/time/network_time_manager.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::inline foundation {

namespace {

constexpr std::string_view ConvertedKey = "IsExitDateTimeConvertedToUNIX", ByNetworkKey = "ExitDateTimeByNetwork";

std::string StoredStamp() {
    return PlayerPrefsManager::GetPrefValue<std::string>(PlayerPrefsEnums::ExitDateTime);
}

// Falls back to the device clock while no network clock exists.
DateTime NetworkNow() {
    const auto networkClock = NetworkTimeManager::Instance();
    return networkClock ? networkClock->UtcNow() : DateTime::UtcNow();
}

}  // namespace

void DateTimeManager::OnCreate() {
    BehaviourExtensions::MakeSingleton(this, Instance);
}

void DateTimeManager::OnPause(bool paused) {
    if (paused) SetExitDateTimeToNow();
}

void DateTimeManager::OnFocus(bool focused) {
    if (!focused) SetExitDateTimeToNow();
}

void DateTimeManager::ConvertDateTimeToUNIX() {
    if (Preferences::GetInt(ConvertedKey) != 0) return;
    // Uses `StoredStamp` and the manager directly: `ExitDateTime` and `SetExitDateTime` call this
    // method and would recurse, as the flag isn't set yet.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::ExitDateTime,
                                     DateTimeSerializer::Legacy::ConvertToTimestamp(StoredStamp(), NetworkNow()));
    // Set last, so a conversion that throws is tried again at the next access.
    Preferences::SetInt(ConvertedKey, 1);
}

std::string DateTimeManager::ExitDateTime() {
    ConvertDateTimeToUNIX();
    return StoredStamp();
}

void DateTimeManager::SetExitDateTime(std::string_view text) {
    // Must come before the write; otherwise a later access would put the new stamp through the old
    // format's converter.
    ConvertDateTimeToUNIX();
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::ExitDateTime, std::string(text));
}

DateTime DateTimeManager::GetParsedExitTime() {
    return DateTime::FromUnixSeconds(Parse<std::int64_t>(ExitDateTime()));
}

void DateTimeManager::SetExitDateTimeToNow() {
    SetExitDateTime(ToText(NetworkNow().ToUnixSeconds()));
    const auto networkClock = NetworkTimeManager::Instance();
    Preferences::SetInt(ByNetworkKey, networkClock && networkClock->HasNetworkTime() ? 1 : 0);
}

bool DateTimeManager::IsExitDateTimeByNetwork() {
    return Preferences::GetInt(ByNetworkKey, 1) != 0;
}

void DateTimeManager::SetExitDateTimeToGivenDayTest(DateTime date) {
    SetExitDateTime(ToText(date.ToUnixSeconds()));
    // Without the key `IsExitDateTimeByNetwork` falls back to 1, so the given date counts as
    // network time.
    Preferences::DeleteKey(ByNetworkKey);
}

}  // namespace glimmer::inline foundation
