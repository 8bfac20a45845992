#pragma once

#include "platform/runtime/component.h"

namespace glimmer::economy {

/// The two ways to get lives without waiting. It outlasts the lives popup, so that hearts still land, and the counters
/// thaw, when the popup or its scene goes in mid-flight. Each handle ends when the hearts from `origin` have landed.
class LifeShop final : public Component {
public:
    static inline Ref<LifeShop> Instance;

    /// Fills the lives for `LifeFillCost` coins, or changes nothing if there are too few.
    RoutineHandle BuyRefill(Vec2 origin) { return StartRoutine(Refill(origin)); }
    /// After a rewarded video.
    RoutineHandle GrantVideoLives(Vec2 origin) { return StartRoutine(RewardedActions(origin)); }

    void OnCreate() override;

private:
    Routine Refill(Vec2 origin);
    Routine RewardedActions(Vec2 origin);
    Routine FlyHearts(Vec2 origin, int amount);
};

}  // namespace glimmer::economy
