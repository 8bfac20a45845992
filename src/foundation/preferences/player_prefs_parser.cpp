/*
 * Packs a map from level to number into one preference text and unpacks it again. Nothing is
 * cached: each lookup parses the whole text, and saving one level reads, changes and rewrites it,
 * so many changes are cheaper made on one `GetAllValues` map and saved once.
 */
#include "foundation/preferences/player_prefs_parser.h"

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::inline foundation {

LevelValues PlayerPrefsParser::GetAllValues(std::string_view playerPrefsKey) {
    LevelValues values;
    for (const std::string& item : Split(Preferences::GetString(playerPrefsKey), '-', EmptyPieces::Skip)) {
        const auto parts = Split(item, ',', EmptyPieces::Skip);
        if (parts.size() < 2) {
            Log::Error("{} | skipped the unreadable item \"{}\"", playerPrefsKey, item);
            continue;
        }
        // A new entry starts at 0 and max keeps the higher duplicate: "5,1-5,3-" gives 3 for level
        // 5.
        int& value = values[TryParse<int>(parts[0]).value_or(0)];
        value = std::max(value, TryParse<int>(parts[1]).value_or(0));
    }
    return values;
}

void PlayerPrefsParser::SaveValuesToPlayerPrefs(const LevelValues& values, std::string_view playerPrefsKey) {
    std::string text;
    for (const auto& [level, value] : values) fmt::format_to(std::back_inserter(text), "{},{}-", level, value);
    Preferences::SetString(playerPrefsKey, text);
}

void PlayerPrefsParser::SaveValues(std::string_view playerPrefsKey, int levelID, int value) {
    LevelValues values = GetAllValues(playerPrefsKey);
    values[levelID] = value;
    SaveValuesToPlayerPrefs(values, playerPrefsKey);
}

int PlayerPrefsParser::GetValueForALevel(std::string_view playerPrefsKey, int levelID) {
    // `[]` may add an absent level, but only to this temporary map, not to the stored text.
    return GetAllValues(playerPrefsKey)[levelID];
}

}  // namespace glimmer::inline foundation
