/*
 * Moves an older save's counts and timers to the keys in use now. ConvertAllPrefs runs four
 * conversions that only read the store and fill one model with keys to delete, amounts to add and
 * texts to set; Apply then writes them, and the managed preferences are set last. A conversion
 * that finds its old key queues it for deletion, so an empty delete list means there is nothing to
 * convert, and a run after a finished one stops there.
 */
#include "foundation/preferences/convert_whistle_prefs.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "foundation/preferences/player_prefs_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::inline foundation {

namespace {

// Two old keys may share a new one, and their counts add up: 2 of rocketBoost and 3 of ivyBoost
// raise ExtraSwitchBallsBoost by 5.
constexpr std::pair<std::string_view, std::string_view> RenamedCounts[] = {
    {"FireArrow", "SideBoosterTutorial_Red"},
    {"WaterArrow", "SideBoosterTutorial_Blue"},
    {"VendaArrow", "SideBoosterTutorial_Yellow"},
    {"GrowArrow", "SideBoosterTutorial_Green"},
    {"rocketBoost", "ExtraSwitchBallsBoost"},
    {"ivyBoost", "ExtraSwitchBallsBoost"},
    {"lavaBoost", "AimBoost"},
    {"RainbowBallBoost", "ColorBallBoost"},
};
constexpr int OldMaxLifeCount = 5;
constexpr float OldRegenerationSeconds = 900;
constexpr int LastLevelForBoosterTutorial = 15;

// HasPrefValue is false for every key while the type table can't be loaded, so the conversion then
// finds nothing and leaves the old keys in place.
bool Has(std::string_view key) {
    return PlayerPrefsManager::HasPrefValue(key);
}

void Require(std::string_view key) {
    if (!Has(key)) throw std::out_of_range(fmt::format("ConvertWhistlePrefs | \"{}\" is missing", key));
}

// A missing stamp throws and ends the whole conversion, while one that isn't a number gives
// nothing and lets the caller go on without it.
std::optional<std::int64_t> ExitStamp(std::string_view key) {
    Require(key);
    return TryParse<std::int64_t>(Preferences::GetString(key));
}

/// The older timers were kept as the seconds left at an exit time; today's as the Unix second at which they end.
std::optional<std::string> TimerEnd(std::string_view exitKey, std::string_view secondsLeftKey) {
    Require(secondsLeftKey);
    const auto exit = ExitStamp(exitKey);
    if (!exit) return std::nullopt;
    // With an exit at 1000 and 90.5 seconds left, the end is 1090: the fraction is cut off.
    return ToText(*exit + static_cast<std::int64_t>(Preferences::GetFloat(secondsLeftKey)));
}

/// Gathers every change before it makes any, so a conversion that fails leaves the store as it was.
class ConvertWhistleModel {
public:
    void ConvertCounts() {
        for (const auto& [oldKey, newKey] : RenamedCounts) {
            if (!Has(oldKey)) continue;
            addedInts[newKey] += Preferences::GetInt(oldKey);
            deletePrefs.push_back(oldKey);
        }
    }

    void ConvertUnlimitedLives() {
        if (!Has("LifesUnlimited")) return;
        if (Preferences::GetInt("LifesUnlimited") == 0) {
            texts["UnlimitedTimeEndDate"] = "0";
        } else if (const auto end = TimerEnd("DateOfExit3Timestamp", "RestLifeTimer3")) {
            texts["UnlimitedTimeEndDate"] = *end;
            Log::Info(*end);
        }
        // Dropped even when the exit stamp was unreadable; the end date then keeps the value it
        // has.
        Drop({"LifesUnlimited", "UnlimitedLifeTime", "RestLifeTimer3", "DateOfExit3Timestamp"});
    }

    void ConvertLifeTimer(std::int64_t now) {
        if (!Has("RestLifeTimer")) return;
        // A missing count is read as full. With full lives 0 is added, and the exit stamp isn't
        // needed.
        const bool wasFull = Preferences::GetInt("Lifes", OldMaxLifeCount) == OldMaxLifeCount;
        addedInts["SingleRegenerationTimeSpan"] = wasFull ? 0 : SecondsRegenerated(now);
        Drop({"RestLifeTimer"});
    }

    void ConvertRewardMapTimer() {
        if (!Has("RestLifeTimer4")) return;
        if (const auto end = TimerEnd("DateOfExit4Timestamp", "RestLifeTimer4")) texts["RewardMapExpireTime"] = *end;
        Drop({"RestLifeTimer4", "DateOfExit4Timestamp"});
    }

    bool IsOldSchool() const { return !deletePrefs.empty(); }

    void Apply() const {
        for (const auto key : deletePrefs) Preferences::DeleteKey(key);
        // Counts are added to what the new key already holds, while the texts below replace it.
        for (const auto& [key, value] : addedInts) Preferences::SetInt(key, Preferences::GetInt(key) + value);
        for (const auto& [key, text] : texts) Preferences::SetString(key, text);
    }

private:
    // With 600 seconds left at the exit and 200 gone since, 400 remain, so 500 of the 900 have
    // passed. The result isn't capped at 900: after 10000 seconds away it is 10300. With an
    // unreadable stamp, the time away isn't counted.
    static int SecondsRegenerated(std::int64_t now) {
        float secondsLeft = Preferences::GetFloat("RestLifeTimer");
        if (const auto exit = ExitStamp("DateOfExitTimestamp")) {
            Log::Info("Date Of exit : {}", *exit);
            Log::Info("RestLifeTimer :{}", secondsLeft);
            secondsLeft -= static_cast<float>(static_cast<int>(now - *exit));
            Log::Info("RestLifeTimer dateofexit çıktıktan sonra :{}", secondsLeft);
        }
        Log::Info("Single reg : {}", OldRegenerationSeconds - secondsLeft);
        return static_cast<int>(OldRegenerationSeconds - secondsLeft);
    }

    void Drop(std::initializer_list<std::string_view> keys) { deletePrefs.insert(deletePrefs.end(), keys); }

    // Views are enough, as the keys put in here are literals.
    std::vector<std::string_view> deletePrefs;
    std::map<std::string_view, int> addedInts;
    std::map<std::string_view, std::string> texts;
};

}  // namespace

void ConvertWhistlePrefs::ConvertAllPrefs(const IDateTimeNowProvider& nowProvider) {
    ConvertWhistleModel model;
    model.ConvertCounts();
    model.ConvertUnlimitedLives();
    model.ConvertLifeTimer(nowProvider.UtcNowTimestamp());
    model.ConvertRewardMapTimer();
    if (!model.IsOldSchool()) return;

    model.Apply();
    Log::Info("ConvertWhistlePrefs | Old School Player detected. PlayerPrefs converted.");
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::BoostTutorial, 0);
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::OldSchoolPlayer, 1);
    if (PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::lastOpenedLevel) <= LastLevelForBoosterTutorial) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::OldSchoolPlayerMenuPlayTutorial, 1);
    }
}

}  // namespace glimmer::inline foundation
