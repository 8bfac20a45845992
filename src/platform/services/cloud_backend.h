#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http.h"
#include "platform/runtime/task.h"
#include "platform/text/json_value.h"

namespace glimmer::inline platform {

/// The backend's own account of a failed call, or one made up here for a failed exchange.
struct CloudError {
    /// Made up here when no answer came in the backend's form.
    static constexpr int ConnectionError = 2;
    static constexpr int EntityFileOperationPending = 1350;

    int code = 0;  ///< the HTTP status
    std::string status;
    std::string error;  ///< the error's name
    int errorCode = 0;
    std::string errorMessage;
    Json errorDetails;

    /// One line for the log, with no token in it.
    std::string Report() const;
};

/// What a call answered: `data` on success, `error` otherwise.
struct CloudReply {
    std::optional<CloudError> error;
    Json data;

    bool Succeeded() const { return !error; }
};

/// The file owner that every file call names.
struct EntityKey {
    std::string Id;
    std::string Type;
};

/// The cloud backend's client and file calls, over HTTPS to "cloud.url" (empty: the title's own host) with the title id
/// "cloud.titleId". The session ticket and the entity token that a login brings are kept in the secret store and never
/// handed out: a reply's `data` comes without them. Each call answers in a later frame, on the main thread.
class CloudBackend {
public:
    static constexpr double TimeoutSeconds = 15;

    /// In place of the setting.
    static void SetTitleId(std::string titleId);
    static std::string TitleId();

    static Task<CloudReply> LoginWithFacebook(std::string accessToken, bool createAccount);
    static Task<CloudReply> LoginWithApple(std::string identityToken, bool createAccount);
    static Task<CloudReply> GetUserData(std::vector<std::string> keys);
    /// A null value deletes its key.
    static Task<CloudReply> UpdateUserData(std::map<std::string, std::string> data);
    static Task<CloudReply> UpdatePlayerStatistics(std::map<std::string, int> statistics);
    static Task<CloudReply> GetPlayerStatistics(std::vector<std::string> names);
    /// With the player's Facebook friends who play too.
    static Task<CloudReply> GetFriendsList();
    static Task<CloudReply> GetFriendLeaderboard(std::string statistic, int maxResults = 100);
    /// A failure of the script itself comes back in `data["Error"]`, with a successful reply.
    static Task<CloudReply> ExecuteCloudScript(std::string functionName, bool generatePlayStreamEvent);

    static Task<CloudReply> GetFiles(EntityKey entity);
    static Task<CloudReply> InitiateFileUploads(EntityKey entity, std::vector<std::string> fileNames);
    /// `profileVersion` is the one that the initiation answered; a negative one is left out.
    static Task<CloudReply> FinalizeFileUploads(EntityKey entity, std::vector<std::string> fileNames,
                                                int profileVersion);
    static Task<CloudReply> AbortFileUploads(EntityKey entity, std::vector<std::string> fileNames);

    /// The plain transfers to the addresses that file calls hand out: http or https only, and at most `maxBytes`.
    static constexpr size_t MaxFileBytes = size_t{1} << 20;
    static Task<HttpResponse> Download(std::string url, size_t maxBytes = MaxFileBytes);
    static Task<HttpResponse> Upload(std::string url, std::string bytes);
};

/// Whether an address that a reply handed out may be fetched: http or https, with a host.
bool IsWebAddress(std::string_view url);

}  // namespace glimmer::inline platform
