#pragma once

#include <optional>

#include "platform/runtime/component.h"
#include "shooting/boosters/boost_type.h"

/// The bar at the foot of a level. Its parts are in `ui::BottomBarReferenceHolder`.
namespace glimmer::gameplay {
struct LevelResult;
}

namespace glimmer::shooting::BoosterBar {

void AddTo(SceneObject& canvas);

/// Shows that one booster is loaded, and no other can be. A side booster has no button here.
void DimAllBut(std::optional<BoostType> loaded);
void LightUp();
/// For the rest of the level.
void HideExtraFiveBalls();
/// More moves are of no use once the level is over.
void HideAtLevelEnd(const gameplay::LevelResult& result);

}  // namespace glimmer::shooting::BoosterBar
