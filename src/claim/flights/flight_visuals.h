#pragma once

#include "platform/graphics/particle_system.h"

namespace glimmer::claim {

class ClaimManager;

/// Gives a player, which stands on a canvas, its assets, the icons that fly and their sparks.
void DressFlightPlayer(ClaimManager& player);

/// A child with a picture `width` canvas units across, free of any layout.
SceneObject& AddPicture(SceneObject& parent, std::string name, Art art, float width, Vec2 position = {});

/// Golden stars that scatter and fade.
ParticleRecipe Sparkles(int count, Between speed, Between size);

}  // namespace glimmer::claim
