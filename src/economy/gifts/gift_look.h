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

/// "90min", "1h" or "3h", translated; `brief` is for the shop cards, which say "90m".
std::string GiftDurationText(int minutes, bool brief = false);

}  // namespace glimmer::economy
