/*
 * Ties each kind a reward can hold to the member that keeps it, so that adding and printing can
 * loop over rows instead of switching on kinds. Counts and durations have separate tables because
 * their members differ in type and in owning struct. MemberFor searches one table, and its caller
 * has to pick the right one, as GiftCollection does with IsUnlimited.
 */
#pragma once

#include <array>

#include "economy/gifts/gift_collection.h"

namespace glimmer::economy {

/// Which field holds which kind, and what logs call it.
struct CountField {
    GiftType type;
    // Points into the base GiftCounts, so a row also works on a struct derived from it, such as
    // GiftCollection.
    int GiftCounts::* member;
    const char* logName;
    const char* propertyName;
};

inline constexpr auto CountFields = std::to_array<CountField>({
    {GiftType::MenuPlayBooster_AimBoost, &GiftCounts::menuPlayBoosterAimBoost, "AimBoost", "MenuPlayBoosterAimBoost"},
    {GiftType::MenuPlayBooster_ExtraSwitchBall, &GiftCounts::menuPlayBoosterExtraSwitchBall, "ExtraSwitchBall",
     "MenuPlayBoosterExtraSwitchBall"},
    {GiftType::GamePlayBooster_ColorBall, &GiftCounts::gamePlayBoosterColorBall, "ColorBall",
     "GamePlayBoosterColorBall"},
    {GiftType::GamePlayBooster_Fireball, &GiftCounts::gamePlayBoosterFireball, "Fireball", "GamePlayBoosterFireball"},
    {GiftType::GamePlayBooster_ExtraFiveBalls, &GiftCounts::gamePlayBoosterExtraFiveBalls, "ExtraFiveBalls",
     "GamePlayBoosterExtraFiveBalls"},
    {GiftType::Coin, &GiftCounts::coin, "Coin", "Coin"},
    {GiftType::SingleLife, &GiftCounts::singleLife, "SingleLife", "SingleLife"},
});

struct DurationField {
    GiftType type;
    TimeSpan GiftCollection::* member;
    const char* logName;
};

inline constexpr auto DurationFields = std::to_array<DurationField>({
    {GiftType::UnlimitedLife, &GiftCollection::unlimitedLife, "UnlimitedLife"},
    {GiftType::Unlimited_MenuplayBooster_AimBoost, &GiftCollection::unlimitedMenuPlayBoosterAimBoost,
     "UnlimitedAimBoost"},
    {GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall, &GiftCollection::unlimitedMenuPlayBoosterExtraSwitchBall,
     "UnlimitedExtraSwitchBall"},
});

/// The member that one of the tables has for a kind. A kind that it lacks throws `std::out_of_range`.
template <class Fields>
auto MemberFor(const Fields& fields, GiftType type) {
    // Coin in CountFields gives &GiftCounts::coin, while UnlimitedLife in the same table finds no
    // row.
    for (const auto& field : fields) {
        if (field.type == type) return field.member;
    }
    // This call doesn't return, so no value is needed here.
    RejectGiftType("giftType", type);
}

}  // namespace glimmer::economy
