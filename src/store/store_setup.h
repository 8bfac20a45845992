#pragma once

#include "platform/runtime/scene_object.h"

namespace glimmer::store {

/// The popups and button roles, and the screens of the stand-in store and ad network. Before the first scene.
void RegisterStoreScreens();

/// For the menu: the purchasing service and the ad wrapper, which stay for the whole run, and the consent check.
void AddStore(SceneObject& root);
/// For a level.
void AddRemoveAdsOffer(SceneObject& root);

}  // namespace glimmer::store
