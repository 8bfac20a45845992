/*
 * Plays a written song into a track. Performance reads the score from top to bottom: chords and
 * tune lines build up named sections, and each play line mixes one section in at the bar reached
 * so far, first the tune, then its figures. All notes pass through Sound, which keeps what it
 * renders for reuse. Positions count bars until Sound turns them into seconds. RenderSong then
 * adds the room, closes the loop or trims the tail, and sets the loudness.
 */
#include "tools/sounds/song.h"

#include <algorithm>
#include <span>
#include <sstream>
#include <tuple>

#include "tools/sounds/notation.h"

namespace glimmer::sounds {
namespace {

constexpr double SongLoudness = -26;  // dB: a bed for the effects to lie on
constexpr double RoomSeconds = 2.2;
constexpr double Legato = 0.94;  // the share of its written length that a note is held
constexpr double OffBeatGain = 0.85;
constexpr double GainWander = 0.08;
constexpr double TimeWanderSeconds = 0.004;
constexpr double DoubleGain = 0.3;
constexpr double DoublePan = 0.35;

/// A written note; its times count bars.
struct Step {
    std::string text;
    double start = 0;
    double length = 0;
    bool onBeat = false;
};

/// The bars of a tune or a figure. The words between two bar lines share their bar evenly.
struct Phrase {
    std::vector<Step> steps;
    int bars = 0;

    // Each call starts on a new bar, so a tune may run over several lines. A closing bar line adds
    // no empty bar, as the loop ends right after it.
    void Append(const Line& line, size_t firstWord) {
        for (auto word = line.words.begin() + firstWord; word < line.words.end();) {
            const auto barLine = std::find(word, line.words.end(), "|");
            AppendBar({word, barLine}, line);
            word = barLine == line.words.end() ? barLine : barLine + 1;
        }
    }

private:
    // In "C4 - E4 G4" a word lasts 0.25 bars: C4 grows to 0.5, and E4 starts at 0.5, on the beat.
    // A "-" at the start of a bar lengthens the last note of the bar before.
    void AppendBar(std::span<const std::string> words, const Line& line) {
        const double length = 1.0 / static_cast<double>(words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            if (words[i] != "-") {
                steps.push_back({words[i], bars + length * static_cast<double>(i), length, i % 2 == 0});
            } else if (steps.empty()) {
                line.Fail("there is no note to hold");
            } else {
                steps.back().length += length;
            }
        }
        ++bars;
    }
};

struct Section {
    std::vector<Chord> chords;  ///< One a bar.
    Phrase tune;
    Line lastTuneLine;
};

struct Player {
    const Instrument* instrument;
    double gain;
    double pan;
};

class Performance {
public:
    // With the defaults a bar lasts 4 * 60 / 100 = 2.4 seconds.
    Performance(const Block& score, const Library& library)
        : library(library), barSeconds(score.head.Number("beats", 4) * 60 / score.head.Number("tempo", 100)) {
        for (const Line& line : score.body) Read(line);
    }

    double Seconds() const { return barsPlayed * barSeconds; }

    Track track;

private:
    void Read(const Line& line) {
        const std::string& section = line.Word(1);
        if (line.Word(0) == "chords") {
            for (size_t i = 2; i < line.words.size(); ++i) {
                sections[section].chords.push_back(Chord::Parse(line.words[i], line));
            }
        } else if (line.Word(0) == "tune") {
            sections[section].tune.Append(line, 2);
            sections[section].lastTuneLine = line;
        } else if (line.Word(0) == "play") {
            // Only the lines above count: a section must be written before it is played.
            Play(Find(sections, section, line), line);
        } else {
            line.Fail("a line of a song starts with chords, tune or play");
        }
    }

    void Play(const Section& section, const Line& line) {
        line.Allow({"lead", "double", "octave"});
        // Accompany looks up one chord for each bar of the tune and relies on this.
        if (section.tune.bars != std::ssize(section.chords)) line.Fail("the tune and the chords differ in length");

        const int shift = Octave * static_cast<int>(line.Number("octave", 0));
        PlayTune(section, {&Find(library.instruments, line.Text("lead"), line), 1, 0}, shift);
        if (const std::string second = line.Text("double"); !second.empty()) {
            PlayTune(section, {&Find(library.instruments, second, line), DoubleGain, DoublePan}, shift + Octave);
        }
        for (size_t i = 2; i < line.words.size(); ++i) {
            for (const Line& part : Find(library.figures, line.words[i], line).body) Accompany(section, part);
        }
        // Moved last, because Sound places the notes of this section from it.
        barsPlayed += section.tune.bars;
    }

    void PlayTune(const Section& section, const Player& player, int shift) {
        for (const Step& step : section.tune.steps) {
            if (step.text != ".") Sound(player, ParsePitch(step.text, section.lastTuneLine) + shift, step);
        }
    }

    /// Repeats one line of a figure under the whole section, following its chords.
    void Accompany(const Section& section, const Line& part) {
        part.Allow({"low", "close", "gain", "pan"});
        const Player player{&Find(library.instruments, part.Word(0), part), part.Number("gain", 1),
                            part.Number("pan", 0)};
        Phrase pattern;
        pattern.Append(part, 1);
        // A length of 0 would keep the loop below from ever moving on.
        if (pattern.bars == 0) part.Fail("this figure has no notes");

        for (int first = 0; first < section.tune.bars; first += pattern.bars) {
            for (Step step : pattern.steps) {
                step.start += first;
                // A two-bar figure under three bars starts its second round at bar 2 and loses the
                // notes from bar 3 on.
                if (step.text == "." || step.start >= section.tune.bars) continue;
                const Chord& chord = section.chords[static_cast<size_t>(step.start)];
                std::istringstream degrees(step.text);
                for (std::string degree; std::getline(degrees, degree, '+');) {
                    Sound(player, Voice(chord, degree, part), step);
                }
            }
        }
    }

    /// The pitch of a chord's degree in a figure's register.
    static int Voice(const Chord& chord, const std::string& degree, const Line& part) {
        const int low = ParsePitch(part.Text("low", "C3"), part);
        if (degree == "x") return low;
        // Moves a pitch by octaves into the twelve semitones from low up. The second remainder
        // mends the negative one that C++ gives below low: with low at 48, a root of 9 gives -39 %
        // 12 = -3, then 9, so 57.
        const auto lift = [low](int pitch) { return low + ((pitch - low) % Octave + Octave) % Octave; };
        const int pitch = lift(chord.root) + chord.Interval(degree, part);
        // With that same root, the fifth at 64 folds back to 52.
        return part.Number("close", 0) != 0 ? lift(pitch) : pitch;
    }

    void Sound(const Player& player, int pitch, const Step& step) {
        const double seconds = step.length * barSeconds * Legato;
        // Notes equal in instrument, pitch and length in frames share one recording; their start
        // and gain below still draw new chance values each time.
        std::vector<float>& samples = recordedNotes[{player.instrument, pitch, FrameAt(seconds)}];
        if (samples.empty()) samples = player.instrument->Play({static_cast<double>(pitch), seconds}, chance);

        const double start = (barsPlayed + step.start) * barSeconds + (chance.Next() + 1) * TimeWanderSeconds;
        const double gain = player.gain * (step.onBeat ? 1 : OffBeatGain) * (1 + chance.Next() * GainWander);
        track.Add(samples, start, gain, player.pan);
    }

    const Library& library;
    double barSeconds;
    int barsPlayed = 0;
    std::map<std::string, Section> sections;
    std::map<std::tuple<const Instrument*, int, size_t>, std::vector<float>> recordedNotes;
    Chance chance;
};

}  // namespace

Track RenderSong(const Block& score, const Library& library) {
    const Line& head = score.head;
    head.Allow({"tempo", "beats", "level", "reverb", "loop"});
    if (head.Number("tempo", 1) <= 0 || head.Number("beats", 1) <= 0) head.Fail("tempo and beats must be above 0");

    Performance performance(score, library);
    Track track = std::move(performance.track);
    // Silence would break what follows: Normalise divides by the peak, and CloseLoop takes a
    // remainder by the length, which is 0 if nothing was played.
    if (track.Peak() == 0) head.Fail("this song is silent");

    track.Reverberate(head.Number("reverb", 0.4), RoomSeconds);
    if (head.Number("loop", 1) != 0) {
        track.CloseLoop(performance.Seconds());
    } else {
        track.TrimTail();
    }
    // Folding the loop adds sound, so the level is set last, measured over the length of the whole
    // song.
    track.Normalise(SongLoudness + head.Number("level", 0), performance.Seconds());
    return track;
}

}  // namespace glimmer::sounds
