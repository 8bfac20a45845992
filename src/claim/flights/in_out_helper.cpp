/*
 * Turns gifts into flights and lets the landing flights drive the gift counters. The two getters
 * prepare what is to be played; the two handlers react while it plays and once it is over.
 */
#include "claim/flights/in_out_helper.h"

#include "claim/flights/claim_manager.h"
#include "economy/bars/bottom_gift_bar_controller.h"
#include "economy/wallet/gift_manager.h"

namespace glimmer::claim::InOutHelper {

using namespace economy;

std::vector<InOutStruct> GetFloatInOutStructs(const GiftCollection& gifts, const std::vector<Vec2>& spawnPositions) {
    std::vector<GiftAmount> entries = gifts.Entries();
    // Positions are matched by index, so the entries need a fixed order that the caller can
    // predict.
    std::ranges::sort(entries, {}, &GiftAmount::type);
    std::vector<InOutStruct> flights;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // `at` runs before the gift is checked, so even a kind without a flight needs its
        // position.
        if (const auto flight = GetFloatInOutStruct(GiftClass(entries[i]), spawnPositions.at(i))) {
            flights.push_back(*flight);
        }
    }
    return flights;
}

std::optional<InOutStruct> GetFloatInOutStruct(const GiftClass& gift, Vec2 spawnPos) {
    if (!ClaimManager::HasFlight(gift.giftType)) return std::nullopt;
    return InOutStruct{ClaimManager::GetFloatInOutByGiftType(gift.giftType), spawnPos, gift.amount};
}

void InOutInterpolationHandler(InOutName inoutName, float interpolationValue) {
    const auto type = ClaimManager::TryGetGiftTypeByInOutName(inoutName);
    // Flights that stand for no gift move no counter.
    if (!type) return;
    GiftManager::Instance->InterpolateGifts(*type, interpolationValue);
    GiftManager::Instance->CallDisplayValuesUpdated();
}

void OnInOutsFinished() {
    GiftManager::Instance->SetAutoUpdateEnabled(true);
    if (const auto bar = BottomGiftBarController::Instance()) bar->HideBottomBar();
}

}  // namespace glimmer::claim::InOutHelper
