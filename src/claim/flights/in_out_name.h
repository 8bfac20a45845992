#pragma once

#include "platform/runtime/math.h"

namespace glimmer::claim {

// clang-format off
/// The kinds of reward flight ("in-out"). The first 70 are ten rewards, each in the seven `FlightVariant`s, and are
/// worked out by their numbers, so no value may move.
enum class InOutName {
    StarFly, StarPopup, StarFloat, StarChest, StarMap, StarGamePlay, StarBasic,
    FireBallFly, FireBallPopup, FireBallFloat, FireBallChest, FireBallMap, FireBallGamePlay, FireBallBasic,
    ColorBallFly, ColorBallPopup, ColorBallFloat, ColorBallChest, ColorBallMap, ColorBallGamePlay, ColorBallBasic,
    LifeFly, LifePopup, LifeFloat, LifeChest, LifeMap, LifeGamePlay, LifeBasic,
    ExtraSwitchFly, ExtraSwitchPopup, ExtraSwitchFloat, ExtraSwitchChest,
        ExtraSwitchMap, ExtraSwitchGamePlay, ExtraSwitchBasic,
    AimBoostFly, AimBoostPopup, AimBoostFloat, AimBoostChest, AimBoostMap, AimBoostGamePlay, AimBoostBasic,
    KeyFly, KeyPopup, KeyFloat, KeyChest, KeyMap, KeyGamePlay, KeyBasic,
    UnlimitedAimBoostFly, UnlimitedAimBoostPopup, UnlimitedAimBoostFloat, UnlimitedAimBoostChest,
        UnlimitedAimBoostMap, UnlimitedAimBoostGamePlay, UnlimitedAimBoostBasic,
    UnlimitedExtraSwitchFly, UnlimitedExtraSwitchPopup, UnlimitedExtraSwitchFloat, UnlimitedExtraSwitchChest,
        UnlimitedExtraSwitchMap, UnlimitedExtraSwitchGamePlay, UnlimitedExtraSwitchBasic,
    UnlimitedLifeFly, UnlimitedLifePopup, UnlimitedLifeFloat, UnlimitedLifeChest,
        UnlimitedLifeMap, UnlimitedLifeGamePlay, UnlimitedLifeBasic,

    StarPiggyGamePlay, StarPileChest, StarBounceGamePlay, PlusFiveBallBasic,
    GamePlayTargetGrape, GamePlayTargetFox, GamePlayTargetWorm, GamePlayTargetTarsier, GamePlayTargetMushroom,
    GamePlayTargetSnail, GamePlayTargetRabbit, GamePlayTargetKey, GamePlayTargetMonkey,
};
// clang-format on

/// Where a reward starts from: a button, a popup's cell, a floating icon, a chest, the map, the field, a purchase.
enum class FlightVariant { Fly, Popup, Float, Chest, Map, GamePlay, Basic };

inline constexpr int FlightVariantCount = 7;

/// The same reward as `fly`, which is its `...Fly` flight, from another kind of place.
constexpr InOutName InVariant(InOutName fly, FlightVariant variant) {
    return static_cast<InOutName>(static_cast<int>(fly) + static_cast<int>(variant));
}

/// A request for one flight.
struct InOutStruct {
    InOutName Name{};
    /// In the world.
    Vec2 SpawnPosition;
    /// The amount that it stands for; minutes for an unlimited gift.
    int Count = 0;

    bool operator==(const InOutStruct&) const = default;
};

}  // namespace glimmer::claim
