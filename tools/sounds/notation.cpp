/*
 * Reads note and chord names and turns pitches into frequencies. ParsePitch and Chord::Parse both
 * let TakeLetter cut the note letter off the front, then read what is left as an octave or a kind
 * of chord. Text that does not fit fails with the place of its line.
 */
#include "tools/sounds/notation.h"

#include <charconv>
#include <cmath>
#include <map>

#include <fmt/format.h>

namespace glimmer::sounds {
namespace {

/// Takes the letter and its sharp or flat off the front of `name`; gives semitones above C.
int TakeLetter(std::string_view& name, const Line& line) {
    // A letter's place in this string is its semitone: D is at 2, F at 5, B at 11.
    constexpr std::string_view Keyboard = "C D EF G A B";
    const size_t key = name.empty() ? std::string_view::npos : Keyboard.find(name.front());
    if (key == std::string_view::npos) line.Fail(fmt::format("\"{}\" does not start with a note", name));
    name.remove_prefix(1);
    // Bb gives 10 and Cb gives -1, so the result can leave the range 0 to 11.
    const int accidental = name.starts_with('#') - name.starts_with('b');
    if (accidental != 0) name.remove_prefix(1);
    return static_cast<int>(key) + accidental;
}

int ParseCount(std::string_view text, const Line& line) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        line.Fail(fmt::format("\"{}\" is not an octave or a degree", text));
    }
    return value;
}

}  // namespace

int ParsePitch(std::string_view name, const Line& line) {
    const int letter = TakeLetter(name, line);
    // C4 gives 0 + 12 * 5 = 60.
    return letter + Octave * (ParseCount(name, line) + 1);
}

double Hertz(double pitch) {
    constexpr double ConcertA = 440, ConcertAPitch = 69;
    return ConcertA * std::exp2((pitch - ConcertAPitch) / Octave);
}

Chord Chord::Parse(std::string_view name, const Line& line) {
    static const std::map<std::string_view, Chord> qualities = {
        {"", {}},
        {"m", {.third = 3}},
        {"7", {.seventh = 10}},
        {"maj7", {.seventh = 11}},
        {"m7", {.third = 3, .seventh = 10}},
        {"sus", {.third = 5}},
    };
    const int root = TakeLetter(name, line);
    const auto quality = qualities.find(name);
    if (quality == qualities.end()) line.Fail(fmt::format("unknown kind of chord \"{}\"", name));
    Chord chord = quality->second;
    chord.root = root;
    return chord;
}

int Chord::Interval(std::string_view degree, const Line& line) const {
    constexpr int ScaleSteps = 7;
    // Degree 10 is 9 steps up: 9 % 7 / 2 picks tone 1, the third, and 9 / 7 adds one octave, so a
    // major chord gives 4 + 12 = 16.
    const int steps = ParseCount(degree, line) - 1;
    if (steps % ScaleSteps % 2 != 0) line.Fail(fmt::format("degree {} is not in a chord", degree));
    const int tones[] = {0, third, fifth, seventh};
    return tones[steps % ScaleSteps / 2] + Octave * (steps / ScaleSteps);
}

}  // namespace glimmer::sounds
