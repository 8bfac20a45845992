#pragma once

#include <string>

#include "economy/gifts/gift_class.h"
#include "platform/graphics/art.h"

/// How a gift looks, wherever it is shown: `ui::GiftCell(GiftIcon(gift.giftType), GiftAmountText(gift))`.
namespace glimmer::economy {

/// Every kind has an icon of its own; those of the unlimited kinds carry the infinity sign.
Art GiftIcon(GiftType type);

/// A count in plain digits, or the duration text of an unlimited kind's minutes.
std::string GiftAmountText(GiftType type, int amount);
/// The same, in the gift's own unit.
std::string GiftAmountText(const GiftClass& gift);

/// "90mins", "1 hrs" or "3hrs", translated; `brief` gives the shop cards' "90m" and "3h".
std::string GiftDurationText(int minutes, bool brief = false);

}  // namespace glimmer::economy
