#pragma once

#include "platform/runtime/scene_object.h"

namespace glimmer::economy {

void RegisterLivesPopups();

/// The economy record, the wallet and the lives, in that order. They stay for the whole run, and need the clocks.
void AddEconomy(SceneObject& root);

/// The map's heart and coin bars, with their plus buttons.
void AddMapWalletBars(SceneObject& root);
/// The same without the buttons.
void AddRewardMapWalletBars(SceneObject& root);
/// A level shows them only while rewards fly to them.
void AddLevelWalletBars(SceneObject& root);
/// Over the popups, from which its boosters come.
void AddBottomGiftBar(SceneObject& root);

}  // namespace glimmer::economy
