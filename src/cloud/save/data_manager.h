#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"
#include "platform/services/cloud_backend.h"
#include "platform/text/date_time.h"

namespace glimmer::cloud {

class SaveLoadDataHandler;
class PlayfabDataManager;

enum class AccountSaveState {
    None,
    Success,
    UpdateRequest_FirstBlock,
    UpdateRequest_NextBlock,
    UpdateRequest_RetryLastBlock,
    Failure,
};

struct AccountSaveStateUtils {
    static bool CanSave(AccountSaveState state) {
        return state == AccountSaveState::None || state == AccountSaveState::Success ||
               state == AccountSaveState::Failure;
    }
};

class DataManager : public Component {
public:
    /// The save handler on the same object, which sets this when it is made.
    Ref<SaveLoadDataHandler> dependentDataHandler;

    virtual void SaveData() = 0;
    virtual void LoadData() = 0;
};

class IDataManager {
public:
    virtual void SetPlayerLevel(int level) = 0;
    virtual void GetPlayerLevel(std::function<void(int)> callback) = 0;

protected:
    ~IDataManager() = default;
};

/// The user-data keys of one save, sent in blocks, each block tried three times at most.
class SaveAttempt {
public:
    static constexpr std::string_view PLAYER_LAST_OPENED_LEVEL_KEY = "lastOpenedLevel";
    static constexpr int MAXIMUM_KEYS_PER_SAVE_REQUEST = 10;
    /// Retries of one block after its first send.
    static constexpr int MAXIMUM_SAVE_REQUEST_ATTEMPTS = 2;

    AccountSaveState SaveState = AccountSaveState::None;

    SaveAttempt(PlayfabDataManager& owner, std::function<void()> successCallback = {},
                std::function<void()> failureCallback = {});

    void BeginSave();
    /// Folds a save asked for meanwhile into one more after this one.
    void TriggerAnotherSave() { _immediatelyTriggerAnotherSave = true; }
    std::string ToString() const { return "SaveAttempt"; }

    /// The backend's answer to the block last sent.
    void OnBlockAnswered(const CloudReply& reply);

private:
    void SendNextBlock();
    void OnBlockSaveSuccess();
    void OnBlockSaveFailure(const CloudError& error);

    PlayfabDataManager& owner;
    bool _immediatelyTriggerAnotherSave = false;
    int _currentRequestAttemptNumber = 0;
    std::deque<std::string> _keysForDataLeftToSave;
    std::map<std::string, std::string> _currentDataToSave;
    std::function<void()> _successCallback, _failureCallback;
};

/// Keeps the player's progress on the cloud backend: the file "PlayerData", the user data and the statistic "Level".
class PlayfabDataManager final : public DataManager, public IDataManager {
public:
    static constexpr std::string_view LevelStatistic = "Level";
    static constexpr std::string_view PlayerIdKey = "playfabid";
    static constexpr std::string_view LockRefusal =
        "This example overly restricts file operations for safety. Careful consideration must be made when doing "
        "multiple file operations in parallel to avoid conflict.";
    /// Automatic reloads, and re-uploads, in a row.
    static constexpr int MaxAutomaticRetries = 3;

    std::string entityId, entityType;
    std::map<std::string, std::string> _entityFileJson;
    std::string ActiveUploadFileName;
    int GlobalFileLock = 0;
    std::string playFabTextString;
    bool uploadingOperationRunning = false;
    std::unique_ptr<SaveAttempt> _saveAttempt;

    void OnLogin(const Json& loginResult);
    void SaveData() override;
    void LoadData() override;
    void SetPlayerLevel(int level) override;
    void GetPlayerLevel(std::function<void(int)> callback) override;
    void UploadFile(std::string fileName);

    /// From a login until the conflict rule has settled which side wins, saves wait. A load that ends unsettled is
    /// asked again by the next save, so that the device never overwrites a cloud file that nobody has compared.
    bool IsLoadSettled() const { return loadSettled; }
    /// The load has settled. A save asked for meanwhile follows, unless `saveFollows` says that one comes anyway.
    void EndLoad(bool saveFollows);

    std::string ToString() const { return "PlayfabDataManager"; }
    EntityKey Entity() const { return {entityId, entityType}; }

    /// Sends one block of user data, and hands the answer to the attempt.
    Task<> SendUserData(std::map<std::string, std::string> data);

private:
    Task<> ListFiles();
    Task<> DownloadFile(std::string name, std::string url, DateTime lastModified);
    Task<> ReadNewUserData();
    void RetryLoad(const std::string& error);
    Task<> Upload(std::string fileName);
    void OnUploadFailure(const std::string& error, const std::string& payload);
    void SharedFailure(const CloudError& error);
    void ReleaseLock() { GlobalFileLock = std::max(GlobalFileLock - 1, 0); }
    /// The load ended with nothing settled: the next save asks again before it uploads anything.
    void AbandonLoad() { loadRunning = false; }

    bool loadRunning = false;
    bool loadSettled = false;
    bool saveDeferred = false;
    int loadRetries = 0;
    int uploadRetries = 0;
};

}  // namespace glimmer::cloud
