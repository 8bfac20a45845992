#include "online/startup/nakama_player_data_manager.h"

#include "foundation/preferences/static_player_pref.h"
#include "foundation/util/quo_util.h"
#include "online/startup/nakama_util.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"

namespace glimmer::online {

NakamaPlayerDataManager::NakamaPlayerData NakamaPlayerDataManager::NakamaPlayerData::LoadFromPrefs() {
    return {.isTestUser = QuoUtil::IsTestUser(), .hasChangedName = StaticPlayerPref::HasChangedNameOnce()};
}

void NakamaPlayerDataManager::NakamaPlayerData::SaveToPrefs() const {
    if (isTestUser && !QuoUtil::IsTestUser()) Preferences::SetInt(QuoUtil::TestUserKey, 1);
    if (hasChangedName) StaticPlayerPref::SetHasChangedNameOnce(true);
}

void NakamaPlayerDataManager::NakamaPlayerData::UpdateFlags(const NakamaPlayerData& reference) {
    isTestUser = isTestUser || reference.isTestUser;
    hasChangedName = hasChangedName || reference.hasChangedName;
}

NakamaPlayerDataManager::NakamaPlayerData NakamaPlayerDataManager::NakamaPlayerData::SelectUpToDate(
    const NakamaPlayerData& local, const std::optional<NakamaPlayerData>& stored) {
    NakamaPlayerData chosen = local;
    if (stored) chosen.UpdateFlags(*stored);
    chosen.timestamp = DateTime::UtcNow();
    return chosen;
}

StorageObjectId NakamaPlayerDataManager::CreateReadStorageObjectId(std::string userId) {
    return {.collection = std::string(NakamaUtil::Strings::Collection),
            .key = std::string(NakamaUtil::Strings::Keys::PlayerData),
            .userId = std::move(userId)};
}

WriteStorageObject NakamaPlayerDataManager::CreateWriteStorageObject(std::string playerDataJson) {
    return {.collection = std::string(NakamaUtil::Strings::Collection),
            .key = std::string(NakamaUtil::Strings::Keys::PlayerData),
            .value = std::move(playerDataJson)};
}

namespace {

using PlayerData = NakamaPlayerDataManager::NakamaPlayerData;

/// Throws on any failure, so that a failed read is never taken for a player with nothing stored.
Task<std::optional<PlayerData>> ReadStored(std::shared_ptr<const NakamaClientPair> pair,
                                           std::shared_ptr<ISessionProvider> sessions) {
    const std::optional<GameServerSession> session = co_await sessions->PrepareSessionAsync();
    if (!session) throw std::runtime_error("No session");
    const std::vector<ApiStorageObject> objects = co_await pair->ReadStorageObjectsAsync(
        *session, std::vector{NakamaPlayerDataManager::CreateReadStorageObjectId(session->UserId())});
    if (objects.empty() || IsBlank(objects.front().value)) co_return std::nullopt;
    co_return FromJson<PlayerData>(objects.front().value);
}

}  // namespace

Task<std::optional<NakamaPlayerDataManager::NakamaPlayerData>> NakamaPlayerDataManager::LoadPlayerDataOnlineAsync() {
    const std::shared_ptr<const NakamaClientPair> pair = client;
    const std::shared_ptr<ISessionProvider> sessions = sessionProvider;
    try {
        co_return co_await ReadStored(pair, sessions);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Log::Error("Caught (LoadPlayerDataOnlineAsync()): ({} : {})", NakamaUtil::TypeName(error),
                   NakamaUtil::Message(error));
    }
    co_return std::nullopt;
}

Task<NakamaPlayerDataManager::NakamaPlayerData> NakamaPlayerDataManager::SavePlayerDataOnlineAsync() {
    NakamaPlayerData local;
    try {
        local = NakamaPlayerData::LoadFromPrefs();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Log::Error("Caught (SavePlayerDataOnlineAsync()): ({} : {})", NakamaUtil::TypeName(error),
                   NakamaUtil::Message(error));
        co_return local;
    }
    co_return co_await SavePlayerDataOnlineAsync(local);
}

Task<NakamaPlayerDataManager::NakamaPlayerData> NakamaPlayerDataManager::SavePlayerDataOnlineAsync(
    std::optional<NakamaPlayerData> nakamaPlayerData) {
    const std::shared_ptr<const NakamaClientPair> pair = client;
    const std::shared_ptr<ISessionProvider> sessions = sessionProvider;
    const NakamaPlayerData local = nakamaPlayerData ? *nakamaPlayerData : NakamaPlayerData::LoadFromPrefs();
    try {
        const std::optional<NakamaPlayerData> stored = co_await ReadStored(pair, sessions);
        const NakamaPlayerData chosen = NakamaPlayerData::SelectUpToDate(local, stored);
        const std::optional<GameServerSession> session = co_await sessions->PrepareSessionAsync();
        if (!session) throw std::runtime_error("No session");
        co_await pair->WriteStorageObjectsAsync(*session, std::vector{CreateWriteStorageObject(ToJson(chosen))});
        co_return chosen;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Log::Error("Caught (SavePlayerDataOnlineAsync): ({} : {})", NakamaUtil::TypeName(error),
                   NakamaUtil::Message(error));
    }
    co_return local;
}

}  // namespace glimmer::online
