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

Task<std::optional<NakamaPlayerDataManager::NakamaPlayerData>> NakamaPlayerDataManager::LoadPlayerDataOnlineAsync() {
    const std::shared_ptr<const NakamaClientPair> pair = client;
    const std::shared_ptr<ISessionProvider> sessions = sessionProvider;
    try {
        const std::optional<GameServerSession> session = co_await sessions->PrepareSessionAsync();
        if (!session) throw std::runtime_error("No session");
        const std::vector<ApiStorageObject> objects =
            co_await pair->ReadStorageObjectsAsync(*session, std::vector{CreateReadStorageObjectId(session->UserId())});
        if (objects.empty() || IsBlank(objects.front().value)) co_return std::nullopt;
        co_return FromJson<NakamaPlayerData>(objects.front().value);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Log::Error("Caught (LoadPlayerDataOnlineAsync()): ({} : {})", NakamaUtil::TypeName(error),
                   NakamaUtil::Message(error));
    }
    co_return std::nullopt;
}

}  // namespace glimmer::online
