/*
 * Moves the player's progress between the device and the cloud. A login starts a load: the files
 * are listed and downloaded, and the handler's rule decides whether the cloud's state is applied
 * or the device's goes up. A save sends the level statistic, the file and the user data, but only
 * after a load has settled; until then it is noted and follows later. The requests are coroutines
 * that share the settled flag, the retry counts and the file lock, so this state may have changed
 * whenever a wait ends.
 */
#include "cloud/save/data_manager.h"

#include <charconv>

#include "cloud/login/network_connection_manager.h"
#include "cloud/save/save_load_data_handler.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"

namespace glimmer::cloud {
namespace {

// A field that is missing or of another type gives an empty string, so callers need no check of
// their own.
std::string Text(const Json& value) {
    return value.IsString() ? value.AsString() : "";
}

// The whole text has to be a number: "12" gives 12, while "", "12a" and a value too large for an
// int give nothing. `from_chars` stops at the first character it can't use, hence the comparison
// of `end`.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// The backend writes its times in UTC, with or without the "Z".
DateTime CloudTime(std::string_view text) {
    // A time that can't be read, an empty one included, counts as now. One without a zone keeps
    // its digits and is only marked as UTC, while one with a zone is converted.
    const std::optional<DateTime> time = DateTime::TryParseRoundTrip(text);
    if (!time) return DateTime::UtcNow();
    return time->Kind() == DateTimeKind::Unspecified ? time->WithKind(DateTimeKind::Utc) : time->ToUniversalTime();
}

}  // namespace

SaveAttempt::SaveAttempt(PlayfabDataManager& owner, std::function<void()> successCallback,
                         std::function<void()> failureCallback)
    : owner(owner), _successCallback(std::move(successCallback)), _failureCallback(std::move(failureCallback)) {}

// Starts from `None`, `Success` or `Failure` only. In the other states a block is still on its
// way, and a second start would mix its answer with the new run's.
void SaveAttempt::BeginSave() {
    if (!AccountSaveStateUtils::CanSave(SaveState)) {
        return Log::Warning("{}.BeginSave(), can't save while in state = '{}'", ToString(), EnumName(SaveState));
    }
    // The state changes before anything is sent, so that a save asked for from here on is folded
    // into this one by `Save` and not started beside it.
    SaveState = AccountSaveState::UpdateRequest_FirstBlock;
    // Drops the keys that a failed run may have left behind.
    _keysForDataLeftToSave.clear();
    _keysForDataLeftToSave.emplace_back(PLAYER_LAST_OPENED_LEVEL_KEY);
    // The file goes first, before the first block of user data.
    owner.UploadPlayerFile();
    SendNextBlock();
}

// Moves up to ten keys from the queue into the current block: 23 keys would go as 10, 10 and 3.
// The values are read from the preferences here, once per block, so a retry repeats the same
// values even if the device has moved on since.
void SaveAttempt::SendNextBlock() {
    _currentDataToSave.clear();
    for (int taken = 0; taken < MAXIMUM_KEYS_PER_SAVE_REQUEST && !_keysForDataLeftToSave.empty(); ++taken) {
        const std::string key = std::move(_keysForDataLeftToSave.front());
        _keysForDataLeftToSave.pop_front();
        _currentDataToSave[key] = std::to_string(Preferences::GetInt(key));
    }
    // The retries are counted per block, so a new block starts with its full number.
    _currentRequestAttemptNumber = 0;
    owner.SendUserData(_currentDataToSave);
}

// Relies on a reply that did not succeed carrying an error, which is dereferenced without a check.
void SaveAttempt::OnBlockAnswered(const CloudReply& reply) {
    reply.Succeeded() ? OnBlockSaveSuccess() : OnBlockSaveFailure(*reply.error);
}

// Sends the next block while keys are left. After the last one, either a save that was asked for
// meanwhile begins, or the success callback is told; with a repeat due, the callback waits for the
// repeat's own end.
void SaveAttempt::OnBlockSaveSuccess() {
    if (!_keysForDataLeftToSave.empty()) {
        SaveState = AccountSaveState::UpdateRequest_NextBlock;
        return SendNextBlock();
    }
    // Has to be set before `BeginSave` below, which refuses to start from an update state.
    SaveState = AccountSaveState::Success;
    if (_immediatelyTriggerAnotherSave) {
        BeginSave();
        _immediatelyTriggerAnotherSave = false;
    } else if (_successCallback) {
        _successCallback();
    }
}

void SaveAttempt::OnBlockSaveFailure(const CloudError& error) {
    // The counter is 0 at the first send. The first failure raises it to 1 and the second to 2,
    // each with a new send; the third finds 2 < 2 false and ends the run. That makes three sends.
    if (_currentRequestAttemptNumber < MAXIMUM_SAVE_REQUEST_ATTEMPTS) {
        SaveState = AccountSaveState::UpdateRequest_RetryLastBlock;
        Log::Warning(
            "<color=#FFFF00>{}.onBlockSaveFailure(), Failed to update user's data and trying again, playFabError = "
            "'{}', _currentRequestAttemptNumber = {}</color>",
            ToString(), error.Report(), _currentRequestAttemptNumber);
        ++_currentRequestAttemptNumber;
        owner.SendUserData(_currentDataToSave);
        return;
    }
    SaveState = AccountSaveState::Failure;
    Log::Warning(
        "<color=#FF0000>{}.onBlockSaveFailure(), Failed to update user's data on final try, playFabError = '{}', "
        "_currentRequestAttemptNumber = {}</color>",
        ToString(), error.Report(), _currentRequestAttemptNumber);
    // A save folded into this run ends with it. The next call of `Save` can start again, since
    // `Failure` allows that.
    _immediatelyTriggerAnotherSave = false;
    if (_failureCallback) _failureCallback();
}

// Takes the block by value: the request uses up this copy, while the attempt keeps its own for a
// retry. If the manager is gone when the answer arrives, the answer is dropped.
Task<> PlayfabDataManager::SendUserData(std::map<std::string, std::string> data) {
    const CloudReply reply = co_await CloudBackend::UpdateUserData(std::move(data));
    if (IsAlive() && saveAttempt) saveAttempt->OnBlockAnswered(reply);
}

// Null when no handler has registered itself, or when the one that did is of another kind. Callers
// have to check.
PlayfabSaveLoadDataHandler* PlayfabDataManager::Handler() const {
    return dynamic_cast<PlayfabSaveLoadDataHandler*>(dependentDataHandler.Get());
}

// The hold is a local of this coroutine, so it is destroyed before the awaiting caller resumes.
// `RetryLoad` depends on that: it calls `Load`, which needs a free lock, right after a download
// has failed.
template <class Answer>
Task<Answer> PlayfabDataManager::Locked(Task<Answer> request) {
    const FileLock::Hold hold(fileLock);
    co_return co_await request;
}

void PlayfabDataManager::OnLogin(const Json& loginResult) {
    const Json& entity = loginResult["EntityToken"]["Entity"];
    entityId = Text(entity["Id"]);
    entityType = Text(entity["Type"]);
    Preferences::SetString(PlayerIdKey, Text(loginResult["PlayFabId"]));
    // A new login may bring another account, so an earlier comparison no longer counts, and saves
    // wait again until this load has settled.
    loadSettled = false;
    loadRetries = 0;
    Load();
    Log::Info("Playfab Logged in");
}

void PlayfabDataManager::EndLoad(bool saveFollows) {
    loadRunning = false;
    loadSettled = true;
    // The exchange stands first so that the deferred save is cleared in either case. Behind
    // `!saveFollows` it would be skipped when a save follows anyway, and the flag would cause
    // another save after a later load.
    if (std::exchange(saveDeferred, false) && !saveFollows) NetworkConnectionManager::SaveData();
}

void PlayfabDataManager::Load() {
    if (!fileLock.IsFree()) {
        // Not tried again here; the next save asks for it.
        AbandonLoad();
        return Log::Error(LockRefusal);
    }
    loadRunning = true;
    ListFiles();
}

// An empty listing means that the account has no file yet, and leads to the user data instead. A
// failed listing leaves the load unsettled.
Task<> PlayfabDataManager::ListFiles() {
    const CloudReply reply = co_await Locked(CloudBackend::GetFiles(Entity()));
    if (!IsAlive()) co_return;
    if (!reply.Succeeded()) {
        AbandonLoad();
        co_return SharedFailure(*reply.error);
    }
    const Json& files = reply.data["Metadata"];
    Log::Info("Loading {} files", files.Size());
    if (files.Size() == 0) {
        NetworkConnectionManager::NewUserActions.Raise();
        co_return co_await ReadNewUserData();
    }
    // Each download takes its count of the lock as it starts, before anything else can ask for it.
    for (const Json::Member& file : files.Members()) {
        // The name and address are passed by value, because a download can outlive this coroutine
        // and the reply that the loop reads from.
        const std::string name = file.value["FileName"].IsString() ? file.value["FileName"].AsString() : file.key;
        DownloadFile(name, Text(file.value["DownloadUrl"]), CloudTime(Text(file.value["LastModified"])));
    }
}

Task<> PlayfabDataManager::DownloadFile(std::string name, std::string url, DateTime lastModified) {
    const HttpResponse response = co_await Locked(CloudBackend::Download(std::move(url)));
    if (!IsAlive()) co_return;
    // Counts a failed download, and lists the files anew rather than asking for the same address
    // again.
    if (!response.IsSuccess()) co_return RetryLoad(response.error);
    loadRetries = 0;
    if (response.body.empty()) {
        // Nothing to compare: the device's state goes up, and nothing is read.
        EndLoad(true);
        co_return NetworkConnectionManager::SaveData();
    }
    if (name != PlayerDataFile) {
        Log::Error("Custom error, has a file but no PlaterData file found");
        AbandonLoad();
        co_return NetworkConnectionManager::LoadingFinishedActions.Raise();
    }
    PlayfabSaveLoadDataHandler* handler = Handler();
    if (!handler) co_return;
    try {
        handler->WriteJsonData(response.body, lastModified);
    } catch (const JsonError& error) {
        Log::Error("The cloud's {} can't be read, and is left as it is: {}", name, error.what());
        // Without a settled load, the next save starts a load instead of an upload, which keeps
        // the unreadable file from being overwritten.
        AbandonLoad();
        co_return NetworkConnectionManager::LoadingFinishedActions.Raise();
    }
    co_await Settle();
}

Task<> PlayfabDataManager::Settle() {
    PlayfabSaveLoadDataHandler* handler = Handler();
    if (!handler) co_return;
    if (!handler->CheckBackendDataUpToDate()) {
        // The device wins, and overwrites the cloud.
        handler->KeepCloudPurchases();
        EndLoad(true);
        co_return NetworkConnectionManager::SaveData();
    }
    co_await handler->StartRoutine(handler->ApplyPlayerFile());
    if (!IsAlive()) co_return;
    NetworkConnectionManager::LoadingFinishedActions.Raise();
    // Comes after the cloud's state has been applied, because it may start the deferred save,
    // which would otherwise send the old state.
    EndLoad(false);
}

void PlayfabDataManager::RetryLoad(const std::string& error) {
    Log::Error(error);
    // Failures 1 to 3 load again and the fourth gives up. A download that succeeds sets the count
    // back, so only failures in a row add up.
    if (++loadRetries <= MaxAutomaticRetries) return Load();
    loadRetries = 0;
    AbandonLoad();
    NetworkConnectionManager::LoadingFinishedActions.Raise();
    Log::Error("The cloud load gives up after {} tries: {}", MaxAutomaticRetries + 1, error);
}

// For an account without a file. A level above 0 in the user data is offered to the handler;
// whatever the answer, the device's state then goes up as the first file.
Task<> PlayfabDataManager::ReadNewUserData() {
    const CloudReply reply =
        co_await CloudBackend::GetUserData({std::string(SaveAttempt::PLAYER_LAST_OPENED_LEVEL_KEY)});
    if (!IsAlive()) co_return;
    if (reply.Succeeded()) {
        const std::optional<int> level =
            ParseInt(Text(reply.data["Data"][SaveAttempt::PLAYER_LAST_OPENED_LEVEL_KEY]["Value"]));
        if (level && *level > 0) {
            if (PlayfabSaveLoadDataHandler* handler = Handler()) {
                co_await handler->StartRoutine(handler->ReadPlayerDataAndSetPrefs(reply.data));
            }
            NetworkConnectionManager::LoadingFinishedActions.Raise();
        }
    } else {
        NetworkConnectionManager::LoadingFinishedActions.Raise();
    }
    EndLoad(true);
    NetworkConnectionManager::SaveData();
}

void PlayfabDataManager::Save() {
    if (!loadSettled) {
        // Nothing goes up before the cloud's file has been compared with the device.
        saveDeferred = true;
        Log::Info("DM - The save waits for the cloud load");
        if (!loadRunning && fileLock.IsFree()) Load();
        return;
    }
    if (!saveAttempt) saveAttempt = std::make_unique<SaveAttempt>(*this);
    // Sends one more than the last opened level: 12 goes up as 13, and without a handler the value
    // is 1.
    SetPlayerLevel((dependentDataHandler ? dependentDataHandler->GetLastOpenedLevel() : 0) + 1);
    if (AccountSaveStateUtils::CanSave(saveAttempt->SaveState)) {
        Log::Info("{}.Save(), {}", ToString(), "Saving the user's current data out to the backend.");
        saveAttempt->BeginSave();
    } else {
        Log::Info("{}.Save(), {}", ToString(), "Already saving data. Will do a resave after.");
        saveAttempt->TriggerAnotherSave();
    }
}

void PlayfabDataManager::SetPlayerLevel(int level) {
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine's frame, while captures would die with the temporary lambda at the first wait.
    [](Ref<PlayfabDataManager>, int value) -> Task<> {
        const CloudReply reply = co_await CloudBackend::UpdatePlayerStatistics({{std::string(LevelStatistic), value}});
        if (reply.Succeeded()) {
            Log::Info("Successfully updated user level");
        } else {
            Log::Error(reply.error->Report());
        }
    }(Ref(this), level);
}

// The callback hears only a numeric "Level" statistic. On a failed request, or when there is no
// such entry, it isn't called at all, so a caller can't wait for it.
void PlayfabDataManager::GetPlayerLevel(std::function<void(int)> callback) {
    [](std::function<void(int)> hear) -> Task<> {
        const CloudReply reply = co_await CloudBackend::GetPlayerStatistics({std::string(LevelStatistic)});
        if (!reply.Succeeded()) co_return Log::Error(reply.error->Report());
        const Json& statistics = reply.data["Statistics"];
        if (statistics.Size() == 0) co_return Log::Info("No user data available");
        for (const Json& statistic : statistics.Items()) {
            if (Text(statistic["StatisticName"]) == LevelStatistic && statistic["Value"].IsNumber() && hear) {
                hear(statistic["Value"].AsInt());
            }
        }
    }(std::move(callback));
}

Task<> PlayfabDataManager::UploadPlayerFile() {
    if (uploading) co_return;
    const bool failed = co_await SendPlayerFile();
    // The upload has let go of the lock, so that the new save can take it.
    if (!failed || !IsAlive()) co_return;
    // Goes through a whole new save, so the next try sends a file made from the device's state at
    // that time.
    if (++uploadRetries <= MaxAutomaticRetries) co_return NetworkConnectionManager::SaveData();
    uploadRetries = 0;
    Log::Error("Error during file upload: given up after {} tries", MaxAutomaticRetries + 1);
}

Task<bool> PlayfabDataManager::SendPlayerFile() {
    // Stands first, so that the upload flag and the lock cover every return below.
    const UploadRun run(*this);
    if (!dependentDataHandler) co_return false;
    Log::Info("saving to playfab");
    // A player deep in the map has thousands of stars: the file is written away from the frame.
    const std::string payload = co_await RunInBackground(dependentDataHandler->MakePlayerFile());
    if (!IsAlive()) co_return false;
    Log::Info("upload file");
    // For the loading screen the save has ended; the upload goes on behind it.
    NetworkConnectionManager::LoadingFinishedActions.Raise();

    const std::vector<std::string> files = {std::string(PlayerDataFile)};
    // Each pending upload costs one abort and another round. With a limit of 3 there are at most
    // four starts and three aborts.
    for (int aborts = 0;; ++aborts) {
        const CloudReply initiated = co_await CloudBackend::InitiateFileUploads(Entity(), files);
        if (!IsAlive()) co_return false;
        if (!initiated.Succeeded()) {
            if (initiated.error->errorCode != CloudError::EntityFileOperationPending) {
                SharedFailure(*initiated.error);
                co_return false;
            }
            if (aborts == MaxAutomaticRetries) {
                Log::Error("Error during file upload: a pending upload stays after {} aborts", aborts);
                co_return false;
            }
            // An upload left pending, by a run that ended inside it: dropped, and begun again.
            const CloudReply aborted = co_await CloudBackend::AbortFileUploads(Entity(), files);
            if (!IsAlive()) co_return false;
            if (!aborted.Succeeded()) {
                SharedFailure(*aborted.error);
                co_return false;
            }
            continue;
        }

        const Json& address = initiated.data["UploadDetails"][0]["UploadUrl"];
        // Without an address this prepared response goes through the same check as a real one.
        HttpResponse put{.error = "The backend gave no upload address"};
        if (address.IsString()) put = co_await CloudBackend::Upload(address.AsString(), payload);
        if (!IsAlive()) co_return false;
        if (!put.IsSuccess()) {
            Log::Error("Error during file upload: {}", put.error);
            Log::Error("Payload: {}", payload);
            // The one way out that asks for a retry; failures of the backend's own calls are
            // reported and end the upload.
            co_return true;
        }
        const int version = initiated.data["ProfileVersion"].IsNumber() ? initiated.data["ProfileVersion"].AsInt() : -1;
        const CloudReply finalized = co_await CloudBackend::FinalizeFileUploads(Entity(), files, version);
        if (!IsAlive()) co_return false;
        if (!finalized.Succeeded()) {
            SharedFailure(*finalized.error);
            co_return false;
        }
        uploadRetries = 0;
        Log::Info("File upload success: {}", files[0]);
        co_return false;
    }
}

// Also ends the loading screen's wait, since a failed request brings no later step that would do
// it.
void PlayfabDataManager::SharedFailure(const CloudError& error) {
    NetworkConnectionManager::LoadingFinishedActions.Raise();
    Log::Error(error.Report());
}

}  // namespace glimmer::cloud
