#pragma once

#include <map>
#include <optional>
#include <vector>

#include "claim/flights/in_out_asset.h"
#include "economy/gifts/gift_type.h"
#include "platform/animation/tween.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::claim {

class InOutObject;

/// Flies reward icons to their counters. It credits nothing; `InOutHelper` makes the counters follow the landings.
/// The map, the reward map and a level each have one, and when it goes it unfreezes the counters.
///
///     co_await ClaimManager::Instance->PlayAnimation(InOutName::StarFly, button->Position(), 25);
class ClaimManager final : public Component {
public:
    static inline Ref<ClaimManager> Instance;
    /// With 0 as a flight starts, then with the landed share of that kind's copies after each landing.
    static inline Event<InOutName, float> OnInOutInterpolation;
    /// A list has been played, and nothing is in the air.
    static inline Event<> OnInOutsCompleted;

    /// Seconds.
    float delayBetweenStars = 0.2f, targetAnimationComeBackDuration = 0.15f;
    float spawnParticleCoolDown = 0.5f, enterParticleCoolDown = 0.5f;
    std::vector<InOutAsset> savedInOuts;
    std::map<InOutImage, Ref<InOutObject>> inOutObjectDictionary;
    std::map<AnimateParticle, Template> particleTemplateDictionary;
    /// Set by whoever builds them. A flight whose target is missing lands where it started.
    Ref<SceneObject> dailyEventTargetIcon, dailyEventRewardIcon, piggyMapButton, battlePassMapButton;
    Ref<SceneObject> bottomRightCorner, piggyBank;

    /// Ends when the last copy has landed. An amount of 0 plays nothing, and gives an empty handle.
    RoutineHandle PlayAnimation(InOutName inOutName, Vec2 spawnPosition, int amount);
    /// Starts them `delay` seconds apart, and ends with `OnInOutsCompleted`.
    RoutineHandle PlayAnimation(std::vector<InOutStruct> inOutStructs, float delay);

    /// Five extra balls and the play-on moves have none, and the three calls below throw `std::out_of_range` for them.
    static bool HasFlight(economy::GiftType type);
    static InOutName GetPopupClaimInOutByGiftType(economy::GiftType type);
    static InOutName GetFloatInOutByGiftType(economy::GiftType giftType);
    static InOutName GetChestInOutByGiftType(economy::GiftType giftType);
    /// Empty for keys, goals and the piggy bank's stars.
    static std::optional<economy::GiftType> TryGetGiftTypeByInOutName(InOutName inOutName);

    /// Nothing is in the air.
    bool IsIdle() const { return inTheAir.empty(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    class CopyFlight;

    struct Progress {
        int landed = 0, total = 0;
    };

    Routine Fly(InOutStruct request);
    Routine FlyAll(std::vector<InOutStruct> requests, float delay);
    Tween Launch(const InOutAsset& asset, InOutObject& visual, SceneObject& copy, Vec2 localStart);
    void Land(InOutName name);
    SceneObject* FindTarget(AnimateTargets target) const;

    std::map<InOutName, Progress> inTheAir;
    /// The latest flight of each copy and the latest bump of each target, by the object's serial.
    std::map<std::uint64_t, Tween> motions;
    /// The game time from which the next burst may be shown.
    double spawnParticleTimer = 0, enterParticleTimer = 0;
};

}  // namespace glimmer::claim
