#pragma once

#include <string>

#include "foundation/preferences/player_prefs_parser.h"
#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// The stars earned on each level of the world map.
class LevelStarController : public Component {
public:
    static constexpr std::string_view levelStarPrefKey = "LevelStarsString";
    static constexpr std::string_view DefaultOldStarPrefKey = "Level.{0:000}.StarsCount";

    static inline Ref<LevelStarController> Instance;
    /// The pattern of the older generation's keys, one per level.
    std::string oldStarPrefKey{DefaultOldStarPrefKey};

    /// Loaded on first use if nothing has loaded it yet.
    static const LevelValues& LevelStars();
    /// Loads the map. Completed levels that the stored text lacks are filled in from the older keys.
    static void SetLevelStars();
    /// Gives every level up to `lastOpenedLevel` an entry, from the older keys, which it deletes.
    static void CreateLevelStarsPref(int lastOpenedLevel);
    /// Replaces the whole map, as far as `Bound` keeps it.
    static void SaveLevelStars(LevelValues stars);
    /// Keeps the map's levels only, each with 0 to 3 stars, so that a hand-edited or downloaded map can't swell the
    /// save or the totals. Whether anything changed.
    static bool Bound(LevelValues& stars);

    static void UpdateLevelStar(int level, int star);
    /// Whether `star` would be the level's first or best result.
    static bool CanUpdateLevelStar(int level, int star);
    /// 0 when the level has no entry.
    static int TryGetLevelStarValue(int level);
    static int GetEarnedStarCount();

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace glimmer::inline foundation
