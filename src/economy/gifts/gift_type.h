#pragma once

#include <array>

#include "foundation/preferences/player_prefs_enums.h"

namespace glimmer::economy {

/// Stored and configured by number, so no value may move.
enum class GiftType {
    MenuPlayBooster_AimBoost = 0,
    MenuPlayBooster_ExtraSwitchBall = 1,
    GamePlayBooster_ColorBall = 2,
    GamePlayBooster_Fireball = 3,
    GamePlayBooster_ExtraFiveBalls = 4,
    Coin = 5,
    UnlimitedLife = 6,
    Unlimited_MenuplayBooster_AimBoost = 7,
    Unlimited_MenuplayBooster_ExtraSwitchBall = 8,
    SingleLife = 9,
    PlayOn_ExtraMove1 = 10,
    PlayOn_ExtraMove3 = 11,
};

/// The unit in which an unlimited gift's amount is written.
enum class UnlimitedTimeType { hours, minutes };

/// The boosters as the launcher knows them.
enum class BoostType {
    FiveBallsBoost,
    ColorBallBoost,
    FireBallBoost,
    AimBoost,
    ExtraSwitchBallsBoost,
    RewardedDynamite
};

/// Analytics sends a member's name as the currency.
enum class RewardedGiftType {
    AimBoost,
    ExtraSwitchBall,
    ColorBall,
    Fireball,
    ExtraFiveBalls,
    Coin,
    UnlimitedLife,
    Life,
    Dynamite1,
    Dynamite2,
    Dynamite3,
    ExtraThreeBalls,
    UnlimitedAimBoost,
    UnlimitedExtraSwitchBall,
    ExtraOneBall,
};

/// Throws the `std::out_of_range` of an operation that doesn't take this kind.
[[noreturn]] void RejectGiftType(const char* parameter, GiftType type);

namespace GiftTypeExtension {

inline constexpr auto GiftTypes = [] {
    std::array<GiftType, static_cast<int>(GiftType::PlayOn_ExtraMove3) + 1> types{};
    for (int value = 0; GiftType & type : types) type = static_cast<GiftType>(value++);
    return types;
}();

/// Whether the amount is a duration.
constexpr bool IsUnlimited(GiftType type) {
    return type >= GiftType::UnlimitedLife && type <= GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall;
}

constexpr bool IsPlayOn(GiftType type) {
    return type == GiftType::PlayOn_ExtraMove1 || type == GiftType::PlayOn_ExtraMove3;
}

/// Where the wallet stores the kind. Single lives and play-on moves throw `std::out_of_range`.
PlayerPrefsEnums GetPrefEnum(GiftType type);

}  // namespace GiftTypeExtension

namespace BoostTypeExtensions {

/// The dynamite is not held in the wallet, and throws `std::out_of_range`.
GiftType ToGiftType(BoostType type);

}  // namespace BoostTypeExtensions

namespace GiftEnumConverter {

/// Play-on moves count as `Coin`.
RewardedGiftType ConvertToRewardedGiftType(GiftType type);

}  // namespace GiftEnumConverter

}  // namespace glimmer::economy
