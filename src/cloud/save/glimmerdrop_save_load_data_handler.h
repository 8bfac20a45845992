#pragma once

#include "cloud/save/save_load_data_handler.h"
#include "economy/gifts/gift_type.h"
#include "economy/wallet/purchase_ledger.h"
#include "foundation/data/serialized_dictionary.h"
#include "platform/text/json.h"

namespace glimmer::cloud {

using LevelStarsDictionary = SerializedDictionary<int, int>;
using PlayerConsumableDataDictionary = SerializedDictionary<economy::GiftType, int>;

/// The cloud file "PlayerData". Readers take any JSON with these keys; a missing one reads as 0 or empty. What is read
/// is held to what the game can hold, since the file comes from outside.
struct PlayerDataClass {
    int lastOpenedLevel = 0;
    int removeAds = 0;
    int receivedFacebookLoginGift = 0;
    LevelStarsDictionary levelStars;
    PlayerConsumableDataDictionary boosterAmounts;
    /// The paid purchases in the counts, by transaction. Written only when there are some, so that a file stays as
    /// older games wrote it and read it.
    std::optional<std::vector<economy::PaidPurchase>> purchases;
    GLIMMER_JSON_FIELDS(lastOpenedLevel, removeAds, receivedFacebookLoginGift, levelStars, boosterAmounts, purchases)

    void OnAfterRead();

    /// The device as it stands.
    static PlayerDataClass OfDevice();
};

/// What a file is made of, taken from the game in one frame at little cost, so that the file can be made elsewhere.
struct DeviceSnapshot {
    int lastOpenedLevel = 0;
    int removeAds = 0;
    int receivedFacebookLoginGift = 0;
    std::vector<std::pair<int, int>> levelStars;
    std::vector<std::pair<economy::GiftType, int>> boosterAmounts;
    std::vector<economy::PaidPurchase> purchases;

    static DeviceSnapshot Now();
    PlayerDataClass ToFile() const;
};

/// What the game keeps in the cloud, and which side wins after a login.
class GlimmerdropSaveLoadDataHandler final : public PlayfabSaveLoadDataHandler {
public:
    /// The raw key that the file's "receivedFacebookLoginGift" is written from.
    static constexpr std::string_view FacebookGiftKey = "FaceGift";

    static inline Ref<GlimmerdropSaveLoadDataHandler> Instance;

    /// The file read at the last login, and when it was last changed.
    PlayerDataClass jsonFile;
    DateTime jsonFileModified;

    void OnCreate() override;

    std::function<std::string()> MakePlayerFile() override;
    Routine ApplyPlayerFile() override;
    int GetLastOpenedLevel() override;
    bool CheckBackendDataUpToDate() override;
    void KeepCloudPurchases() override;
    void WriteJsonData(const std::string& json, DateTime lastModified) override;
    Routine ReadPlayerDataAndSetPrefs(Json userData) override;

    /// For a new account made through Facebook, once. Until an upload goes through, every login finds the account
    /// new again, so the gift is marked paid on the device, and the file carries the mark.
    static void AddFacebookGiftToNewUser();
};

}  // namespace glimmer::cloud
