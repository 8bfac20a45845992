#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/audio/audio_names.h"
#include "platform/audio/audio_clip.h"

namespace glimmer::inline foundation {

/// The mixer's groups: one for each of the player's switches.
inline constexpr const char* SongGroup = "Songs";
inline constexpr const char* EffectGroup = "Effects";

/// Whether the name of a group, or of a sound, marks it as music.
inline bool NamesASong(std::string_view name) {
    return name.find("Song") != std::string_view::npos;
}

struct SoundsWithID {
    std::string AudioName;
    AudioClip clip;
    std::string_view AudioMixerGrup;
};

/// The clip and the group of every sound id.
class SoundCatalogue {
public:
    SoundCatalogue();

    /// Null for `Blank`, and for an id that the catalogue doesn't hold.
    const SoundsWithID* Find(AudioType type, int id) const;

private:
    std::vector<SoundsWithID> MenuSounds, MapSounds, GameSounds;
};

}  // namespace glimmer::inline foundation
