#pragma once

#include <functional>
#include <vector>

#include "platform/animation/tween.h"
#include "platform/runtime/event.h"
#include "screens/map/map_level.h"

namespace glimmer::ui {

enum class TranslationType { Teleportation, Walk };

/// The facade of a map whose level buttons all exist at once, such as the reward map. The world map uses it only to
/// move the open level on and to ask whether clicks are allowed. Whatever reads a setting needs the instance.
class LevelsMap final : public Component {
public:
    static inline Ref<LevelsMap> Instance;
    static inline Event<int> LevelSelected, LevelReached;

    bool IsClickEnabled = true, IsConfirmationEnabled = true, StarsEnabled = true;
    StarsType starsType = StarsType::Solid;
    TranslationType translationType = TranslationType::Teleportation;
    /// Who walks the map, and at how many world units a second.
    Ref<SceneObject> character;
    float walkingSpeed = 6;
    Ref<MapLevel> CharacterLevel;
    /// The progress store's way to forget a level.
    std::function<void(int level)> clearLevelProgress;

    static void OnLevelSelected(int number);
    /// Does nothing on the reward map.
    static void SetOpenLevel(int levelNumber);
    /// Those of the scene, by number.
    static const std::vector<Ref<MapLevel>>& GetMapLevels();
    static Ref<MapLevel> GetLevel(int number);
    static void GoToLevel(int number);
    static void ClearAllProgress();

    static bool GetIsClickEnabled() { return Instance->IsClickEnabled; }
    static bool IsStarsEnabled() { return Instance->StarsEnabled; }
    static bool GetIsConfirmationEnabled() { return Instance->IsConfirmationEnabled; }

    void SetStarsType(StarsType type);
    void SetStarsEnabled(bool shown);

    void OnCreate() override;
    void OnEnable() override { UpdateMapLevels(); }
    void OnDestroy() override { mapLevels.clear(); }

private:
    void UpdateMapLevels();
    void WalkTo(MapLevel& level);
    void Arrive(MapLevel& level);

    static inline std::vector<Ref<MapLevel>> mapLevels;
    Tween walk;
};

}  // namespace glimmer::ui
