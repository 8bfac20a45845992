#pragma once

#include <string>
#include <vector>

#include "economy/gifts/gift_class.h"

namespace glimmer::economy {

/// A store product. Unlimited amounts are minutes.
struct InApp {
    std::string productId;
    /// Coins.
    int star = 0;
    int unlimitedLife = 0;
    int colorBall = 0;
    int fireBall = 0;
    /// Shown, but not granted.
    int fiveBalls = 0;
    int aim = 0;
    int extraSwitch = 0;
    int unlimitedAim = 0;
    int unlimitedExtraSwitch = 0;
    /// The buyer tier that a purchase records.
    int buyerCondition = 0;
    std::string androidOrIosToken;
    std::string amazonToken;
    std::string firebaseEventId;
    double revenueAmount = 0;
    bool removeAds = false;
    bool isCampaign = false;
    GLIMMER_JSON_FIELDS(productId, star, unlimitedLife, colorBall, fireBall, fiveBalls, aim, extraSwitch, unlimitedAim,
                        unlimitedExtraSwitch, buyerCondition, androidOrIosToken, amazonToken, firebaseEventId,
                        revenueAmount, removeAds, isCampaign)

    /// The product's amount of a kind.
    int GetTypeValue(GiftType type) const;
    /// How many kinds it holds.
    int GiftCount() const;
    bool HasNoGifts() const { return GiftCount() == 0; }
    bool HasSingleGift() const { return GiftCount() == 1; }
};

enum class CampaignTypes {
    Small_A,
    Small_B,
    Medium_A,
    Medium_B,
    Large_A,
    Large_B,
    XLarge_A,
    XLarge_B,
    XXLarge_A,
    XXLarge_B,
    Extra_A,
    Extra_B,
    Blank,
};

/// One campaign offer. The misspelt names are keys of stored and served data.
struct Campaign {
    bool campaingActive = false;
    CampaignTypes campaingType{};
    int firstAppearLevelNo = 0;
    int discountPercentage = 0;
    bool removeAds = false;
    std::vector<GiftClass> campaingGifts;
    GLIMMER_JSON_FIELDS(campaingActive, campaingType, firstAppearLevelNo, discountPercentage, removeAds, campaingGifts)

    /// The amount of the first gift of a kind, whatever its unit.
    int GetTypeValue(GiftType type) const;
    /// The product through which a purchase is credited.
    InApp GetGiftValuesAssInApp() const;
};

enum class SpecialDaysEnum {
    Blank,
    ValentinesDay,
    Easter,
    Halloween,
    Christmas,
    NewYear,
    MothersDay,
    FathersDay,
    WomensDay,
    Independence,
    Thanksgiving,
    StPatricksDay,
    DollFestival,
    GoldenWeek,
    BonFestival,
    LaborDay,
    MemorialDay,
};

/// The first and last day of a yearly offer. New Year's ends in the following year.
struct SpecialDays {
    SpecialDaysEnum specialDaySelect{};
    int startAppearDateDay = 0;
    int startAppearDateMonth = 0;
    int endAppearDateDay = 0;
    int endAppearDateMonth = 0;
    bool active = false;
    GLIMMER_JSON_FIELDS(specialDaySelect, startAppearDateDay, startAppearDateMonth, endAppearDateDay,
                        endAppearDateMonth, active)
};

}  // namespace glimmer::economy
