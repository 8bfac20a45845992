/*
 * Translates between gift kinds and the enums used for stored preferences, the launcher's boosters
 * and analytics. Each translation is a plain switch without shared state. GetPrefEnum and
 * ToGiftType throw std::out_of_range for a value that has no partner, while
 * ConvertToRewardedGiftType falls back to Coin instead.
 */
#include "economy/gifts/gift_type.h"

#include <stdexcept>

#include "platform/runtime/enum.h"

namespace glimmer::economy {

using enum GiftType;

// Callers put this where a function with a result would otherwise need a return, so it must not
// come back. The parameter is just a name for the message.
void RejectGiftType(const char* parameter, GiftType type) {
    throw std::out_of_range(fmt::format("{} is out of range: {}", parameter, type));
}

PlayerPrefsEnums GiftTypeExtension::GetPrefEnum(GiftType type) {
    switch (type) {
        case MenuPlayBooster_AimBoost: return PlayerPrefsEnums::AimBoost;
        case MenuPlayBooster_ExtraSwitchBall: return PlayerPrefsEnums::ExtraSwitchBallsBoost;
        case GamePlayBooster_ColorBall: return PlayerPrefsEnums::ColorBallBoost;
        case GamePlayBooster_Fireball: return PlayerPrefsEnums::FireBallBoost;
        case GamePlayBooster_ExtraFiveBalls: return PlayerPrefsEnums::FiveBallsBoost;
        // The stored name differs from the kind's: coins are kept under Gems.
        case Coin: return PlayerPrefsEnums::Gems;
        case UnlimitedLife: return PlayerPrefsEnums::UnlimitedTimeEndDate;
        case Unlimited_MenuplayBooster_AimBoost: return PlayerPrefsEnums::AimBoostSavedTime;
        case Unlimited_MenuplayBooster_ExtraSwitchBall: return PlayerPrefsEnums::ExtraSwitchBallsBoostSavedTime;
        // A kind added to the enum without a case here would throw as well.
        default: RejectGiftType("type", type);
    }
}

GiftType BoostTypeExtensions::ToGiftType(BoostType type) {
    switch (type) {
        case BoostType::FiveBallsBoost: return GamePlayBooster_ExtraFiveBalls;
        case BoostType::ColorBallBoost: return GamePlayBooster_ColorBall;
        case BoostType::FireBallBoost: return GamePlayBooster_Fireball;
        case BoostType::AimBoost: return MenuPlayBooster_AimBoost;
        case BoostType::ExtraSwitchBallsBoost: return MenuPlayBooster_ExtraSwitchBall;
        // Throws by itself because RejectGiftType takes a GiftType, not a BoostType.
        default: throw std::out_of_range(fmt::format("type is out of range: {}", type));
    }
}

RewardedGiftType GiftEnumConverter::ConvertToRewardedGiftType(GiftType type) {
    switch (type) {
        case MenuPlayBooster_AimBoost: return RewardedGiftType::AimBoost;
        case MenuPlayBooster_ExtraSwitchBall: return RewardedGiftType::ExtraSwitchBall;
        case GamePlayBooster_ColorBall: return RewardedGiftType::ColorBall;
        case GamePlayBooster_Fireball: return RewardedGiftType::Fireball;
        case GamePlayBooster_ExtraFiveBalls: return RewardedGiftType::ExtraFiveBalls;
        case UnlimitedLife: return RewardedGiftType::UnlimitedLife;
        case Unlimited_MenuplayBooster_AimBoost: return RewardedGiftType::UnlimitedAimBoost;
        case Unlimited_MenuplayBooster_ExtraSwitchBall: return RewardedGiftType::UnlimitedExtraSwitchBall;
        case SingleLife: return RewardedGiftType::Life;
        // Coin has no case of its own and is served here too. A new kind would be reported as
        // coins until it gets a case.
        default: return RewardedGiftType::Coin;
    }
}

}  // namespace glimmer::economy
