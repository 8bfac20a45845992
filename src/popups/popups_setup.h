#pragma once

#include "platform/runtime/scene_object.h"

namespace glimmer::popups {

/// The popups before and after a level, the settings, and their button roles.
void RegisterLevelPopups();

/// For every scene with a settings button.
void AddSettings(SceneObject& root);
/// What the level-complete popup needs in the game scene.
void AddWinRewards(SceneObject& root);

}  // namespace glimmer::popups
