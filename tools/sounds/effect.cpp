/*
 * Renders a recipe into one finished track: each line of its body is a run of notes mixed into it,
 * then the whole gets its reverb, a trimmed tail and its loudness. A single Chance of fixed seed
 * serves all the lines in turn, so a recipe repeats exactly, but a note added early changes the
 * random offsets of those after it.
 */
#include "tools/sounds/effect.h"

#include "tools/sounds/notation.h"

namespace glimmer::sounds {
namespace {

constexpr double EffectLoudness = -21;  // dB

/// Plays one line of a recipe: an instrument and a run of notes.
void PlayRun(const Line& line, const Library& library, Chance& chance, Track& track) {
    line.Allow({"at", "step", "slow", "hold", "slide", "gain", "fade", "times", "rise", "scatter", "jitter", "spread"});
    const Instrument& instrument = Find(library.instruments, line.Word(0), line);
    const double hold = line.Number("hold", 0.1);
    if (hold <= 0 || line.words.size() < 2) line.Fail("a run needs a note, held for some time");

    double time = line.Number("at", 0);
    double step = line.Number("step", 0.07);
    double gain = line.Number("gain", 1);
    // Time, step and gain carry on from round to round; only the pitches start again, shifted by
    // `rise`. Two notes with step 0.1, slow 2 and times 2 start at 0, 0.1, 0.3 and 0.7.
    for (int round = 0; round < line.Number("times", 1); ++round) {
        for (size_t i = 1; i < line.words.size(); ++i) {
            // A number is drawn even where its depth is 0, so turning scatter, jitter or spread on
            // doesn't shift the later draws.
            const double pitch = ParsePitch(line.words[i], line) + round * line.Number("rise", 0) +
                                 chance.Next() * line.Number("scatter", 0);
            // Jitter only delays a note, by 0 to `jitter` seconds, and never adds up, because
            // `time` itself stays unjittered.
            const double start = time + (chance.Next() + 1) / 2 * line.Number("jitter", 0);
            const double pan = chance.Next() * line.Number("spread", 0);
            track.Add(instrument.Play({pitch, hold, line.Number("slide", 0)}, chance), start, gain, pan);
            time += step;
            step *= line.Number("slow", 1);
            gain *= line.Number("fade", 1);
        }
    }
}

}  // namespace

Track RenderEffect(const Block& recipe, const Library& library) {
    recipe.head.Allow({"level", "reverb", "room"});
    Track track;
    Chance chance;
    for (const Line& line : recipe.body) PlayRun(line, library, chance, track);
    // Silence can't be scaled to a loudness, so this comes before Normalise.
    if (track.Peak() == 0) recipe.head.Fail("this effect is silent");

    track.Reverberate(recipe.head.Number("reverb", 0.2), recipe.head.Number("room", 0.8));
    track.TrimTail();
    // Last, so that the reverb counts towards the loudness. A level of 3 aims at -18 dB.
    track.Normalise(EffectLoudness + recipe.head.Number("level", 0), EffectLoudnessSeconds);
    return track;
}

}  // namespace glimmer::sounds
