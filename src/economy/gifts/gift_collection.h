#pragma once

#include <string>
#include <vector>

#include "economy/gifts/gift_class.h"

namespace glimmer::economy {

struct InApp;

/// The seven kinds that are plain numbers, both in a reward and in the player's inventory.
struct GiftCounts {
    int menuPlayBoosterAimBoost = 0;
    int menuPlayBoosterExtraSwitchBall = 0;
    int gamePlayBoosterColorBall = 0;
    int gamePlayBoosterFireball = 0;
    int gamePlayBoosterExtraFiveBalls = 0;
    int coin = 0;
    int singleLife = 0;

    bool operator==(const GiftCounts&) const = default;
};

/// A reward as it is granted, shown and flown. Amounts may go negative. It holds no play-on moves: adding one throws
/// `std::out_of_range`.
///
///     for (const auto [type, amount] : reward.Entries()) ...
struct GiftCollection : GiftCounts {
    /// Every kind a claim shows, in the order in which it shows and flies them.
    static constexpr GiftType ClaimOrder[] = {
        GiftType::UnlimitedLife,
        GiftType::Coin,
        GiftType::GamePlayBooster_ColorBall,
        GiftType::GamePlayBooster_Fireball,
        GiftType::MenuPlayBooster_AimBoost,
        GiftType::MenuPlayBooster_ExtraSwitchBall,
        GiftType::Unlimited_MenuplayBooster_AimBoost,
        GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall,
        GiftType::GamePlayBooster_ExtraFiveBalls,
        GiftType::SingleLife,
    };

    TimeSpan unlimitedLife;
    TimeSpan unlimitedMenuPlayBoosterAimBoost;
    TimeSpan unlimitedMenuPlayBoosterExtraSwitchBall;

    GiftCollection() = default;
    explicit GiftCollection(const GiftClassList& gifts) { Add(gifts); }
    explicit GiftCollection(const InApp& product) { Add(product); }

    void Add(GiftType type, int amount, UnlimitedTimeType unit = UnlimitedTimeType::minutes);
    void Add(const GiftClass& gift);
    void Add(GiftAmount gift) { Add(gift.type, gift.amount); }
    void Add(const GiftClassList& gifts);
    void Add(const GiftCollection& other);
    /// A product's five-balls boosters are shown in the shop, but not granted.
    void Add(const InApp& product);
    void CopyFrom(const GiftCollection& source) { *this = source; }
    void Reset() { *this = {}; }
    GiftCollection operator+(const GiftCollection& other) const;

    /// The kinds that aren't zero, in `ClaimOrder`.
    std::vector<GiftAmount> Entries() const;
    bool IsEmpty() const { return Entries().empty(); }
    bool HasSingleGift() const { return Entries().size() == 1; }
    GiftClassList ToGiftClassList() const;
    std::string ToString() const;

    bool operator==(const GiftCollection&) const = default;
};

}  // namespace glimmer::economy
