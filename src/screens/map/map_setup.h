#pragma once

namespace glimmer::inline platform {
class SceneObject;
}

namespace glimmer::ui {

void RegisterMapPopups();

/// The land with its levels, the player icon and the screen's own buttons. First in the scene, since features put
/// their buttons in its places.
void AddMapScreen(SceneObject& root);

/// For the first scene.
void AddLevelStars(SceneObject& root);

}  // namespace glimmer::ui
