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
        /// When the record was made by a merge; it stays on the device.
        std::optional<DateTime> timestamp;

        GLIMMER_JSON_FIELDS(isTestUser, hasChangedName)

        static NakamaPlayerData LoadFromPrefs();
        /// Can turn tester mode and the name flag on, never off.
        void SaveToPrefs() const;
        void UpdateFlags(const NakamaPlayerData& reference);
        /// The record to keep of the device's and the stored one: since each flag only ever turns on, a flag set in
        /// either stays set.
        static NakamaPlayerData SelectUpToDate(const NakamaPlayerData& local,
                                               const std::optional<NakamaPlayerData>& stored);
    };

    NakamaPlayerDataManager(std::shared_ptr<const NakamaClientPair> client,
                            std::shared_ptr<ISessionProvider> sessionProvider)
        : client(std::move(client)), sessionProvider(std::move(sessionProvider)) {}

    /// Nothing when there is none, or on a logged failure.
    Task<std::optional<NakamaPlayerData>> LoadPlayerDataOnlineAsync();
    /// Merges the device's record with the stored one and writes the result back, which it gives; on a logged failure
    /// nothing is written and the device's record comes back.
    Task<NakamaPlayerData> SavePlayerDataOnlineAsync();
    /// The same with `nakamaPlayerData` for the device's record, or the device's own when it is empty.
    Task<NakamaPlayerData> SavePlayerDataOnlineAsync(std::optional<NakamaPlayerData> nakamaPlayerData);

    static StorageObjectId CreateReadStorageObjectId(std::string userId);
    static WriteStorageObject CreateWriteStorageObject(std::string playerDataJson);

private:
    std::shared_ptr<const NakamaClientPair> client;
    std::shared_ptr<ISessionProvider> sessionProvider;
};

}  // namespace glimmer::online
