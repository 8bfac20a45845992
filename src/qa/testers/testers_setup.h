#pragma once

#include "platform/runtime/scene_object.h"

namespace glimmer::qa {

/// The feature testers and the purchase tester, in every scene the panel can stand in.
void RegisterTesterPopups();

/// The older unlock by dates, whose stages the panel's Map page opens and resets. On testers' devices only, for the
/// regular map.
void AddDatedUnlock(SceneObject& root);

}  // namespace glimmer::qa
