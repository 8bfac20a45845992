#pragma once

#include "platform/runtime/component.h"

namespace glimmer::claim {

void RegisterClaimPopups();

/// For the first scene, after the economy: the claim flow and the icons, which last the whole run.
void AddClaimFlow(SceneObject& root);

/// For every scene in which rewards fly.
void AddFlights(SceneObject& root);

}  // namespace glimmer::claim
