#pragma once

#include "platform/widgets/widget.h"

namespace glimmer::ui {

/// The reward map's popups, on the world map, on the reward map and in its levels, and the win popup's role.
void RegisterRewardMapPopups();

/// The reward map's screen, its gift object and the components of its three steps.
void AddRewardMap(SceneObject& root);

/// The button that the world map shows while a reward map is open.
Widget RewardMapButtonFace();

}  // namespace glimmer::ui
