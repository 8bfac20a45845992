#pragma once

#include "economy/wallet/gifts_stored.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::economy {

class IGiftSystem {
public:
    /// The truth, saved after every change.
    virtual const GiftsStored& ActualUserGifts() const = 0;
    /// What the counters show.
    virtual const GiftsStored& DisplayedUserGifts() const = 0;
    /// While this is off the counters stand still, so that flying rewards can move them. Switching it on catches up.
    virtual bool AutoUpdateEnabled() const = 0;
    virtual void SetAutoUpdateEnabled(bool enabled) = 0;

protected:
    ~IGiftSystem() = default;
};

/// The wallet: the one owner of what the player holds. A change that would leave a count negative throws
/// `GiftsStored::InvalidGiftStateException` and changes nothing, so look before spending, or use a `Transaction`.
class GiftManager final : public Component, public IGiftSystem {
public:
    class Transaction;
    class BoosterPrefs;

    /// A raise from inside a handler is dropped, and a handler that throws ends the raise.
    class DisplayEvent : public Multicast<void, const GiftsStored&> {
        friend class GiftManager;
        void Raise(const GiftsStored& displayed);

        bool isRaising = false;
    };

    static inline Ref<GiftManager> Instance;

    /// With the displayed store, whenever it may have changed.
    DisplayEvent OnDisplayValuesUpdated;

    GiftManager();

    const GiftsStored& ActualUserGifts() const override { return actual; }
    const GiftsStored& DisplayedUserGifts() const override { return displayed; }
    bool AutoUpdateEnabled() const override { return autoUpdateEnabled; }
    void SetAutoUpdateEnabled(bool enabled) override;

    void SetGiftData(GiftType type, int value);
    void SetGiftData(const GiftClass& gift);
    /// The remove-ads flag can only be raised.
    void SetGiftData(const GiftsStored& gifts);

    /// Unlimited kinds go by minutes where no unit is given.
    void AddGiftData(GiftType type, int value) { AddGiftData(GiftClass(type, value)); }
    void AddGiftData(const GiftClass& gift);
    void AddGiftData(const GiftCollection& gifts);
    void RemoveGiftData(GiftType type, int value) { RemoveGiftData(GiftClass(type, value)); }
    void RemoveGiftData(const GiftClass& gift);

    /// Moves the displayed counts the share `t` of the way from the snapshot to the actual ones. Raises nothing.
    void InterpolateGifts(float t);
    /// The same for one kind. An unlimited one jumps to its actual end.
    void InterpolateGifts(GiftType type, float t);
    /// Makes the displayed store and the snapshot equal to the actual store. Raises nothing.
    void SyncGiftData();
    /// The counters will move on from what they show now.
    void UpdateSnapshot();
    void CallDisplayValuesUpdated() { OnDisplayValuesUpdated.Raise(displayed); }

    void OnCreate() override;

private:
    /// Edits a copy, which is taken, saved and shown only if it is valid.
    void Change(const std::function<void(GiftsStored&)>& edit);

    GiftsStored actual, displayed, snapshot;
    bool autoUpdateEnabled = true;
};

/// An exchange that happens whole or not at all. It opens on a copy of the actual store, and ends with its scope.
///
///     GiftManager::Transaction purchase;
///     purchase.Gifts().coin -= price;
///     purchase.Gifts().Add(GiftType::GamePlayBooster_Fireball, 3);
///     if (purchase.Commit()) ...
///
/// Never wait between opening and `Commit`: what else happened to the wallet meanwhile would be overwritten.
class GiftManager::Transaction {
public:
    Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    /// Logs an error unless it was committed.
    ~Transaction();

    GiftsStored& Gifts() { return pending; }
    /// False, with nothing changed, if a count is negative. A second call applies nothing.
    bool Commit();

private:
    GiftsStored pending;
    bool committed = false;
};

}  // namespace glimmer::economy
