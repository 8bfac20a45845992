#pragma once

#include <vector>

#include "economy/gifts/gift_type.h"
#include "platform/text/json.h"

namespace glimmer::economy {

/// A number of pieces, or of whole minutes for an unlimited kind.
struct GiftAmount {
    GiftType type{};
    int amount = 0;

    bool operator==(const GiftAmount&) const = default;
};

/// One gift as the configuration describes it.
struct GiftClass {
    GiftType giftType{};
    int amount = 0;
    /// The unit of an unlimited amount; other kinds ignore it.
    UnlimitedTimeType unlimitedLifeType = UnlimitedTimeType::hours;
    GLIMMER_JSON_FIELDS(giftType, amount, unlimitedLifeType)

    GiftClass() = default;
    GiftClass(GiftType type, int amount, UnlimitedTimeType unit = UnlimitedTimeType::minutes)
        : giftType(type), amount(amount), unlimitedLifeType(unit) {}
    explicit GiftClass(GiftAmount gift) : GiftClass(gift.type, gift.amount) {}

    /// The amount as a length of time. An unknown unit throws `std::out_of_range`.
    TimeSpan Duration() const;

    bool operator==(const GiftClass&) const = default;
};

struct GiftClassList {
    std::vector<GiftClass> giftClasses;
    GLIMMER_JSON_FIELDS(giftClasses)

    /// Joins the first entry of the same kind and unit, if there is one.
    void Add(const GiftClass& gift);

    bool operator==(const GiftClassList&) const = default;
};

}  // namespace glimmer::economy
