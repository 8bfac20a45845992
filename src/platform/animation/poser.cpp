/*
 * Samples clips at a moment and writes the result onto the scene objects that the clips name. The
 * constructor gathers the tracks of all clips by part; Apply binds each part on its first use,
 * samples a Pose and writes it relative to the rest values found on the object. FadeFrom stores
 * the old pose, which Apply mixes in while the weight is below 1. A moment without a clip, at full
 * weight, puts the rest values back.
 */
#include "platform/animation/poser.h"

#include <algorithm>

#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/faults.h"
#include "platform/widgets/rect_transform.h"

namespace glimmer::inline platform {
namespace {

// Finds the first key strictly later than the time, so of two keys at one time the second holds
// from then on.
template <class T>
auto KeyAfter(const Keys<T>& keys, float time) {
    return std::ranges::upper_bound(keys, time, {}, &Key<T>::time);
}

// The first key's value also holds before its time. The keys must not be empty, which Sample
// checks.
template <class T>
const T& Held(const Keys<T>& keys, float time) {
    const auto next = KeyAfter(keys, time);
    return (next == keys.begin() ? next : next - 1)->value;
}

template <class T>
T Blended(const Keys<T>& keys, float time) {
    const auto next = KeyAfter(keys, time);
    if (next == keys.begin() || next == keys.end()) return Held(keys, time);
    const Key<T>& last = *(next - 1);
    // The search has put the time at or after `last` and before `next`, so the divisor is above 0.
    // Linear keys of 0 at time 0 and 10 at time 2 give 2.5 at 0.5.
    return Lerp(last.value, next->value, Eased(next->ease, (time - last.time) / (next->time - last.time)));
}

/// A child or a path first, and failing that the same from anywhere further down.
SceneObject* FindUnder(SceneObject& root, std::string_view name) {
    if (name.empty()) return &root;
    if (SceneObject* found = root.Find(name)) return found;
    for (SceneObject* child : root.Children()) {
        if (SceneObject* found = FindUnder(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Poser::Poser(const ClipSet& clips) : clips(clips) {
    for (std::size_t clip = 0; clip < clips.clips.size(); ++clip) {
        for (const Track& track : clips.clips[clip].tracks) {
            auto part = std::ranges::find(parts, track.part, &Part::name);
            if (part == parts.end()) part = parts.insert(part, Part{.name = track.part});
            // Sized for all clips so that Sample can index by clip; the gaps are null.
            part->tracks.resize(clips.clips.size());
            part->tracks[clip] = &track;
            if (!track.position.empty()) part->position.emplace();
            if (!track.scale.empty()) part->scale.emplace();
            if (!track.rotation.empty()) part->rotation.emplace();
            if (!track.alpha.empty()) part->alpha.emplace();
            if (!track.color.empty()) part->color.emplace();
            if (!track.picture.empty()) part->picture.emplace();
            if (!track.active.empty()) part->active.emplace();
        }
    }
}

void Poser::FadeFrom(const Moment& moment) {
    // Sample itself still blends with the old `fadedFrom`, so a fade cut short goes on from the
    // mix that was showing.
    for (Part& part : parts) part.fadedFrom = Sample(part, moment);
}

void Poser::Apply(SceneObject& root, const Moment& moment, float positionUnit) {
    for (Part& part : parts) {
        if (!part.bound) Bind(part, root);
        if (part.object) Write(part, Sample(part, moment), positionUnit);
    }
}

Poser::Pose Poser::Sample(const Part& part, const Moment& moment) const {
    Pose pose;
    // The index comes from pointer subtraction, so the clip must be an element of this very set,
    // not a copy.
    if (const Track* track = moment.clip ? part.tracks[moment.clip - clips.clips.data()] : nullptr) {
        if (!track->position.empty()) pose.offset = Blended(track->position, moment.time);
        if (!track->scale.empty()) pose.scale = Blended(track->scale, moment.time);
        if (!track->rotation.empty()) pose.rotation = Blended(track->rotation, moment.time);
        if (!track->alpha.empty()) pose.alpha = {Clamp01(Blended(track->alpha, moment.time)), 1};
        if (!track->color.empty()) pose.color = {Blended(track->color, moment.time), 1};
        if (!track->picture.empty()) pose.picture = &Held(track->picture, moment.time);
        if (!track->active.empty()) pose.active = &Held(track->active, moment.time);
    }
    if (moment.weight >= 1) return pose;

    // Picture and active can't be mixed, and switch to the new clip at once. Turning takes the
    // short way: from 350 to 10 at weight 0.25 gives 10 - 15 = -5, which is 355.
    const Pose& from = part.fadedFrom;
    pose.offset = Lerp(from.offset, pose.offset, moment.weight);
    pose.scale = Lerp(from.scale, pose.scale, moment.weight);
    // A part that has spun round must not unwind.
    pose.rotation += std::remainder(from.rotation - pose.rotation, 360.0f) * (1 - moment.weight);
    // A clip without alpha keys has share 0. Fading to it from 0.2 at weight 0.5 gives weighted
    // 0.1 and share 0.5, which over a rest value of 1 makes 0.6.
    pose.alpha = from.alpha.Toward(pose.alpha, moment.weight);
    pose.color = from.color.Toward(pose.color, moment.weight);
    return pose;
}

void Poser::Bind(Part& part, SceneObject& root) {
    // Set first, so that a missing part is reported once and then skipped.
    part.bound = true;
    const auto complain = [&](const char* lack) {
        Faults::Report("the animator of " + root.Path(), "\"" + std::string(part.name) + "\" " + lack);
    };
    SceneObject* object = FindUnder(root, part.name);
    if (!object) return complain("is not there");

    part.object = object;
    part.rect = object->Get<RectTransform>();
    if (part.alpha) part.group = object->Get<OpacityGroup>();
    if (part.alpha && !part.group) part.group = object->Add<OpacityGroup>();
    if (part.color) part.drawable = object->Get<Drawable>();
    if (part.color && !part.drawable) complain("has nothing to tint");
    if (part.picture) part.sprite = object->Get<SpriteRenderer>();
    if (part.picture && !part.sprite) complain("has no sprite to swap");
}

void Poser::WritePosition(Part& part, Vec2 offset) {
    Rest<Vec2>& position = *part.position;
    const auto posed = [offset](Vec2 rest) { return rest + offset; };
    if (!part.rect) return part.object->SetLocalPosition(position.Update(part.object->LocalPosition(), posed));

    // A layout carries a widget along in mid-clip, which leaves its anchored position as it was, but for rounding.
    constexpr float Rounding = 0.01f;
    Vec2 now = part.rect->AnchoredPosition();
    // Taking the rounded value for a move from outside would make it the new rest value, and the
    // offset would be added on top again.
    if (position.written && glm::distance(now, *position.written) < Rounding) now = *position.written;
    part.rect->SetAnchoredPosition(position.Update(now, posed));
}

// Each Update compares the object's value with the one last written. With rest 10 and offset 3 it
// writes 13; finding 13 next time keeps 10 as the rest, while finding 20 makes 20 the rest.
void Poser::Write(Part& part, const Pose& pose, float positionUnit) {
    SceneObject& object = *part.object;
    if (part.position) WritePosition(part, pose.offset * positionUnit);
    if (part.scale) {
        object.SetLocalScale(part.scale->Update(object.LocalScale(), [&](Vec2 rest) { return rest * pose.scale; }));
    }
    if (part.rotation) {
        object.SetLocalRotation(
            part.rotation->Update(object.LocalRotation(), [&](float rest) { return rest + pose.rotation; }));
    }
    if (OpacityGroup* group = part.group.Get()) {
        group->alpha = part.alpha->Update(group->alpha, [&](float rest) { return pose.alpha.Over(rest); });
    }
    if (Drawable* drawable = part.drawable.Get()) {
        drawable->color = part.color->Update(drawable->color, [&](Color rest) { return pose.color.Over(rest); });
    }
    if (SpriteRenderer* sprite = part.sprite.Get()) {
        sprite->sprite =
            part.picture->Update(sprite->sprite, [&](const Art& rest) { return pose.picture ? *pose.picture : rest; });
    }
    if (part.active) {
        object.SetActive(
            part.active->Update(object.IsActiveSelf(), [&](bool rest) { return pose.active ? *pose.active : rest; }));
    }
}

}  // namespace glimmer::inline platform
