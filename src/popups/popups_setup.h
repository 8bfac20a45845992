#pragma once

#include "platform/runtime/scene_object.h"

namespace glimmer::popups {

/// The popups before and after a level, the settings, and their button roles.
void RegisterLevelPopups();

/// For every scene with a settings button.
void AddSettings(SceneObject& root);
/// For the first scene; it stays for the whole run.
void AddContinueBanner(SceneObject& root);
/// The problem reports and the videos of other games, for the first scene; they stay for the whole run.
void AddSupport(SceneObject& root);
/// For the game scene.
void AddLottery(SceneObject& root);
/// What the level-complete popup needs in the game scene.
void AddWinRewards(SceneObject& root);

}  // namespace glimmer::popups
