#pragma once

#include <memory>
#include <optional>
#include <string>

#include "online/startup/nakama_client_pair.h"
#include "online/startup/session_provider.h"
#include "platform/text/json.h"

namespace glimmer::online {

/// A small record of the player on the server: whether a tester, and whether the display name was ever changed.
class NakamaPlayerDataManager {
public:
    struct NakamaPlayerData {
        bool isTestUser = false;
        bool hasChangedName = false;
        /// For the merge of the stored and the device's copy, which is still to be decided.
        std::optional<DateTime> timestamp;

        GLIMMER_JSON_FIELDS(isTestUser, hasChangedName)

        static NakamaPlayerData LoadFromPrefs();
        /// Can turn tester mode and the name flag on, never off.
        void SaveToPrefs() const;
        void UpdateFlags(const NakamaPlayerData& reference);
    };

    NakamaPlayerDataManager(std::shared_ptr<const NakamaClientPair> client,
                            std::shared_ptr<ISessionProvider> sessionProvider)
        : client(std::move(client)), sessionProvider(std::move(sessionProvider)) {}

    /// Nothing when there is none, or on a logged failure.
    Task<std::optional<NakamaPlayerData>> LoadPlayerDataOnlineAsync();

    static StorageObjectId CreateReadStorageObjectId(std::string userId);
    static WriteStorageObject CreateWriteStorageObject(std::string playerDataJson);

private:
    std::shared_ptr<const NakamaClientPair> client;
    std::shared_ptr<ISessionProvider> sessionProvider;
};

}  // namespace glimmer::online
