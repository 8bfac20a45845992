/*
 * Keeps three stores: the actual one, the displayed one, and a snapshot from which the displayed
 * counts move. Edits pass through `Change`, which checks a copy, takes it, saves it, and then
 * updates the display unless updates are frozen. During a freeze, interpolation moves the
 * displayed store toward the actual one, and thawing makes all three equal and tells the handlers.
 * A transaction collects edits on its own copy and hands them over as one change.
 */
#include "economy/wallet/gift_manager.h"

#include "economy/wallet/booster_prefs.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/runtime/log.h"

namespace glimmer::economy {

void GiftManager::DisplayEvent::Raise(const GiftsStored& displayed) {
    Log::Info("Is Display Values Updating{}", ToText(isRaising));
    if (isRaising) return;

    isRaising = true;
    bool failed = false;
    ForEachHandler([&](const Handler& handler) {
        try {
            // After a fault the remaining handlers may still be visited, and this flag is what
            // keeps them from running.
            if (!failed) handler(displayed);
        } catch (const std::exception& error) {
            failed = true;
            Log::Error("Exception during updating gift display values: {0}", error.what());
            throw;  // to be counted as a fault, and no further
        }
    });
    isRaising = false;
}

GiftManager::GiftManager() : actual(DefaultDateTimeNowProvider::Instance()), displayed(actual), snapshot(actual) {}

void GiftManager::OnCreate() {
    // A duplicate stops here, before it loads or raises anything.
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    actual = BoosterPrefs::Load(actual.DateTimeNowProvider());
    SyncGiftData();
    CallDisplayValuesUpdated();
}

void GiftManager::SetAutoUpdateEnabled(bool enabled) {
    // Only the step from off to on catches up. This is a flag and not a count, so with two
    // overlapping freezes the first thaw ends both.
    if (enabled && !autoUpdateEnabled) {
        SyncGiftData();
        CallDisplayValuesUpdated();
    }
    Log::Info("Gift auto update changed {0}", ToText(enabled));
    autoUpdateEnabled = enabled;
}

void GiftManager::SetGiftData(GiftType type, int value) {
    Log::Info("Set gift data gift type {0} value {1} ", type, value);
    SetGiftData(GiftClass(type, value));
}

void GiftManager::SetGiftData(const GiftClass& gift) {
    Change([&](GiftsStored& store) { store.Set(gift); });
}

void GiftManager::SetGiftData(const GiftsStored& gifts) {
    Change([&](GiftsStored& store) { store.CopyFrom(gifts); });
}

void GiftManager::AddGiftData(const GiftClass& gift) {
    Log::Info("GiftManager | adding gift -> Type: {0}, Amount: {1}", gift.giftType, gift.amount);
    Change([&](GiftsStored& store) { store.Add(gift); });
}

void GiftManager::AddGiftData(const GiftCollection& gifts) {
    std::string line = "GiftManager | adding Gift Collection\n";
    for (const auto [type, amount] : gifts.Entries()) line += fmt::format("{0}: {1}\n", type, amount);
    Log::Info(line);
    Change([&](GiftsStored& store) { store.Add(gifts); });
}

void GiftManager::RemoveGiftData(const GiftClass& gift) {
    Change([&](GiftsStored& store) { store.Remove(gift); });
}

void GiftManager::Change(const std::function<void(GiftsStored&)>& edit) {
    // If the edit or the check throws, `actual` has not been touched: removing 50 coins from 30
    // gives -20 in the copy, and the wallet stays at 30. Saving comes before the display, so
    // handlers see a state that has already been handed to the preferences.
    GiftsStored changed = actual;
    edit(changed);
    changed.Validate();
    actual = changed;
    BoosterPrefs::Save(actual);

    // An edit that leaves the displayed store equal to the actual one raises nothing.
    if (autoUpdateEnabled && displayed != actual) {
        SyncGiftData();
        CallDisplayValuesUpdated();
    }
}

void GiftManager::InterpolateGifts(float t) {
    // Measured from the snapshot, not from what is shown now, so repeated calls don't add up: from
    // 100 to 200, a `t` of 0.25 shows 125 and then 0.5 shows 150.
    displayed.Lerp(snapshot, actual, t);
}

void GiftManager::InterpolateGifts(GiftType type, float t) {
    if (!GiftTypeExtension::IsUnlimited(type)) return displayed.Lerp(type, snapshot, actual, t);
    // An end has no useful halfway point, so it is taken whole as soon as the movement has begun;
    // at 0 it stays.
    if (t > 0) displayed.SetValue(type, actual[type]);
    Log::Info("We can't interpolate unlimited types!");
}

void GiftManager::SyncGiftData() {
    displayed.CopyFrom(actual);
    UpdateSnapshot();
}

void GiftManager::UpdateSnapshot() {
    // Taken from the displayed store, so a new movement begins where the counters stand and
    // doesn't jump.
    snapshot.CopyFrom(displayed);
}

// Needs a living wallet, as `Instance` is not checked.
GiftManager::Transaction::Transaction() : pending(Instance->actual) {}

GiftManager::Transaction::~Transaction() {
    // Also reached after a failed `Commit`, which then leaves two errors in the log.
    if (!committed) Log::Error("Gift transaction aborted: {0}", pending.ToString());
}

bool GiftManager::Transaction::Commit() {
    if (committed) {
        Log::Info("Gift transaction has already been committed previously. {0}", pending.ToString());
        return true;
    }
    try {
        // The whole pending store replaces the actual one through `Change`, so one negative count
        // refuses all of the exchange.
        Instance->SetGiftData(pending);
        committed = true;
    } catch (const std::exception& error) {
        Log::Error("Exception during gift transaction: {0}", error.what());
    }
    return committed;
}

}  // namespace glimmer::economy
