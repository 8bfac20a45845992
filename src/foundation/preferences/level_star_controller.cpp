/*
 * Keeps one map of stars by level in memory and writes the whole map back as one text after a
 * change. The static readers and UpdateLevelStar load it on first use, so they work before the
 * component has started. Loading bounds the map, then fills gaps from the older keys when it has
 * fewer entries than the last opened level.
 */
#include "foundation/preferences/level_star_controller.h"

#include <algorithm>
#include <optional>

#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::inline foundation {

namespace {

std::optional<LevelValues> levelStars;
std::string staticOldStarPrefKey{LevelStarController::DefaultOldStarPrefKey};

LevelValues& LoadedStars() {
    if (!levelStars) LevelStarController::SetLevelStars();
    return *levelStars;
}

void Store() {
    PlayerPrefsParser::SaveValuesToPlayerPrefs(*levelStars, LevelStarController::levelStarPrefKey);
}

}  // namespace

void LevelStarController::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void LevelStarController::OnStart() {
    if (Instance != this) return;
    // Set before the load, which may need the pattern to find the older keys.
    staticOldStarPrefKey = oldStarPrefKey;
    SetLevelStars();
}

const LevelValues& LevelStarController::LevelStars() {
    return LoadedStars();
}

void LevelStarController::SetLevelStars() {
    const int lastOpenedLevel = StaticPlayerPref::LastOpenedLevel();
    levelStars = PlayerPrefsParser::GetAllValues(levelStarPrefKey);
    const bool bounded = Bound(*levelStars);
    // Counted after bounding, so erased entries can lead to a refill: 10 entries with 12 as the
    // last opened level do. This branch stores as well, so the bounded values are kept either way,
    // and a map that needed no change isn't written.
    if (!Preferences::HasKey(levelStarPrefKey) || std::ssize(*levelStars) < lastOpenedLevel) {
        CreateLevelStarsPref(lastOpenedLevel);
    } else if (bounded) {
        Store();
    }
}

bool LevelStarController::Bound(LevelValues& stars) {
    constexpr int MostStars = 3;
    bool changed = false;
    for (auto entry = stars.begin(); entry != stars.end();) {
        if (entry->first < 1 || entry->first > StaticPlayerPref::MapLevels) {
            entry = stars.erase(entry);
            changed = true;
            continue;
        }
        // 7 stars become 3, and -1 becomes 0.
        const int earned = std::clamp(entry->second, 0, MostStars);
        changed |= earned != entry->second;
        entry->second = earned;
        ++entry;
    }
    return changed;
}

void LevelStarController::CreateLevelStarsPref(int lastOpenedLevel) {
    if (!levelStars) levelStars = PlayerPrefsParser::GetAllValues(levelStarPrefKey);
    for (int level = 1; level <= lastOpenedLevel; ++level) {
        const std::string oldKey = Format(staticOldStarPrefKey, level);
        // An entry already in the map wins over the older key, which is deleted either way.
        levelStars->try_emplace(level, Preferences::GetInt(oldKey));
        Preferences::DeleteKey(oldKey);
    }
    Store();
}

void LevelStarController::SaveLevelStars(LevelValues stars) {
    Bound(stars);
    levelStars = std::move(stars);
    Store();
}

void LevelStarController::UpdateLevelStar(int level, int star) {
    // Written as given, even if lower than before; CanUpdateLevelStar does the comparing.
    LoadedStars()[level] = star;
    Store();
}

bool LevelStarController::CanUpdateLevelStar(int level, int star) {
    // The first test lets a first result of 0 stars through, which 0 < 0 would refuse.
    return !LevelStars().contains(level) || TryGetLevelStarValue(level) < star;
}

int LevelStarController::TryGetLevelStarValue(int level) {
    const auto found = LevelStars().find(level);
    return found == LevelStars().end() ? 0 : found->second;
}

int LevelStarController::GetEarnedStarCount() {
    int total = 0;
    for (const auto& [level, stars] : LevelStars()) total += stars;
    return total;
}

}  // namespace glimmer::inline foundation
