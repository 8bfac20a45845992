/*
 * Base for tests that need the wallet and lives without the rest of the game: values go into the
 * preferences first, Launch builds the economy from them, and the accessors read the outcome.
 */
#pragma once

#include "economy/economy_setup.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "tests/support/runtime_test.h"

namespace glimmer::economy {

/// The wallet and the lives alone, on the device clock. Store what they should load, then call `Launch`.
class EconomyTest : public RuntimeTest {
protected:
    // The accessors below rely on it, as they dereference the wallet instance.
    void Launch() {
        SceneObject::Instantiate(Template{"Economy", AddEconomy});
        Step();
    }

    static GiftManager& Wallet() { return *GiftManager::Instance; }
    static const GiftsStored& Actual() { return Wallet().ActualUserGifts(); }
    static const GiftsStored& Displayed() { return Wallet().DisplayedUserGifts(); }
    static int Stored(PlayerPrefsEnums key) { return PlayerPrefsManager::GetPrefValue<int>(key); }
    static void Store(PlayerPrefsEnums key, const PlayerPrefsManager::Value& value) {
        PlayerPrefsManager::SetPrefValue(key, value);
    }
    // Negative seconds give a past time: -1000 stores a moment 1000 seconds ago, as text in Unix
    // seconds.
    static void StoreTime(PlayerPrefsEnums key, int secondsFromNow) {
        Store(key, std::to_string(DateTime::UtcNow().ToUnixSeconds() + secondsFromNow));
    }
};

}  // namespace glimmer::economy
