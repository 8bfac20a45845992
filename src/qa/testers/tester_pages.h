#pragma once

namespace glimmer::qa {

/// A button for each tester on its page of the panel, and the dated unlock's stage buttons on the Map page. Before
/// the first scene.
void PlaceTesters();

}  // namespace glimmer::qa
