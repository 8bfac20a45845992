#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gameplay/level/level_info.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::gameplay {

/// Turns the chosen level's file into a field, a mission and a turn loop. It must start before anything that reads
/// them.
class LevelInitializer : public Component {
public:
    /// Gives the level file, or nothing if it can't be had.
    using Source = std::function<std::optional<std::string>()>;

    static inline Ref<LevelInitializer> Instance;
    /// `levelInfo` is filled in; the field is not there yet.
    static inline Event<> OnLevelInitialized;

    explicit LevelInitializer(Source source) : source(std::move(source)) {}

    LevelInfo levelInfo;
    int RevisionNumber = 1;

    /// The source in normal play: the level chosen on the map or the reward map.
    static std::optional<std::string> ChosenLevelText();
    static int GetBattlePassLevelKeyAmount(int /*level*/) { return 1; }
    /// False if the file was missing or unplayable. Play then never begins, and the player is sent back.
    bool IsLevelLoaded() const { return isLoaded; }

    void OnCreate() override { ClaimSlot(Instance); }
    void OnStart() override;

private:
    void LoadLevel();
    void ApplySegmentMoves();
    void BuildLevel();

    Source source;
    bool isLoaded = false;
};

}  // namespace glimmer::gameplay
