/*
 * Gives the sound manager a child object of its own under the root.
 */
#include "foundation/audio/audio_setup.h"

#include "foundation/audio/audio_manager.h"

namespace glimmer::inline foundation {

void AddAudio(SceneObject& root) {
    root.AddChild("AudioManager").Add<AudioManager>();
}

}  // namespace glimmer::inline foundation
