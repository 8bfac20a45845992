#pragma once

#include <array>
#include <optional>

#include "claim/flights/in_out_asset.h"
#include "economy/gifts/gift_type.h"

namespace glimmer::claim {

/// One block of seven flights.
struct RewardFlights {
    InOutName fly;
    std::optional<economy::GiftType> gift;
    InOutImage image;
    AnimateTargets target;
    AudioEffect sound;
};

/// In the order of `InOutName`.
extern const std::array<RewardFlights, 10> Rewards;

/// An asset for every `InOutName`.
const std::vector<InOutAsset>& FlightCatalogue();

}  // namespace glimmer::claim
