#pragma once

#include <stdexcept>
#include <string>

#include "economy/gifts/gift_collection.h"
#include "foundation/time/date_time_now_provider.h"

namespace glimmer::economy {

/// Everything the player holds at one moment. The plain counts (`coin`, `singleLife`, ...) are fields that only
/// `Validate` judges; the rest goes through setters that keep these rules:
/// - a play-on count is 0 or 1;
/// - an unlimited end is never before the Unix epoch, which stands for none;
/// - an unlimited booster's end is, when written, at most a day ahead.
///
/// A kind or unit that doesn't exist throws `std::out_of_range`.
class GiftsStored : public GiftCounts {
public:
    struct InvalidGiftStateException : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct CannotSetUnlimitedException : std::logic_error {
        using std::logic_error::logic_error;
    };
    struct CannotSetGiftException : std::logic_error {
        using std::logic_error::logic_error;
    };

    /// A count, or the end of an unlimited period; the other part is zero.
    struct GiftValue {
        int IntValue = 0;
        DateTime DateTimeValue;

        GiftValue(int count) : IntValue(count), isInt(true) {}
        GiftValue(DateTime end) : DateTimeValue(end) {}
        bool IsInt() const { return isInt; }
        bool IsDateTime() const { return !isInt; }
        bool operator==(const GiftValue&) const = default;

    private:
        bool isInt = false;
    };

    /// Empty. The clock must outlive the store.
    explicit GiftsStored(const IDateTimeNowProvider& clock) : clock(&clock) {}
    /// A copy that goes by another clock.
    GiftsStored(const GiftsStored& source, const IDateTimeNowProvider& clock) : clock(&clock) { CopyFrom(source); }

    const IDateTimeNowProvider& DateTimeNowProvider() const { return *clock; }

    int PlayOnMove1() const { return playOnMove1; }
    int PlayOnMove3() const { return playOnMove3; }
    DateTime UnlimitedLife() const { return unlimitedLife; }
    DateTime UnlimitedMenuPlayBoosterAimBoost() const { return unlimitedMenuPlayBoosterAimBoost; }
    DateTime UnlimitedMenuPlayBoosterExtraSwitchBall() const { return unlimitedMenuPlayBoosterExtraSwitchBall; }
    bool RemoveAds() const { return removeAds; }
    GiftValue operator[](GiftType type) const;

    /// Unlimited time is appended to a running period, and otherwise starts now.
    void Add(GiftType type, int amount, UnlimitedTimeType unit = UnlimitedTimeType::minutes);
    void Add(const GiftClass& gift) { Add(gift.giftType, gift.amount, gift.unlimitedLifeType); }
    void Add(const GiftClassList& gifts);
    void Add(const GiftCollection& gifts);

    void Remove(GiftType type, int amount, UnlimitedTimeType unit = UnlimitedTimeType::minutes);
    void Remove(const GiftClass& gift) { Remove(gift.giftType, gift.amount, gift.unlimitedLifeType); }
    void Remove(const GiftClassList& gifts);

    /// An unlimited kind throws `CannotSetUnlimitedException`.
    void Set(GiftType type, int amount);
    void Set(const GiftClass& gift) { Set(gift.giftType, gift.amount); }
    void Set(const GiftClassList& gifts);
    /// A counted kind throws `CannotSetGiftException`.
    void Set(GiftType type, DateTime unlimitedEnd);
    /// Takes whichever part of the value suits the kind.
    void SetValue(GiftType type, const GiftValue& value);
    void SetRemoveAds(bool value) { removeAds = value; }

    void Reset() { *this = GiftsStored(*clock); }
    /// Unlike assignment, this keeps the store's clock, applies its rules, and never clears the remove-ads flag.
    void CopyFrom(const GiftsStored& source);
    /// Takes the counts that lie the share `t` of the way between two stores. The ends and the flag stay.
    void Lerp(const GiftsStored& from, const GiftsStored& to, float t);
    /// The same for one counted kind.
    void Lerp(GiftType type, const GiftsStored& from, const GiftsStored& to, float t);
    /// Throws `InvalidGiftStateException` for the first negative count.
    void Validate() const;

    /// The clocks are not compared.
    bool operator==(const GiftsStored& other) const;
    std::string ToString() const;

private:
    void Extend(GiftType type, TimeSpan duration);
    /// Saturates rather than wraps.
    static int Sum(int count, int amount);

    int playOnMove1 = 0;
    int playOnMove3 = 0;
    DateTime unlimitedLife = DateTime::UnixEpoch();
    DateTime unlimitedMenuPlayBoosterAimBoost = DateTime::UnixEpoch();
    DateTime unlimitedMenuPlayBoosterExtraSwitchBall = DateTime::UnixEpoch();
    bool removeAds = false;
    const IDateTimeNowProvider* clock;
};

using IReadOnlyGiftsStored = const GiftsStored;

}  // namespace glimmer::economy
