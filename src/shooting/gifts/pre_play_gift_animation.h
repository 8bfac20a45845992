#pragma once

#include <map>

#include "shooting/gifts/pre_game_gift.h"

namespace glimmer::shooting {

/// The flying icons: one for each kind, hidden until it flies.
class PrePlayInOuts final : public Component {
public:
    static inline Ref<PrePlayInOuts> Instance;

    /// Where the pre-level boosters appear.
    Ref<SceneObject> menuPlayInOutPos;
    std::map<PreGiftEnums, Ref<SceneObject>> inOutObjectDictionary;

    void OnCreate() override { ClaimSlot(Instance, Duplicate::TakesOver); }
    SceneObject& GetPreGiftInOutObjectByEnum(PreGiftEnums kind) const { return *inOutObjectDictionary.at(kind); }
};

/// Both flights end a frame after the icon has set out, and call `landed` when it arrives.
struct PrePlayGiftAnimation {
    /// Seconds, for every phase of a flight and for the pause after a gift.
    static constexpr float AnimDuration = 1;

    /// From where the icon stands (`menuPlayInOutPos`, unless it was put elsewhere) to where the target is now.
    static Routine RunAnimation(PreGiftEnums kind, Ref<SceneObject> target, std::function<void()> landed);
    /// Swells at `menuPlayInOutPos`, then follows the target.
    static Routine ScaleAndFlyMenuPlayGift(PreGiftEnums kind, Ref<SceneObject> target, std::function<void()> landed);
};

}  // namespace glimmer::shooting
