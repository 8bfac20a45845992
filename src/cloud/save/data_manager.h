#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"
#include "platform/services/cloud_backend.h"
#include "platform/text/date_time.h"

namespace glimmer::cloud {

class SaveLoadDataHandler;
class PlayfabSaveLoadDataHandler;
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

    /// Sends the device's progress up; `NetworkConnectionManager::SaveData` is the game's way here.
    virtual void Save() = 0;
    /// Reads the cloud's files, and lets the handler settle which side wins.
    virtual void Load() = 0;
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

/// Keeps file operations apart: a load starts only while nothing holds the lock. Every file operation holds it
/// through a `Hold` for as long as it runs, so that each way out of the operation lets it go.
class FileLock {
public:
    class Hold {
    public:
        explicit Hold(FileLock& lock) : lock(&lock) { ++lock.holders; }
        Hold(Hold&& other) noexcept : lock(std::exchange(other.lock, nullptr)) {}
        Hold& operator=(Hold&&) = delete;
        ~Hold() {
            if (lock) --lock->holders;
        }

    private:
        FileLock* lock;
    };

    bool IsFree() const { return holders == 0; }
    int Holders() const { return holders; }

private:
    int holders = 0;
};

/// Keeps the player's progress on the cloud backend: the file "PlayerData", the user data and the statistic "Level".
///
/// A save goes one way: `NetworkConnectionManager::SaveData`, `Save` (the statistic and the user data, through the
/// `SaveAttempt`), `UploadPlayerFile` (the file that the handler makes, in the backend's three steps). A load goes
/// `OnLogin`, `Load` (the listing and the downloads), then the handler's conflict rule settles which side wins.
class PlayfabDataManager final : public DataManager, public IDataManager {
public:
    static constexpr std::string_view PlayerDataFile = "PlayerData";
    static constexpr std::string_view LevelStatistic = "Level";
    static constexpr std::string_view PlayerIdKey = "playfabid";
    static constexpr std::string_view LockRefusal =
        "This example overly restricts file operations for safety. Careful consideration must be made when doing "
        "multiple file operations in parallel to avoid conflict.";
    /// Automatic reloads, and re-uploads, in a row.
    static constexpr int MaxAutomaticRetries = 3;

    void OnLogin(const Json& loginResult);
    void Save() override;
    void Load() override;
    void SetPlayerLevel(int level) override;
    void GetPlayerLevel(std::function<void(int)> callback) override;

    /// From a login until the conflict rule has settled which side wins, saves wait. A load that ends unsettled is
    /// asked again by the next save, so that the device never overwrites a cloud file that nobody has compared.
    bool IsLoadSettled() const { return loadSettled; }
    bool IsUploading() const { return uploading; }
    int FileLockHolders() const { return fileLock.Holders(); }
    /// The user data's save, once there has been one.
    std::optional<AccountSaveState> SaveState() const {
        return saveAttempt ? std::optional(saveAttempt->SaveState) : std::nullopt;
    }

    std::string ToString() const { return "PlayfabDataManager"; }

private:
    friend class SaveAttempt;
    /// The upload that runs, with its count of the lock; both end with it.
    struct UploadRun {
        explicit UploadRun(PlayfabDataManager& manager) : manager(manager), hold(manager.fileLock) {
            manager.uploading = true;
        }
        ~UploadRun() { manager.uploading = false; }
        PlayfabDataManager& manager;
        FileLock::Hold hold;
    };

    EntityKey Entity() const { return {entityId, entityType}; }
    PlayfabSaveLoadDataHandler* Handler() const;
    /// `request`, with a count of the lock held until it has been answered.
    template <class Answer>
    Task<Answer> Locked(Task<Answer> request);

    Task<> ListFiles();
    Task<> DownloadFile(std::string name, std::string url, DateTime lastModified);
    Task<> Settle();
    Task<> ReadNewUserData();
    void RetryLoad(const std::string& error);
    /// The load ended with nothing settled: the next save asks again before it uploads anything.
    void AbandonLoad() { loadRunning = false; }
    /// The load has settled. A save asked for meanwhile follows, unless `saveFollows` says that one comes anyway.
    void EndLoad(bool saveFollows);

    /// Sends one block of user data, and hands the answer to the attempt.
    Task<> SendUserData(std::map<std::string, std::string> data);
    /// Skipped while an upload runs.
    Task<> UploadPlayerFile();
    /// True when the file could not be sent and a new save may try again.
    Task<bool> SendPlayerFile();
    void SharedFailure(const CloudError& error);

    std::string entityId, entityType;
    FileLock fileLock;
    bool uploading = false;
    std::unique_ptr<SaveAttempt> saveAttempt;
    bool loadRunning = false;
    bool loadSettled = false;
    bool saveDeferred = false;
    int loadRetries = 0;
    int uploadRetries = 0;
};

}  // namespace glimmer::cloud
