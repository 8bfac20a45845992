/*
 * Builds clips by chained calls, each returning the clip itself. The setters for a part's
 * properties end in SetKeys, which checks the order of the keys and files them in that part's
 * track, so a clip has one track for a part however many properties are set.
 */
#include "platform/animation/clip.h"

#include <algorithm>
#include <stdexcept>

namespace glimmer::inline platform {
namespace {

template <class T>
Clip& SetKeys(Clip& clip, std::string_view part, Keys<T> Track::* property, Keys<T> keys) {
    // Equal times pass. The check comes before any change, so a throw leaves the clip untouched.
    if (!std::ranges::is_sorted(keys, {}, &Key<T>::time)) {
        throw std::invalid_argument("the keys of \"" + std::string(part) + "\" in \"" + clip.name +
                                    "\" are out of order");
    }
    // A second call for the same part and property replaces the earlier keys.
    auto track = std::ranges::find(clip.tracks, part, &Track::part);
    if (track == clip.tracks.end()) track = clip.tracks.insert(track, Track{.part = std::string(part)});
    (*track).*property = std::move(keys);
    return clip;
}

}  // namespace

Clip& Clip::Move(std::string_view part, Keys<Vec2> offsets) {
    return SetKeys(*this, part, &Track::position, std::move(offsets));
}

Clip& Clip::Rotate(std::string_view part, Keys<float> degrees) {
    return SetKeys(*this, part, &Track::rotation, std::move(degrees));
}

// Writes the same keys as Stretch, so whichever is called last for a part wins.
Clip& Clip::Scale(std::string_view part, const Keys<float>& factors) {
    Keys<Vec2> keys;
    for (const auto& key : factors) keys.push_back({key.time, Vec2(key.value), key.ease});
    return Stretch(part, std::move(keys));
}

Clip& Clip::Stretch(std::string_view part, Keys<Vec2> factors) {
    return SetKeys(*this, part, &Track::scale, std::move(factors));
}

Clip& Clip::Fade(std::string_view part, Keys<float> alphas) {
    return SetKeys(*this, part, &Track::alpha, std::move(alphas));
}

Clip& Clip::Tint(std::string_view part, Keys<Color> colors) {
    return SetKeys(*this, part, &Track::color, std::move(colors));
}

Clip& Clip::Swap(std::string_view part, Keys<Art> pictures) {
    return SetKeys(*this, part, &Track::picture, std::move(pictures));
}

Clip& Clip::Show(std::string_view part, Keys<bool> shown) {
    return SetKeys(*this, part, &Track::active, std::move(shown));
}

Clip& Clip::Raise(float time, std::string event) {
    // Events must stay in order of time because Animator walks them from front to back. An event
    // added at 0.1 to events at 0.1 and 0.3 goes between them.
    events.insert(std::ranges::upper_bound(events, time, {}, &ClipEvent::time), {time, std::move(event)});
    return *this;
}

Clip& Clip::Loop() {
    loop = true;
    return *this;
}

Clip& Clip::Then(std::string nextClip) {
    next = std::move(nextClip);
    return *this;
}

// The first of several clips with one name is found. The pointer leads into the vector, so adding
// clips can invalidate it.
const Clip* ClipSet::Find(std::string_view name) const {
    const auto clip = std::ranges::find(clips, name, &Clip::name);
    return clip == clips.end() ? nullptr : &*clip;
}

}  // namespace glimmer::inline platform
