#pragma once

#include "platform/runtime/scene_object.h"

namespace glimmer::features {

class CrownPrePlayController;

void RegisterFeaturePopups();

/// The managers that last for the whole run. For the menu scene, after the economy and the services: they must be
/// listening when the remote configuration arrives.
void AddFeatures(SceneObject& root);

/// The endless treasure, which starts afresh with every map. Before whatever asks for the feature buttons.
void AddMapFeatures(SceneObject& root);

/// What a level's scene shows of the features: the crown's opening and the daily event's goal balls. After the
/// launcher and its gifts.
CrownPrePlayController& AddLevelFeatures(SceneObject& root);

/// For every scene that can open the coin shop. A new day's strip is drawn as the scene starts.
void AddShopRewards(SceneObject& root);

}  // namespace glimmer::features
