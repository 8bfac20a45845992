#pragma once

#include <functional>

#include "platform/runtime/scene_object.h"
#include "platform/widgets/widget.h"

/// The daily wheel, the map's chests, and the gifts for coming back and for updating.
namespace glimmer::economy {

void RegisterMapGiftPopups();

/// For the menu. They stay for the whole run.
void AddComebackGifts(SceneObject& root);
/// Puts the wheel's button in its place on the map's screen, and returns that place.
using PlaceWheelButton = std::function<SceneObject&(const Widget& button, std::function<bool()> canOpen)>;

/// After the map's screen, which has the place for the wheel's button.
void AddWheelAndChests(SceneObject& root, const PlaceWheelButton& placeButton);

}  // namespace glimmer::economy
