/*
 * Goes through the ids of the menu, map and game sounds and checks the clip behind each one. The
 * name has to match the id, the first second has to be neither too quiet nor too loud and unlike
 * that of any other id, and the end has to join the start without a click.
 */
#include "foundation/audio/sound_catalogue.h"

#include <map>

#include "platform/runtime/enum.h"
#include "tests/support/hearing.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

std::vector<float> Samples(const AudioClip& clip, std::size_t firstFrame, std::size_t frames) {
    std::vector<float> samples;
    // Scales 16-bit samples to the range from -1 up to just under 1: 16384 becomes 0.5.
    for (const std::int16_t sample : clip.ReadFrames(firstFrame, frames)) samples.push_back(sample / 32768.0f);
    return samples;
}

using SoundCatalogueTest = RuntimeTest;

TEST_F(SoundCatalogueTest, EveryIdHasASoundOfItsOwnWithHeadroomAndCleanEnds) {
    const SoundCatalogue catalogue;
    const std::pair<AudioType, std::span<const EnumMember>> catalogues[] = {
        {AudioType::Menu, EnumMembers<MenuAudioNames>()},
        {AudioType::Map, EnumMembers<MapAudioNames>()},
        {AudioType::Game, EnumMembers<GameAudioNames>()}};
    std::map<std::vector<float>, std::string_view> nameOfOpening;
    for (const auto& [type, ids] : catalogues) {
        // The first member of each enum is skipped, so a new sound must not be put there.
        for (const EnumMember& id : ids.subspan(1)) {
            SCOPED_TRACE(id.name);
            const AudioClip clip = catalogue.Find(type, id.value)->clip;
            ASSERT_EQ(clip.Name(), id.name);

            const std::vector<float> opening = Samples(clip, 0, clip.SampleRate());
            EXPECT_GT(Peak(opening), 0.05);
            EXPECT_LT(Peak(opening), 0.45);
            // try_emplace keeps the earlier entry, so two ids with the same opening give the first
            // one's name here and fail.
            EXPECT_EQ(nameOfOpening.try_emplace(opening, id.name).first->second, id.name);

            // The end runs into the start: through silence for an effect, through the music for a song.
            std::vector<float> seam = Samples(clip, std::lround(clip.Seconds() * clip.SampleRate()) - 1, 1);
            seam.insert(seam.end(), opening.begin(), opening.begin() + 2);
            // A song may be loud at its seam but not jump between neighbouring samples; an effect
            // has to be near silence there.
            EXPECT_LT(NamesASong(id.name) ? LargestStep(seam) : Peak(seam), 0.005);
        }
    }
}

}  // namespace
}  // namespace glimmer
