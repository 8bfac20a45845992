#pragma once

#include <string_view>

#include "platform/text/ordered_map.h"

namespace glimmer::inline foundation {

using LevelValues = OrderedMap<int, int>;

/// A number per level in one plain key, as "1,3-2,2-3,1-". Values can't be negative: the dash ends an item.
class PlayerPrefsParser {
public:
    /// An unreadable item is logged and skipped; of a level listed twice the higher value counts.
    static LevelValues GetAllValues(std::string_view playerPrefsKey);
    static void SaveValuesToPlayerPrefs(const LevelValues& values, std::string_view playerPrefsKey);
    static void SaveValues(std::string_view playerPrefsKey, int levelID, int value);
    /// 0 when the level has none.
    static int GetValueForALevel(std::string_view playerPrefsKey, int levelID);
};

}  // namespace glimmer::inline foundation
