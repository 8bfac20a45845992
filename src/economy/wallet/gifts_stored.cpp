/*
 * Does the wallet's arithmetic on counts, one-off play-on moves and the ends of unlimited periods.
 * Sets, additions and copies of single kinds go through `SetValue`, which applies the limits of
 * each kind; adding a collection writes its counts directly. Counts may turn negative on the way,
 * and `Validate` is what refuses them, so an edit should be made on a copy and checked before it
 * is taken. Time is added from the store's own clock.
 */
#include "economy/wallet/gifts_stored.h"

#include <algorithm>
#include <limits>

#include "economy/gifts/gift_fields.h"

namespace glimmer::economy {
namespace {

using GiftTypeExtension::GiftTypes;
using GiftTypeExtension::IsUnlimited;

constexpr TimeSpan LongestUnlimitedBooster = TimeSpan::FromHours(24);

}  // namespace

GiftsStored::GiftValue GiftsStored::operator[](GiftType type) const {
    switch (type) {
        case GiftType::UnlimitedLife: return unlimitedLife;
        case GiftType::Unlimited_MenuplayBooster_AimBoost: return unlimitedMenuPlayBoosterAimBoost;
        case GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall: return unlimitedMenuPlayBoosterExtraSwitchBall;
        case GiftType::PlayOn_ExtraMove1: return playOnMove1;
        case GiftType::PlayOn_ExtraMove3: return playOnMove3;
        default: return this->*MemberFor(CountFields, type);
    }
}

void GiftsStored::SetValue(GiftType type, const GiftValue& value) {
    const auto end = [&] { return std::max(value.DateTimeValue, DateTime::UnixEpoch()); };
    // The cap counts from the present: 23 hours left plus 3 more gives 24, not 26. It is applied
    // at every write, copies included, so a copy made when the clock reads earlier can end sooner
    // than its source. Unlimited lives have no such cap.
    const auto boosterEnd = [&] { return std::min(end(), clock->UtcNow() + LongestUnlimitedBooster); };
    switch (type) {
        case GiftType::UnlimitedLife: unlimitedLife = end(); break;
        case GiftType::Unlimited_MenuplayBooster_AimBoost: unlimitedMenuPlayBoosterAimBoost = boosterEnd(); break;
        case GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall:
            unlimitedMenuPlayBoosterExtraSwitchBall = boosterEnd();
            break;
        // Held at most once: adding a second leaves 1, and removing from 0 leaves 0, so no
        // negative ever reaches a check.
        case GiftType::PlayOn_ExtraMove1: playOnMove1 = std::clamp(value.IntValue, 0, 1); break;
        case GiftType::PlayOn_ExtraMove3: playOnMove3 = std::clamp(value.IntValue, 0, 1); break;
        // Stored as given, even below 0, for `Validate` to find.
        default: this->*MemberFor(CountFields, type) = value.IntValue;
    }
}

void GiftsStored::Set(GiftType type, int amount) {
    // A bare number doesn't say when a period ends, so it is refused here; `Add` is the way to
    // give time.
    if (IsUnlimited(type)) {
        throw CannotSetUnlimitedException(fmt::format("Cannot set unlimited data ({}) using GiftClass", type));
    }
    SetValue(type, amount);
}

void GiftsStored::Set(GiftType type, DateTime unlimitedEnd) {
    if ((*this)[type].IsInt()) throw CannotSetGiftException(fmt::format("Cannot set ({}) using DateTime", type));
    SetValue(type, unlimitedEnd);
}

void GiftsStored::Set(const GiftClassList& gifts) {
    // In list order, so the last entry for a kind wins. If one throws, those before it stay set in
    // this store.
    for (const GiftClass& gift : gifts.giftClasses) Set(gift);
}

void GiftsStored::Add(GiftType type, int amount, UnlimitedTimeType unit) {
    if (IsUnlimited(type)) {
        Extend(type, GiftClass(type, amount, unit).Duration());
    } else {
        SetValue(type, Sum((*this)[type].IntValue, amount));
    }
}

void GiftsStored::Add(const GiftClassList& gifts) {
    for (const GiftClass& gift : gifts.giftClasses) Add(gift);
}

void GiftsStored::Add(const GiftCollection& gifts) {
    for (const CountField& field : CountFields) {
        this->*field.member = Sum(this->*field.member, gifts.*field.member);
    }
    // Runs for zero durations too: a period that is over then gets the present as its end, which
    // still leaves no time.
    for (const DurationField& field : DurationFields) Extend(field.type, gifts.*field.member);
}

void GiftsStored::Remove(GiftType type, int amount, UnlimitedTimeType unit) {
    // Removing 3 from a count of 2 leaves -1 for `Validate`. For an unlimited kind the negative
    // duration brings the end nearer.
    Add(type, -amount, unit);
}

void GiftsStored::Remove(const GiftClassList& gifts) {
    for (const GiftClass& gift : gifts.giftClasses) Remove(gift);
}

void GiftsStored::Extend(GiftType type, TimeSpan duration) {
    // Running time is added to, and a finished period starts afresh from now. At 12:00, 60 minutes
    // turn an end of 12:30 into 13:30, but an end of 11:00 into 13:00. Taking 60 minutes from
    // 12:30 gives 11:30, which is over.
    SetValue(type, std::max(clock->UtcNow(), (*this)[type].DateTimeValue) + duration);
}

void GiftsStored::CopyFrom(const GiftsStored& source) {
    for (const GiftType type : GiftTypes) SetValue(type, source[type]);
    // The flag survives a copy from a store without it. The clock is not copied.
    removeAds = removeAds || source.removeAds;
}

void GiftsStored::Lerp(const GiftsStored& from, const GiftsStored& to, float t) {
    for (const GiftType type : GiftTypes) {
        // Unlimited kinds hold an end and not a count, and `Set` with a number would throw for
        // them.
        if (!IsUnlimited(type)) Lerp(type, from, to, t);
    }
}

void GiftsStored::Lerp(GiftType type, const GiftsStored& from, const GiftsStored& to, float t) {
    const int start = from[type].IntValue, goal = to[type].IntValue;
    // A float can't hold every large balance, and a counter must end on the very number; a double holds every int, so
    // the way between stays between the two, also next to the top.
    const double way = (static_cast<double>(goal) - start) * std::clamp(t, 0.0f, 1.0f);
    // The fraction is dropped: from 10 to 20, a `t` of 0.25 gives 12.5 and shows 12. Values of `t`
    // outside 0 to 1 act as the nearer bound.
    Set(type, t >= 1 ? goal : static_cast<int>(start + way));
}

// Adding 1000 to 2147483000 gives 2147483647 instead of wrapping round. An overflow downward gives
// the lowest int, which `Validate` then refuses.
int GiftsStored::Sum(int count, int amount) {
    int sum = 0;
    if (!__builtin_add_overflow(count, amount, &sum)) return sum;
    // A count stops at the top: refusing would lose the whole reward, and a paid one would come back at every start.
    return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Looks at the counts alone, as `SetValue` already bounds the play-on moves and the ends. It is
// also what catches callers that write a count field directly, as a transaction's `coin -= price`
// does.
void GiftsStored::Validate() const {
    for (const CountField& field : CountFields) {
        if (const int count = this->*field.member; count < 0) {
            throw InvalidGiftStateException(fmt::format("Invalid gift ({}={})", field.propertyName, count));
        }
    }
}

bool GiftsStored::operator==(const GiftsStored& other) const {
    // The clocks are not compared, so stores with the same holdings are equal whatever clock they
    // use.
    return removeAds == other.removeAds &&
           std::ranges::all_of(GiftTypes, [&](GiftType type) { return (*this)[type] == other[type]; });
}

std::string GiftsStored::ToString() const {
    std::string text = "( ";
    for (const CountField& field : CountFields) text += fmt::format("{}={} ", field.logName, this->*field.member);
    text += fmt::format("PlayOnMove1={}PlayOnMove3={}", playOnMove1, playOnMove3);
    for (const DurationField& field : DurationFields) {
        // Ends are written as Unix seconds, the same form in which they are saved.
        text += fmt::format("{}={} ", field.logName, (*this)[field.type].DateTimeValue.ToUnixSeconds());
    }
    return text + fmt::format("RemoveAds={} )", ToText(removeAds));
}

}  // namespace glimmer::economy
