#pragma once

#include "platform/runtime/scene_object.h"
#include "platform/widgets/widget.h"
#include "qa/server_tester/nakama_tester.h"

namespace glimmer::qa {

/// The tester's controls: a text and a number for the actions that take them, and a button for each action, by
/// section. Buttons are named after their actions.
Widget ServerTesterPage(NakamaTester& tester);

/// Puts the tester beside the game-server start-up of the menu's scene.
void AddServerTester(SceneObject& root);
/// Puts its controls on the panel's server page, once a run.
void AddServerTesterPage();

}  // namespace glimmer::qa
