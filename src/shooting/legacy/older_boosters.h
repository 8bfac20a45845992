#pragma once

#include <string_view>
#include <vector>

#include "platform/widgets/label.h"
#include "shooting/boosters/boost_variables.h"

// What earlier booster screens left behind.
namespace glimmer::shooting {

namespace OlderBoosters {

/// Forgets the end of an unlimited booster, as it was stored before the wallet kept it.
void ResetUnlimetedBoosterTimer(BoostType type);
/// Sets the aim booster's stock.
void ForceSet(int value);
/// Null, with a line in the log, if the scene has no "Canvas".
SceneObject* GetCanvasTransform();
/// Tints the pictures and the count of the booster button of that name.
void SetBoostColor(std::string_view name, Color color);

}  // namespace OlderBoosters

/// Chooses a booster without paying for it.
struct buyboost {
    static void buyaim() { BoostVariables::SetAimBoost(true); }
    static void buyswitchball() { BoostVariables::SetExtraSwitchBallsBoost(true); }
};

struct BoostIcon final : Component {
    Ref<Label> boostCount, timer;
    Ref<SceneObject> plus;
    std::vector<Ref<SceneObject>> checkMarks;
};

struct BoostShow final : Component {
    std::vector<Ref<Label>> labels;
};

struct BoosterIconsRefHolder final : Component {
    std::vector<Ref<SceneObject>> LockedBoostIcons, BoostIcons;
};

struct MenuPlayTutorialController final : Component {
    Ref<SceneObject> AimBoostTutorial, ExtraSwitchTutorial;
};

}  // namespace glimmer::shooting
