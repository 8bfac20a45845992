#pragma once

#include <string>
#include <vector>

#include "platform/graphics/art.h"
#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Animator;
class Collider;
class Image;
}  // namespace glimmer::inline platform

/// Components that pick or start what their object shows.
namespace glimmer::ui {

/// Gives its sprite a random picture. The reward map keeps its own, except in a special day's round.
class Background final : public Component {
public:
    std::vector<Art> pictures, specialDayPictures;

    void OnStart() override;
};

/// Sets an animator's number to one of `clipCount` values, for its transitions to pick a clip by.
class AnimatorRandomClipPlayer final : public Component {
public:
    /// Its own, unless set.
    Ref<Animator> animator;
    int clipCount = 0;
    std::string parameter;

    void PlayRandomAnimationClip();

    void OnEnable() override { PlayRandomAnimationClip(); }
};

/// Makes its scenery when the camera first enters its trigger, and shows it only while the camera is there.
class AnimationSpawner final : public Component {
public:
    Template obj;
    float Rotation = 0;
    /// 0 means 1.
    float Scale = 0;
    Ref<SceneObject> instantiatedObject;

    void OnCreate() override;

private:
    void OnEntered(Collider& other);
    void OnExited(Collider& other);
};

class RewardIcon final : public Component {
public:
    std::vector<Art> sprites;
    Ref<Image> icon;

    /// Throws for an index outside the list.
    void SetIconSprite(int i);
};

/// Loops a clip of its figure.
class GameOverChick final : public Component {
public:
    std::string Broken = "cry";

    void OnStart() override;
};

/// Plays a clip of its figure once.
class HearQuit final : public Component {
public:
    std::string Broken = "broken";

    void OnStart() override;
};

/// Turns its object's right side to the target.
class LookAtTargetin final : public Component {
public:
    Ref<SceneObject> target;

    void Update() override;
};

}  // namespace glimmer::ui
