/*
 * Builds the JSON payload of each server function by hand and sends it through the client pair's
 * RpcAsync under a fixed id. Texts pass through Quote first, because fmt inserts its arguments as
 * they are. The plain functions finish the payload before they return the task, so they can take
 * references and views. The coroutines still use their arguments after a suspension, so they take
 * them by value and read the reply themselves. Nothing is shared between calls.
 */
#include "online/rpc/nakama_client_rpc_extensions.h"

#include "platform/runtime/log.h"
#include "platform/text/json.h"
#include "platform/text/strings.h"

namespace glimmer::online {
namespace {

using Rpc = NakamaClientRpcExtensions;

// An absent text becomes a bare null, while an empty one becomes a pair of quotes, so the two stay
// distinct in the payload.
std::string OrNull(const std::optional<std::string>& text) {
    return text ? Rpc::Quote(*text) : "null";
}

template <class T>
std::string Number(std::optional<T> value) {
    if (!value) return "null";
    // This has to come before std::to_string, which would promote a bool to int and write true as
    // 1.
    if constexpr (std::same_as<T, bool>) return *value ? "true" : "false";
    return std::to_string(*value);
}

// Quotes each text on its own, so a comma inside one cannot split it: the texts a,b and c give
// ["a,b","c"]. No texts give [].
std::string Array(const std::vector<std::string>& texts) {
    std::vector<std::string> quoted;
    for (const std::string& text : texts) quoted.push_back(Rpc::Quote(text));
    return "[" + Join(quoted, ",") + "]";
}

}  // namespace

std::string NakamaClientRpcExtensions::Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char character : text) {
        switch (character) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            case '\b': quoted += "\\b"; break;
            case '\f': quoted += "\\f"; break;
            default:
                // The cast matters where char is signed: the bytes of a UTF-8 letter beyond ASCII
                // would be negative there, fall below 0x20 and be escaped one by one. With it they
                // are copied unchanged.
                if (static_cast<unsigned char>(character) < 0x20) {
                    quoted += fmt::format("\\u{:04X}", static_cast<int>(character));
                } else {
                    quoted += character;
                }
        }
    }
    return quoted + "\"";
}

// An absent id or name leaves its key out altogether. Each optional part can end in a comma
// because the avatar index and the role always follow. With neither present and avatar index 3 the
// text begins {"TeamAvatarIndex":3, and the role's name follows as a string.
std::string NakamaClientRpcExtensions::MetadataJson(const VexorLeaderboardRecordMetadata& metadata) {
    std::string json = "{";
    if (metadata.TeamId) json += "\"TeamId\":" + Quote(*metadata.TeamId) + ",";
    if (metadata.TeamName) json += "\"TeamName\":" + Quote(*metadata.TeamName) + ",";
    return json + fmt::format("\"TeamAvatarIndex\":{},\"TeamUserRole\":{}}}", metadata.TeamAvatarIndex,
                              Quote(EnumName(metadata.TeamUserRole)));
}

Task<ApiRpc> Rpc::RpcWriteRecordAsync(const Client& client, const Session& session, std::string_view leaderBoardIdLocal,
                                      int score, int subScore,
                                      const std::optional<VexorLeaderboardRecordMetadata>& metadata) {
    // Without metadata the key holds null, which leaves the team already on the record as it is.
    const std::string team = metadata ? MetadataJson(*metadata) : "null";
    // Doubled braces are fmt's way to write one literal brace. The metadata goes in unquoted, as a
    // nested object or null; passing it through Quote would turn it into a string.
    return client.RpcAsync(session, "rpc_write_record",
                           fmt::format(R"({{"leaderboardId":{},"userId":{},"score":{},"subScore":{},"metadata":{}}})",
                                       Quote(leaderBoardIdLocal), Quote(session.UserId()), score, subScore, team));
}

// Names no leaderboard, only the session's user, and the metadata is required here, unlike in
// RpcWriteRecordAsync.
Task<ApiRpc> Rpc::RpcLeaderboardUpdateRecordMetadataAsync(const Client& client, const Session& session,
                                                          const VexorLeaderboardRecordMetadata& metadata) {
    return client.RpcAsync(
        session, "rpc_update_record_metadata",
        fmt::format(R"({{"userId":{},"metadata":{}}})", Quote(session.UserId()), MetadataJson(metadata)));
}

Task<ApiRpc> Rpc::RpcCreateTeamAsync(const Client& client, const Session& session, std::string_view name,
                                     std::string_view description, int teamCapacity, bool isOpen,
                                     const NakamaTeamManager::NakamaTeamMetadata& teamMetadata,
                                     std::string_view langTag, std::string_view avatarUrl) {
    // The placeholders are filled by position, so the arguments follow the order of the keys and
    // not that of the parameters: the language comes before the description. Two swapped texts
    // would still compile and land under the wrong keys.
    return client.RpcAsync(
        session, "GroupCreationWithValues",
        fmt::format(
            R"({{"metadata":{{"score":{},"min_level":{}}},"user_id":{},"name":{},"lang":{},"description":{},"avatar_url":{},"open":{},"maxMemberCount":{}}})",
            teamMetadata.score, teamMetadata.min_level, Quote(session.UserId()), Quote(name), Quote(langTag),
            Quote(description), Quote(avatarUrl), isOpen ? "true" : "false", teamCapacity));
}

Task<ApiRpc> Rpc::RpcUpdateTeamAsync(const Client& client, const Session& session, std::string_view teamId,
                                     const std::optional<std::string>& description, std::optional<bool> isOpen,
                                     std::optional<int> minLevel) {
    // This "{}" is never read as a format string, so it stays an empty object. A minimum level of
    // 20 gives {"min_level":20}; without one the object is empty, not null.
    const std::string metadata = minLevel ? fmt::format(R"({{"min_level":{}}})", *minLevel) : "{}";
    // Only the description, the open flag and the minimum level can be changed through this call.
    // The other keys are still sent, with fixed empty texts and a zero; an absent description or
    // flag goes out as null.
    return client.RpcAsync(
        session, "GroupUpdating",
        fmt::format(
            R"({{"group_id":{},"name":"","creator_id":"","lang":"","description":{},"avatar_url":"","open":{},"metadata":{},"maxMemberCount":0}})",
            Quote(teamId), OrNull(description), Number(isOpen), metadata));
}

Task<ApiRpc> Rpc::RpcLeaveTeamAsync(const Client& client, const Session& session, std::string_view teamId) {
    return client.RpcAsync(session, "GroupLeaving", fmt::format(R"({{"group_id":{}}})", Quote(teamId)));
}

Task<ApiRpc> Rpc::RpcUpdateTeamScoreAsync(const Client& client, const Session& session, std::string_view teamId) {
    // The payload is a bare JSON string, not an object with a key.
    return client.RpcAsync(session, "GroupUpdateScore", Quote(teamId));
}

Task<ApiRpc> Rpc::RpcSearchTeams(const Client& client, const Session& session, std::string_view input) {
    return client.RpcAsync(session, "GroupSearching", Quote(input));
}

Task<ApiRpc> Rpc::RpcFilterTeamsAsync(const Client& client, const Session& session, int minLevel,
                                      std::string_view regionCode) {
    // The level is written as a number and the region as a string, under the key location.
    return client.RpcAsync(session, "GroupFiltering",
                           fmt::format(R"({{"min":{},"location":{}}})", minLevel, Quote(regionCode)));
}

Task<ApiRpc> Rpc::RpcSearchTeamsByIdAsync(const Client& client, const Session& session,
                                          const std::vector<std::string>& teamIds) {
    // The payload is a bare array, [] for no ids. The reply comes back unread; ReadGroups can
    // parse it.
    return client.RpcAsync(session, "GroupGetById", Array(teamIds));
}

std::vector<NakamaApiGroup> Rpc::ReadGroups(std::string_view payload) {
    return FromJson<std::vector<NakamaApiGroup>>(payload);
}

Task<std::optional<NakamaApiGroup>> Rpc::RpcSearchTeamByIdAsync(Client client, Session session, std::string teamId) {
    // Uses the same server function as the search for several ids, with a list of one.
    const ApiRpc reply = co_await client.RpcAsync(session, "GroupGetById", Array({teamId}));
    // Blank text is no JSON list and ReadGroups would throw on it, so it is taken as "not found"
    // here, just like an empty list.
    if (IsBlank(reply.payload)) co_return std::nullopt;
    const std::vector<NakamaApiGroup> groups = ReadGroups(reply.payload);
    if (groups.empty()) co_return std::nullopt;
    co_return groups.front();
}

bool Rpc::ReadBanned(std::string_view payload) {
    const std::string word = ToLower(Trim(payload));
    // Case and surrounding blanks do not matter, so " True " reads as true. Quotes do: "false"
    // sent with its JSON quotes is not the word, gets logged and counts as banned, as does an
    // empty payload.
    if (word == "true" || word == "false") return word == "true";
    Log::Error("Failed to parse bool: \"{}\"", payload);
    return true;
}

Task<bool> Rpc::RpcIsBannedFromTeam(Client client, Session session, std::string teamId) {
    // An exception from the call is not caught here and goes to whoever awaits the task, so only
    // an unreadable answer is turned into a ban.
    co_return ReadBanned((co_await client.RpcAsync(session, "GroupCheckBan", Quote(teamId))).payload);
}

Task<bool> Rpc::RpcSendFreePlay(Client client, Session session, std::string recipientId) {
    try {
        const ApiRpc reply =
            co_await client.RpcAsync(session, "KeySending", fmt::format(R"({{"ownerId":{}}})", Quote(recipientId)));
        // An exact comparison, with no trimming or change of case as in ReadBanned: "Success"
        // would give false.
        co_return reply.payload == "success";
    } catch (const std::exception& error) {
        Log::Error(error.what());
        // Rethrown so that a failed call stays distinct from false, which means that the server
        // gave another answer.
        throw;
    }
}

Task<std::vector<Json>> Rpc::RpcGetTeamFreePlayRequests(Client client, Session session, std::string teamId) {
    try {
        // The key is groupId here but group_id in RpcLeaveTeamAsync; each function has its own
        // spelling.
        const ApiRpc reply = co_await client.RpcAsync(session, "GroupDistributeFreePlay",
                                                      fmt::format(R"({{"groupId":{}}})", Quote(teamId)));
        std::vector<Json> requests;
        for (const Json& request : Json::Parse(reply.payload)["requests"].Items()) requests.push_back(request);
        co_return requests;
    } catch (const std::exception& error) {
        Log::Error(error.what());
        throw;
    }
}

Task<ApiRpc> Rpc::RpcChangeDisplayNameAsync(const Client& client, const Session& session,
                                            std::string_view displayName) {
    return client.RpcAsync(
        session, "rpc_update_display_name",
        fmt::format(R"({{"userId":{},"displayName":{}}})", Quote(session.UserId()), Quote(displayName)));
}

Task<Rpc::LeaderboardRpcResponse> Rpc::RpcGetLeaderboardRecordsAsync(Client client, Session session,
                                                                     std::string leaderboardId) {
    try {
        const ApiRpc reply = co_await client.RpcAsync(session, "rpc_get_records",
                                                      fmt::format(R"({{"leaderboardId":{}}})", Quote(leaderboardId)));
        const Json answer = Json::Parse(reply.payload);
        // An answer whose Records is not an array counts as an empty leaderboard, not as an error.
        if (!answer["Records"].IsArray()) co_return LeaderboardRpcResponse::Default();
        LeaderboardRpcResponse response;
        for (const Json& entry : answer["Records"].Items()) {
            const Json& record = entry["Record"];
            // Brings any kind of value to text: a string as it is, null as empty, anything else as
            // its JSON. A score of 120 and a score of "120" both give 120, and a metadata object
            // becomes its JSON text.
            const auto text = [&](std::string_view key) {
                return record[key].IsString() ? record[key].AsString()
                       : record[key].IsNull() ? ""
                                              : record[key].ToString();
            };
            // A display name that is no string becomes empty, which makes
            // LeaderboardRpcEntry::Username fall back on the record's user name.
            response.Records.push_back({entry["DisplayName"].IsString() ? entry["DisplayName"].AsString() : "",
                                        {.ownerId = text("owner_id"),
                                         .username = text("username"),
                                         .score = text("score"),
                                         .subscore = text("subscore"),
                                         .metadata = text("metadata")}});
        }
        co_return response;
    } catch (const std::exception& error) {
        Log::Error(error.what());
        throw;
    }
}

}  // namespace glimmer::online
