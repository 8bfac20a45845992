#pragma once

namespace glimmer::inline platform {
class SceneObject;
}

namespace glimmer::inline foundation {

/// Places the `AudioManager`. It must come before whatever raises "Session", or a fresh install is mute.
void AddAudio(SceneObject& root);

}  // namespace glimmer::inline foundation
