/*
 * Translates between slots and store ids by position: a slot's number is the index of its id in
 * the matching table. Both directions share the same tables, so a new entry must go in at the same
 * place in the enum and the table.
 */
#include "store/purchasing/product_ids.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>

#include "economy/config/products.h"
#include "platform/runtime/enum.h"

namespace glimmer::store {
namespace {

using Table = std::span<const std::string_view>;

/// In the order of `InAppTypes`.
constexpr std::string_view Packages[] = {
    "whistle_208_small", "whistle_209_medium", "whistle_210_large",     "whistle_211_xl",    "whistle_212_xxl",
    "whistle_213_extra", "whistle_108_small",  "whistle_109_medium",    "whistle_110_large", "whistle_111_xl",
    "whistle_112_xxl",   "whistle_113_extra",  "whistle_501_removeads", "whistle_214_bonus", "whistle_215_small_bonus",
};

/// In the order of `CampaignTypes`.
constexpr std::string_view Campaigns[] = {
    "whistle_305_small", "whistle_306_small", "whistle_307_medium", "whistle_308_medium",
    "whistle_309_large", "whistle_310_large", "whistle_311_xl",     "whistle_312_xl",
    "whistle_313_xxl",   "whistle_314_xxl",   "whistle_315_extra",  "whistle_316_extra",
};

// These products have no slot type. They appear only in the full list, and the conversions from an
// id throw for them.
constexpr std::string_view FeatureProducts[] = {
    "whistle_7011_endless", "whistle_7021_endless",   "whistle_7031_endless", "whistle_7041_endless",
    "whistle_7051_endless", "whistle_7061_endless",   "whistle_707_endless",  "whistle_708_endless",
    "whistle_709_endless",  "whistle_710_endless",    "whistle_711_endless",  "whistle_712_endless",
    "whistle_713_endless",  "whistle_402_piggy",      "whistle_403_piggy",    "whistle_404_piggy",
    "whistle_405_piggy",    "whistle_406_piggy",      "whistle_407_piggy",    "whistle_408_piggy",
    "whistle_409_piggy",    "whistle_801_battlepass",
};

template <class Slot>
std::string IdOf(Table table, Slot slot) {
    // A negative slot becomes a very large index, so the one comparison below catches both ends.
    // `Blank` is 15 and the package table ends at 14, so it throws too.
    const auto index = static_cast<size_t>(slot);
    if (index >= table.size()) throw std::out_of_range(fmt::format("{} has no store product", slot));
    return std::string(table[index]);
}

template <class Slot>
Slot SlotOf(Table table, std::string_view id) {
    const auto found = std::ranges::find(table, id);
    if (found == table.end()) throw std::out_of_range(fmt::format("the product \"{}\" has no slot", id));
    // The distance from the start is the slot number: "whistle_108_small" is at index 6, which is
    // `NormalSmall`.
    return static_cast<Slot>(found - table.begin());
}

}  // namespace

std::string InappToProductId(InAppTypes inappType) {
    return IdOf(Packages, inappType);
}

std::string CampaignToProductId(economy::CampaignTypes campaignType) {
    return IdOf(Campaigns, campaignType);
}

InAppTypes ProductIdToInApp(std::string_view productId) {
    return SlotOf<InAppTypes>(Packages, productId);
}

economy::CampaignTypes ProductIdToCampaign(std::string_view productId) {
    return SlotOf<economy::CampaignTypes>(Campaigns, productId);
}

// Tests the prefix only. An id such as "whistle_399" passes although the campaign table doesn't
// hold it. New products of other kinds must not start this way.
bool IsCampaignProduct(std::string_view productId) {
    return productId.starts_with("whistle_3");
}

std::vector<std::string> AllProductIds() {
    const Table packages = Packages;
    std::vector<std::string> ids;
    // With six tiers, this takes the normal packages (6 to 11), then the banners (0 to 5), the
    // campaigns and features, and last the packages from 12 on: remove-ads and the two bonus
    // packs.
    for (const Table part : {packages.subspan(ShopTiers, ShopTiers), packages.first(ShopTiers), Table(Campaigns),
                             Table(FeatureProducts), packages.subspan(2 * ShopTiers)}) {
        ids.insert(ids.end(), part.begin(), part.end());
    }
    return ids;
}

}  // namespace glimmer::store
