#pragma once

namespace glimmer::inline platform {
class SceneObject;
}

namespace glimmer::ui {

class MapUIStaticObjects;

void RegisterMapPopups();

/// The land with its levels, the player icon and the screen's own buttons. First in the scene, since features put
/// their buttons in the places of the screen that it returns.
MapUIStaticObjects& AddMapScreen(SceneObject& root);

/// For the first scene.
void AddLevelStars(SceneObject& root);

}  // namespace glimmer::ui
