#pragma once

namespace glimmer::qa {

/// A button for each tester on its page of the panel. Before the first scene.
void PlaceTesters();

}  // namespace glimmer::qa
