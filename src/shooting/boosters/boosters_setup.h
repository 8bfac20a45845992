#pragma once

#include "platform/runtime/component.h"

namespace glimmer::shooting {

/// The three shops, and the roles of the bar's buttons.
void RegisterBoosterPopups();
/// For the first scene, after the wallet.
void AddBoosterManager(SceneObject& root);
/// For a level, after its HUD: the bar, the side boosters and what gives gifts before the first shot.
void AddLevelBoosters(SceneObject& root);

}  // namespace glimmer::shooting
