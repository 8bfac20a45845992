#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmer::economy {
enum class CampaignTypes;
}

namespace glimmer::store {

/// The store's package slots.
enum class InAppTypes {
    BannerSmall,
    BannerMedium,
    BannerLarge,
    BannerXLarge,
    BannerXXLarge,
    BannerExtra,
    NormalSmall,
    NormalMedium,
    NormalLarge,
    NormalXLarge,
    NormalXXLarge,
    NormalExtra,
    RemoveAds,
    PlayOnBonusPack,
    PlayOnSmallBonusPack,
    Blank,
};

/// The banner slots and the normal slots come in this many sizes each.
inline constexpr int ShopTiers = 6;

/// These four throw `std::out_of_range` for what their table doesn't hold, `Blank` included.
std::string InappToProductId(InAppTypes inappType);
std::string CampaignToProductId(economy::CampaignTypes campaignType);
InAppTypes ProductIdToInApp(std::string_view productId);
economy::CampaignTypes ProductIdToCampaign(std::string_view productId);

bool IsCampaignProduct(std::string_view productId);
/// Everything that the game sells, in catalogue order.
std::vector<std::string> AllProductIds();

}  // namespace glimmer::store
