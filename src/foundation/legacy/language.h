#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// The older intro: shows the picture of the game's language, and notes the language of its texts.
class Language : public Component {
public:
    Ref<SceneObject> IntroImage_English;
    Ref<SceneObject> IntroImage_Turkish;
    Ref<SceneObject> IntroImage_Chinese;

    void OnStart() override;
};

}  // namespace glimmer::inline foundation
