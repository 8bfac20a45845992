#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/animation/clip.h"
#include "platform/runtime/ref.h"

namespace glimmer::inline platform {

class Drawable;
class OpacityGroup;
class RectTransform;
class SceneObject;
class SpriteRenderer;

/// Reads clips at a moment, and sets the objects of one animator to match.
class Poser {
public:
    struct Moment {
        /// Null for the rest pose.
        const Clip* clip = nullptr;
        float time = 0;
        /// The share of the clip; the remainder is the pose that it fades from.
        float weight = 1;
    };

    /// `clips` must outlive it.
    explicit Poser(const ClipSet& clips);

    void FadeFrom(const Moment& moment);
    void Apply(SceneObject& root, const Moment& moment, float positionUnit);

private:
    /// A value that replaces a share of the rest value, which can be blended before the rest value is known.
    template <class T>
    struct Cover {
        T weighted = T() * 0.0f;
        float share = 0;

        Cover Toward(const Cover& to, float t) const {
            return {Lerp(weighted, to.weighted, t), Lerp(share, to.share, t)};
        }
        T Over(const T& rest) const { return rest * (1 - share) + weighted; }
    };

    struct Pose {
        Vec2 offset{0, 0}, scale{1, 1};
        float rotation = 0;
        Cover<float> alpha;
        Cover<Color> color;
        const Art* picture = nullptr;
        const bool* active = nullptr;
    };

    /// Whatever we didn't write ourselves is the new rest value, so layouts and tweens can move an animated object.
    template <class T>
    struct Rest {
        T value;
        std::optional<T> written;

        template <class Posed>
        const T& Update(const T& now, Posed posed) {
            if (written != now) value = now;
            return written.emplace(posed(value));
        }
    };

    /// Only what some clip keys is there, and is ever written.
    struct Part {
        std::string_view name;
        /// By clip; null where a clip leaves the part alone.
        std::vector<const Track*> tracks;
        Pose fadedFrom;
        bool bound = false;
        Ref<SceneObject> object;
        Ref<RectTransform> rect;
        Ref<OpacityGroup> group;
        Ref<Drawable> drawable;
        Ref<SpriteRenderer> sprite;
        std::optional<Rest<Vec2>> position, scale;
        std::optional<Rest<float>> rotation, alpha;
        std::optional<Rest<Color>> color;
        std::optional<Rest<Art>> picture;
        std::optional<Rest<bool>> active;
    };

    Pose Sample(const Part& part, const Moment& moment) const;
    static void Bind(Part& part, SceneObject& root);
    static void WritePosition(Part& part, Vec2 offset);
    static void Write(Part& part, const Pose& pose, float positionUnit);

    const ClipSet& clips;
    std::vector<Part> parts;
};

}  // namespace glimmer::inline platform
