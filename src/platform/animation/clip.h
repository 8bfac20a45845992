#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/ease.h"
#include "platform/graphics/art.h"
#include "platform/runtime/math.h"

namespace glimmer::inline platform {

template <class T>
struct Key {
    float time = 0;
    T value{};
    /// How the value arrives here from the key before. Pictures and switches always jump.
    Ease ease = Ease::InOutSine;
};

/// In order of time. The first value holds before them and the last after them.
template <class T>
using Keys = std::vector<Key<T>>;

/// What one clip does to one object. Position and rotation are added to its rest pose and scale multiplies it, so a
/// clip fits wherever the object stands. The others replace the rest value.
struct Track {
    /// A name or a path under the animator's object; empty for that object itself.
    std::string part;
    Keys<Vec2> position, scale;
    Keys<float> rotation, alpha;
    Keys<Color> color;
    Keys<Art> picture;
    Keys<bool> active;
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

/// One state of an `Animator`. See docs/animation.md for the same as JSON.
///
///     Clip("Open", 0.4f).Scale("Lid", {{0, 0.5f}, {0.4f, 1, Ease::OutBack}}).Raise(0.2f, "creak").Then("Idle")
struct Clip {
    Clip(std::string name, float length) : name(std::move(name)), length(length) {}

    std::string name;
    /// Seconds.
    float length;
    bool loop = false;
    /// The clip that follows when this one ends; without one, the last pose holds.
    std::string next;
    std::vector<Track> tracks;
    /// In order of time.
    std::vector<ClipEvent> events;

    /// These throw `std::invalid_argument` for keys out of order.
    Clip& Move(std::string_view part, Keys<Vec2> offsets);
    Clip& Rotate(std::string_view part, Keys<float> degrees);
    Clip& Scale(std::string_view part, const Keys<float>& factors);
    Clip& Stretch(std::string_view part, Keys<Vec2> factors);
    /// Fades the part with everything under it.
    Clip& Fade(std::string_view part, Keys<float> alphas);
    Clip& Tint(std::string_view part, Keys<Color> colors);
    /// For a part with a `SpriteRenderer`.
    Clip& Swap(std::string_view part, Keys<Art> pictures);
    Clip& Show(std::string_view part, Keys<bool> shown);

    Clip& Raise(float time, std::string event);
    Clip& Loop();
    Clip& Then(std::string nextClip);
};

/// A rule for changing clips. It is taken as soon as all the conditions that it names hold.
struct Transition {
    /// Empty for any clip.
    std::string from;
    std::string to;
    /// Used up by the transition.
    std::string trigger;
    /// A flag or a number that must equal `value`; a set flag is 1.
    std::string parameter;
    int value = 1;
    /// Waits for the end of `from`, or of its current loop.
    bool atEnd = false;
    /// Seconds of cross-fade, in place of the set's.
    std::optional<float> fade;
};

/// All that an animator can play.
struct ClipSet {
    std::vector<Clip> clips;
    std::vector<Transition> transitions;
    /// Played when the animator is shown; may be empty.
    std::string initial;
    /// Seconds of cross-fade wherever none is given.
    float fade = 0;

    const Clip* Find(std::string_view name) const;
};

}  // namespace glimmer::inline platform
