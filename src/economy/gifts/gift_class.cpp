/*
 * Turns timed gifts into durations and merges gifts in a list.
 */
#include "economy/gifts/gift_class.h"

#include <stdexcept>

namespace glimmer::economy {

TimeSpan GiftClass::Duration() const {
    switch (unlimitedLifeType) {
        case UnlimitedTimeType::hours: return TimeSpan::FromHours(amount);
        case UnlimitedTimeType::minutes: return TimeSpan::FromMinutes(amount);
    }
    // Reached only by a value outside the enum.
    throw std::out_of_range(fmt::format("unlimitedLifeType is out of range: {}", unlimitedLifeType));
}

// Units are never converted: 30 and 15 minutes join as 45, but 1 hour and 60 minutes stay separate
// entries.
void GiftClassList::Add(const GiftClass& gift) {
    for (GiftClass& entry : giftClasses) {
        if (entry.giftType == gift.giftType && entry.unlimitedLifeType == gift.unlimitedLifeType) {
            entry.amount += gift.amount;
            return;
        }
    }
    giftClasses.push_back(gift);
}

}  // namespace glimmer::economy
