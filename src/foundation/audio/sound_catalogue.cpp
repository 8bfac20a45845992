/*
 * Builds one list of sounds for each audio type from the names in its enum, so a clip's file name
 * must equal its enum name. Lookups then index the lists directly.
 */
#include "foundation/audio/sound_catalogue.h"

#include "platform/runtime/enum.h"

namespace glimmer::inline foundation {
namespace {

/// The entry for id n is at n - 1: `Blank` has none.
std::vector<SoundsWithID> LoadEntries(std::span<const EnumMember> ids) {
    std::vector<SoundsWithID> entries;
    // Position in the enum, not the id's value, fixes the place, so ids must run from 0 without
    // gaps, `Blank` first.
    for (const EnumMember& id : ids.subspan(1)) {
        const std::string name(id.name);
        entries.push_back({name, AudioClip::Load(name), NamesASong(name) ? SongGroup : EffectGroup});
    }
    return entries;
}

}  // namespace

SoundCatalogue::SoundCatalogue()
    : MenuSounds(LoadEntries(EnumMembers<MenuAudioNames>())),
      MapSounds(LoadEntries(EnumMembers<MapAudioNames>())),
      GameSounds(LoadEntries(EnumMembers<GameAudioNames>())) {}

const SoundsWithID* SoundCatalogue::Find(AudioType type, int id) const {
    const auto& entries = type == AudioType::Menu ? MenuSounds : type == AudioType::Map ? MapSounds : GameSounds;
    // With 3 entries, ids 1 to 3 give places 0 to 2, while 0, 4 and negative ids give null.
    return id >= 1 && id <= std::ssize(entries) ? &entries[id - 1] : nullptr;
}

}  // namespace glimmer::inline foundation
