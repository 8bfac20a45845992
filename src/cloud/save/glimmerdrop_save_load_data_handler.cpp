/*
 * Turns the game's stored state into the player file and back, and decides which side wins when
 * the device and the cloud differ. For a save, the state is first copied into a snapshot, which
 * another thread can then write as JSON. For a load, `WriteJsonData` has to come first: the
 * comparison, `ApplyPlayerFile` and `KeepCloudPurchases` all work on the file it keeps. The
 * purchase ledger is consulted on both outcomes, so that a purchase made on either side survives
 * and is counted once.
 */
#include "cloud/save/glimmerdrop_save_load_data_handler.h"

#include "cloud/login/facebook_connection_manager.h"
#include "cloud/login/network_connection_manager.h"
#include "cloud/login/sign_in_with_apple.h"
#include "content/levels/level_system_finder.h"
#include "economy/comeback/welcome_back_gifts_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/gem_manager.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "services/analytics/event_analytics_manager.h"
#include "shooting/boosters/booster_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::cloud {
namespace {

using economy::BoostType;
using economy::GiftType;
using shooting::BoosterManager;

/// The file's booster entries in their written order, beside the booster each one counts.
constexpr std::pair<GiftType, BoostType> BoosterKeys[] = {
    {GiftType::GamePlayBooster_ColorBall, BoostType::ColorBallBoost},
    {GiftType::GamePlayBooster_Fireball, BoostType::FireBallBoost},
    {GiftType::GamePlayBooster_ExtraFiveBalls, BoostType::FiveBallsBoost},
    {GiftType::MenuPlayBooster_AimBoost, BoostType::AimBoost},
    {GiftType::MenuPlayBooster_ExtraSwitchBall, BoostType::ExtraSwitchBallsBoost},
};

// Compared with the open level, which is normally one above the last opened, so they are reached
// at last opened levels 7 and 17.
constexpr int FirstBoostTutorialLevel = 8, SecondBoostTutorialLevel = 18;

}  // namespace

// Brings the values of a file into range: a last opened level of -3 becomes 0, and one beyond the
// map becomes its last level. Of a purchase list that is too long, the first entries stay.
void PlayerDataClass::OnAfterRead() {
    lastOpenedLevel = std::clamp(lastOpenedLevel, 0, StaticPlayerPref::MapLevels);
    LevelStarController::Bound(levelStars);
    if (purchases && purchases->size() > economy::PurchaseLedger::MostPurchases)
        purchases->resize(economy::PurchaseLedger::MostPurchases);
}

PlayerDataClass PlayerDataClass::OfDevice() {
    return DeviceSnapshot::Now().ToFile();
}

// Copies everything that the file needs out of the live stores. `ToFile` then works on these
// copies alone, which is what lets it run away from the main thread.
DeviceSnapshot DeviceSnapshot::Now() {
    DeviceSnapshot now;
    now.lastOpenedLevel = StaticPlayerPref::LastOpenedLevel();
    now.removeAds = std::max(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::remove_ads), 0);
    now.receivedFacebookLoginGift = Preferences::GetInt(GlimmerdropSaveLoadDataHandler::FacebookGiftKey);
    const LevelValues& stars = LevelStarController::LevelStars();
    now.levelStars.reserve(stars.size());
    for (const auto& [level, earned] : stars) now.levelStars.emplace_back(level, earned);
    // The gems travel under the `Coin` entry, and `ApplyPlayerFile` reads them back from there.
    now.boosterAmounts.emplace_back(GiftType::Coin, economy::GemManager::Gems());
    for (const auto& [gift, booster] : BoosterKeys) {
        now.boosterAmounts.emplace_back(gift, BoosterManager::GetBoosterAmount(booster));
    }
    now.purchases = economy::PurchaseLedger::All();
    return now;
}

PlayerDataClass DeviceSnapshot::ToFile() const {
    PlayerDataClass data{.lastOpenedLevel = lastOpenedLevel,
                         .removeAds = removeAds,
                         .receivedFacebookLoginGift = receivedFacebookLoginGift};
    for (const auto& [level, earned] : levelStars) data.levelStars.insert_or_assign(level, earned);
    for (const auto& [gift, count] : boosterAmounts) data.boosterAmounts.insert_or_assign(gift, count);
    // With no purchases the field stays unset, and the readers of the file take that as an empty
    // list.
    if (!purchases.empty()) data.purchases = purchases;
    return data;
}

void GlimmerdropSaveLoadDataHandler::OnCreate() {
    // A duplicate stops here, before the base class would register it with the data manager in
    // place of the first handler.
    if (!ClaimSlot(Instance, Duplicate::DestroysItsObject)) return;
    PlayfabSaveLoadDataHandler::OnCreate();
    // A purchase goes up at once, and not with the next level's end, so that another device can't miss it.
    economy::PurchaseLedger::OnRecorded.Subscribe(this, [] { NetworkConnectionManager::SaveData(); });
}

// Throws `JsonError` on text that can't be read, which the download catches. The file is assigned
// only after it has been parsed, so a failure leaves the earlier file and its time in place.
void GlimmerdropSaveLoadDataHandler::WriteJsonData(const std::string& json, DateTime lastModified) {
    if (economy::WelcomeBackGiftsManager::Instance) {
        economy::WelcomeBackGiftsManager::Instance->CheckPlayfabFileModified(lastModified);
    }
    jsonFile = FromJson<PlayerDataClass>(json);
    jsonFileModified = lastModified;
}

// True means that the cloud wins. The higher last opened level decides: cloud 12 against device 10
// gives true. At equal levels the stars decide, and if both are at 0 the device wins.
bool GlimmerdropSaveLoadDataHandler::CheckBackendDataUpToDate() {
    const int local = StaticPlayerPref::LastOpenedLevel();
    if (jsonFile.lastOpenedLevel != local) return jsonFile.lastOpenedLevel > local;
    if (local == 0) return false;
    // The cloud's levels 1 up to its count of entries, as the file has always been read.
    int cloudStars = 0;
    // With entries for levels 1, 2 and 5 the count is 3, so levels 1 to 3 are looked up: 1 and 2
    // add their stars, 3 is not found, and 5 is not reached.
    for (int level = 1; level <= static_cast<int>(jsonFile.levelStars.size()); ++level) {
        const auto found = jsonFile.levelStars.find(level);
        if (found != jsonFile.levelStars.end()) cloudStars += found->second;
    }
    int localStars = 0;
    for (const auto& [level, stars] : LevelStarController::LevelStars()) localStars += stars;
    // A device that went on from its backup in this run lacks what went up after it: a file newer than the backup
    // wins a tie, so that the older state never goes up over it.
    const auto restored = Preferences::RestoredFromBackup();
    // Both times are compared in whole seconds, so a file from the same second as the backup is
    // not newer.
    const bool cloudIsNewer =
        restored && jsonFileModified.ToUnixSeconds() >
                        std::chrono::duration_cast<std::chrono::seconds>(restored->time_since_epoch()).count();
    // With 30 stars on each side the device normally wins, as 30 < 30 is false; if the cloud is
    // newer than the restored backup, 30 <= 30 lets the cloud win.
    return cloudIsNewer ? localStars <= cloudStars : localStars < cloudStars;
}

Routine GlimmerdropSaveLoadDataHandler::ApplyPlayerFile() {
    const PlayerDataClass cloud = jsonFile;
    // The level is only ever raised here, never lowered.
    if (StaticPlayerPref::LastOpenedLevel() < cloud.lastOpenedLevel) {
        StaticPlayerPref::SetLastOpenedLevel(cloud.lastOpenedLevel);
    }
    const ui::Popup* menuPlay = ui::PopupReferenceHolderMap::MenuPlay();
    const bool levelStartOpen =
        menuPlay && ui::PopupManager::Instance && ui::PopupManager::Instance->ActivePopup() == menuPlay;
    // While the level start popup is the active one, the open level stays as it is, so that the
    // level under the popup doesn't change beneath the player.
    if (!levelStartOpen) {
        StaticPlayerPref::SetOpenLevel(StaticPlayerPref::LastOpenedLevel() + 1);
        content::LevelSystemFinder::LoadDataFromLocal();
    }
    if (StaticPlayerPref::OpenLevel() >= FirstBoostTutorialLevel) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::BoostTutorial, 2);
    }
    // Has to follow the check above, because a level of 18 or more passes both and the later value
    // stays. Open levels 8 to 17 end with 2, higher ones with 4.
    if (StaticPlayerPref::OpenLevel() >= SecondBoostTutorialLevel) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::BoostTutorial, 4);
    }
    // A 0 in the cloud leaves the device's own value alone, so a load can't take the removal away.
    if (cloud.removeAds != 0) PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::remove_ads, cloud.removeAds);

    // An entry that the file lacks leaves the device's amount as it is, and a negative one counts
    // as 0. The same holds for the boosters below.
    if (const auto coins = cloud.boosterAmounts.find(GiftType::Coin); coins != cloud.boosterAmounts.end()) {
        economy::GemManager::SetGems(std::max(coins->second, 0));
    }
    for (const auto& [gift, booster] : BoosterKeys) {
        const auto count = cloud.boosterAmounts.find(gift);
        if (count != cloud.boosterAmounts.end()) BoosterManager::SetBoosterAmount(booster, std::max(count->second, 0));
    }
    // The cloud's counts hold its own purchases; the device's that it lacks are added back, and the cloud's are
    // listed, so that neither is counted twice later.
    const std::vector<economy::PaidPurchase> cloudPurchases =
        cloud.purchases.value_or(std::vector<economy::PaidPurchase>{});
    // Runs after the counts have been set, which would otherwise overwrite the additions. With 100
    // coins in the cloud and a reward of 50 known only to this device, the player ends with 150.
    for (const economy::PaidPurchase& own : economy::PurchaseLedger::All()) {
        const bool inCloud = std::ranges::any_of(cloudPurchases, [&](const economy::PaidPurchase& listed) {
            return listed.transactionId == own.transactionId;
        });
        if (!inCloud) economy::GiftManager::Instance->AddGiftData(own.Reward());
    }
    economy::PurchaseLedger::Remember(economy::PurchaseLedger::Missing(cloudPurchases));
    LevelValues stars;
    for (const auto& [level, earned] : cloud.levelStars) stars.insert_or_assign(level, earned);
    LevelStarController::SaveLevelStars(std::move(stars));
    // There is nothing to wait for; this statement makes the function a coroutine, as its return
    // type needs.
    co_return;
}

// Used when the device wins and its file is about to replace the cloud's. If the cloud lists
// purchases A and B and the device knows A, only B's reward is added. B is then remembered, so a
// second call would add nothing.
void GlimmerdropSaveLoadDataHandler::KeepCloudPurchases() {
    const std::vector<economy::PaidPurchase> bought =
        economy::PurchaseLedger::Missing(jsonFile.purchases.value_or(std::vector<economy::PaidPurchase>{}));
    if (bought.empty()) return;
    for (const economy::PaidPurchase& purchase : bought) economy::GiftManager::Instance->AddGiftData(purchase.Reward());
    economy::PurchaseLedger::Remember(bought);
    Log::Info("DM - {} purchases of another device are kept", bought.size());
}

std::function<std::string()> GlimmerdropSaveLoadDataHandler::MakePlayerFile() {
    // The snapshot is taken in the capture, on the caller's thread. The returned function holds
    // its own copy, so changes made in the game meanwhile don't reach the file.
    return [snapshot = DeviceSnapshot::Now()] { return ToJson(snapshot.ToFile(), JsonStyle::Indented); };
}

int GlimmerdropSaveLoadDataHandler::GetLastOpenedLevel() {
    return StaticPlayerPref::LastOpenedLevel();
}

// This handler takes nothing from the user data. The body exists so that the data manager has a
// routine to wait for.
Routine GlimmerdropSaveLoadDataHandler::ReadPlayerDataAndSetPrefs(Json) {
    co_return;
}

void GlimmerdropSaveLoadDataHandler::AddFacebookGiftToNewUser() {
    FacebookConnectionManager* facebook = FacebookConnectionManager::Instance();
    // The stored key marks the gift as given, so later calls on this device end here.
    if (!facebook->LoggedIn || Preferences::GetInt(FacebookGiftKey) > 0) return;
    const economy::GiftClass& gift = economy::GameEconomyInitializer::Current().facebookGift;
    Preferences::SetInt(FacebookGiftKey, 1);
    economy::GiftManager::Instance->AddGiftData(GiftType::Coin, gift.amount);
    services::EventAnalyticsManager::FacebookLoginGift(EnumName(gift.giftType), gift.amount);
}

// Links the two components both ways. Until this has run, the data manager has no handler, and its
// upload ends without sending a file.
void PlayfabSaveLoadDataHandler::OnCreate() {
    playfabDataManager = Object().Get<PlayfabDataManager>();
    if (playfabDataManager) playfabDataManager->dependentDataHandler = this;
}

// Starts the deletion without waiting for it, so the call returns before the backend has answered,
// and the result is only logged.
void PlayfabSaveLoadDataHandler::DeleteData() {
    if (FacebookConnectionManager::Instance()->LoggedIn) FacebookConnectionManager::Instance()->Logout();
    if (SignInWithApple::Instance()->LoggedIn) SignInWithApple::Instance()->Logout();
    RunDeletion();
}

Task<> PlayfabSaveLoadDataHandler::RunDeletion() {
    const CloudReply reply = co_await CloudBackend::ExecuteCloudScript("deletePlayer", true);
    if (!reply.Succeeded()) co_return Log::Error(reply.error->Report());
    Log::Info(reply.data["FunctionResult"].ToString());
    // A message that isn't a string is logged as its JSON text.
    const Json& message = reply.data["FunctionResult"]["messageValue"];
    Log::Info(message.IsString() ? message.AsString() : message.ToString());
    // The script's own failure comes inside a successful answer.
    if (reply.data["Error"].IsObject()) Log::Error("deletePlayer failed: {}", reply.data["Error"].ToString());
}

}  // namespace glimmer::cloud
