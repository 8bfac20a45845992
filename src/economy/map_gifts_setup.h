#pragma once

#include "platform/runtime/scene_object.h"

/// The daily wheel, the map's chests, and the gifts for coming back and for updating.
namespace glimmer::economy {

void RegisterMapGiftPopups();

/// For the menu. They stay for the whole run.
void AddComebackGifts(SceneObject& root);
/// After the map's screen, which has the place for the wheel's button.
void AddWheelAndChests(SceneObject& root);

}  // namespace glimmer::economy
