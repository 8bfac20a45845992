#pragma once

#include "foundation/legacy/social_media.h"
#include "platform/runtime/component.h"

/// Parts of screens that the game no longer has.
namespace glimmer::ui {

/// Stays across scene loads, and does nothing else.
class SceneCarrier final : public Component {
public:
    static inline Ref<SceneCarrier> Instance;

    void OnCreate() override;
};

/// The still picture that the cloud curtain replaced.
class LoadingScreen final : public Component {
public:
    /// Without it the screen hides a second after it is shown.
    bool cancelDestroy = false;
    /// An object with a label.
    Ref<SceneObject> levelText;

    void OnEnable() override;
};

/// Sets its audio source's volume by the sound switch.
class SoundBase final : public Component {
public:
    static inline Ref<SoundBase> Instance;

    void OnEnable() override;
};

/// On an object tagged "Mesh", switches off the layout group that placed its cells.
class GridClose final : public Component {
public:
    void OnStart() override;
};

class InstMedia final : public SocialButton {
public:
    InstMedia() : SocialButton("links.instagram") {}

private:
    bool CanOpen() const override { return true; }
};

class LevelCounter final : public Component {
public:
    static inline Ref<LevelCounter> THIS;

    void OnStart() override;
};

/// Led from the menu to one of two maps after a social login. Neither scene exists any more.
class closeSelf final : public Component {
public:
    Ref<SceneObject> Loading2;
    bool isLoggedIn = false;
    int maxLevelCount = 0;

    void CloseMySelf();

    void OnStart() override;
};

}  // namespace glimmer::ui
