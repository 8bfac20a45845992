#pragma once

#include <optional>
#include <vector>

#include "claim/flights/in_out_name.h"
#include "economy/gifts/gift_collection.h"

/// For screens that fly gifts without the claim popup. Freeze the counters, credit the gifts, subscribe the two
/// handlers to `ClaimManager`'s events, and play the flights.
namespace glimmer::claim::InOutHelper {

/// The positions go with the gifts in the order of `GiftType`; too few throw `std::out_of_range`. A kind that has no
/// flight takes its position, and is left out.
std::vector<InOutStruct> GetFloatInOutStructs(const economy::GiftCollection& gifts,
                                              const std::vector<Vec2>& spawnPositions);
/// Empty for a kind that has no flight.
std::optional<InOutStruct> GetFloatInOutStruct(const economy::GiftClass& gift, Vec2 spawnPos);

/// Moves the gift's counter by the landed share.
void InOutInterpolationHandler(InOutName inoutName, float interpolationValue);
/// Unfreezes the counters, and sends the bottom gift bar away.
void OnInOutsFinished();

}  // namespace glimmer::claim::InOutHelper
