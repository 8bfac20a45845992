/*
 * Adds up rewards and gives them back as lists or log text. Each overload of Add ends in the
 * tables CountFields and DurationFields, which name the member that keeps a kind, so counts and
 * durations stay apart. Entries reads them back in ClaimOrder and skips zeros, and ToGiftClassList
 * builds on it, while ToString follows the order of the tables.
 */
#include "economy/gifts/gift_collection.h"

#include "economy/config/products.h"
#include "economy/gifts/gift_fields.h"

namespace glimmer::economy {

using enum GiftType;

void GiftCollection::Add(GiftType type, int amount, UnlimitedTimeType unit) {
    Add(GiftClass(type, amount, unit));
}

void GiftCollection::Add(const GiftClass& gift) {
    // The kind picks the table: coins go to an int, UnlimitedLife to a TimeSpan. A play-on kind
    // isn't unlimited, so it is looked up in CountFields and throws before anything is added.
    if (GiftTypeExtension::IsUnlimited(gift.giftType)) {
        this->*MemberFor(DurationFields, gift.giftType) += gift.Duration();
    } else {
        this->*MemberFor(CountFields, gift.giftType) += gift.amount;
    }
}

void GiftCollection::Add(const GiftClassList& gifts) {
    for (const GiftClass& gift : gifts.giftClasses) Add(gift);
}

void GiftCollection::Add(const GiftCollection& other) {
    for (const CountField& field : CountFields) this->*field.member += other.*field.member;
    for (const DurationField& field : DurationFields) this->*field.member += other.*field.member;
}

void GiftCollection::Add(const InApp& product) {
    // The values go in without a unit, so those of unlimited kinds are read as minutes.
    for (const GiftType type : ClaimOrder) {
        if (type != GamePlayBooster_ExtraFiveBalls) Add(type, product.GetTypeValue(type));
    }
}

GiftCollection GiftCollection::operator+(const GiftCollection& other) const {
    GiftCollection sum = *this;
    sum.Add(other);
    return sum;
}

std::vector<GiftAmount> GiftCollection::Entries() const {
    std::vector<GiftAmount> entries;
    for (const GiftType type : ClaimOrder) {
        if (GiftTypeExtension::IsUnlimited(type)) {
            const TimeSpan duration = this->*MemberFor(DurationFields, type);
            // Entries carry plain ints, so two hours become 120.
            if (duration != TimeSpan::Zero()) entries.push_back({type, static_cast<int>(duration.TotalMinutes())});
        } else if (const int count = this->*MemberFor(CountFields, type); count != 0) {
            entries.push_back({type, count});
        }
    }
    return entries;
}

GiftClassList GiftCollection::ToGiftClassList() const {
    GiftClassList list;
    for (const GiftAmount entry : Entries()) list.giftClasses.emplace_back(entry);
    return list;
}

// A reward of 50 coins gives "( Coin=50 )", an empty one "( )".
std::string GiftCollection::ToString() const {
    std::string text = "( ";
    for (const CountField& field : CountFields) {
        if (this->*field.member != 0) text += fmt::format("{}={} ", field.logName, this->*field.member);
    }
    for (const DurationField& field : DurationFields) {
        if (this->*field.member != TimeSpan::Zero()) text += fmt::format("{}={} ", field.logName, this->*field.member);
    }
    return text + ")";
}

}  // namespace glimmer::economy
