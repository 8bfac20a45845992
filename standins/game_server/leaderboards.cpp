// Listing the boards, and the writes that a client may make itself.
#include <fmt/format.h>

#include "platform/text/strings.h"
#include "standins/game_server/boards.h"
#include "standins/game_server/users.h"

namespace glimmer::standins::game_server {
namespace {

constexpr int64_t MostRecords = 1000;

// Puts together a page of the ranking, the rows of the owners asked for and the total count. Parts
// with nothing in them are left out of the answer.
Reply ListRecords(Call& call) {
    Backend& backend = call.backend;
    const std::string& boardId = call.pathValues.at(0);
    const std::vector<std::string> owners = QueryList(call.request, "owner_ids");
    for (const std::string& owner : owners) {
        if (!IsUuid(owner)) throw ApiError(Code::InvalidArgument, "One or more owner IDs are invalid.");
    }
    const std::optional<int64_t> limitGiven = QueryInteger(call.request, "limit");
    const std::string cursor = QueryText(call.request, "cursor").value_or("");
    // With owners and neither limit nor cursor, only the owners' rows come back.
    const bool wantsTop = !owners.empty() ? limitGiven || !cursor.empty() : true;
    // The limit falls back to 1 and is checked even when no page of the ranking is wanted.
    const int64_t limit = limitGiven.value_or(1);
    if (limit < 1 || limit > MostRecords) {
        throw ApiError(Code::InvalidArgument, "Invalid limit - limit must be between 1 and 1000.");
    }
    const int64_t offset = std::max<int64_t>(TryParse<int64_t>(cursor).value_or(0), 0);
    EnsureBoard(backend, boardId);

    Json answer = Json::Object();
    if (wantsTop) {
        // Fetches one row beyond the limit to learn whether a next page exists; the extra row
        // itself is not listed.
        const std::vector<SqlRow> rows = backend.database.Query(
            fmt::format("SELECT {} FROM records WHERE leaderboard_id = ? ORDER BY {} LIMIT ? OFFSET ?", RecordColumns,
                        RankOrder),
            {boardId, limit + 1, offset});
        Json records = Json::Array();
        for (size_t at = 0; at < rows.size() && static_cast<int64_t>(at) < limit; ++at) {
            // The rank follows from the place in the ordered result, so the first row at offset 20
            // has rank 21.
            records.Add(RecordJson(rows[at], offset + static_cast<int64_t>(at) + 1));
        }
        if (records.Size() > 0) answer.Set("records", records);
        if (static_cast<int64_t>(rows.size()) > limit) answer.Set("next_cursor", std::to_string(offset + limit));
        // Stepping back stops at the start: from offset 5 with a limit of 10 the previous cursor
        // is "0".
        if (offset > 0) answer.Set("prev_cursor", std::to_string(std::max<int64_t>(offset - limit, 0)));
    }
    Json ownerRecords = Json::Array();
    for (const std::string& owner : owners) {
        const std::vector<SqlRow> rows = backend.database.Query(
            fmt::format("SELECT {} FROM records WHERE leaderboard_id = ? AND owner_id = ?", RecordColumns),
            {boardId, owner});
        // An owner's rank has to be looked up, as this query fetches a single row without its
        // place in the order. Owners without a record are passed over.
        if (!rows.empty()) ownerRecords.Add(RecordJson(rows.front(), RankOf(backend, boardId, owner)));
    }
    if (ownerRecords.Size() > 0) answer.Set("owner_records", ownerRecords);
    const int64_t count = RecordCount(backend, boardId);
    if (count > 0) answer.Set("rank_count", std::to_string(count));
    return Reply::Of(answer);
}

// The owner and the name come from the session and never from the body, so clients can write only
// their own record. A missing score or subscore counts as 0.
Reply WriteOwnRecord(Call& call) {
    const Json body = ObjectBody(call.request);
    RecordWrite write{.ownerId = call.UserId(),
                      .username = UsernameOf(call.backend, call.UserId()),
                      .score = IntegerField(body, "score").value_or(0),
                      .subscore = IntegerField(body, "subscore").value_or(0)};
    // Empty metadata is treated like none. Otherwise it must parse to a JSON object, so "[1]" is
    // refused although it is valid JSON; the text is then kept exactly as it was sent.
    if (const std::optional<std::string> metadata = TextField(body, "metadata"); metadata && !metadata->empty()) {
        bool isJson = false;
        try {
            isJson = Json::Parse(*metadata).IsObject();
        } catch (const JsonError&) {
        }
        if (!isJson) throw ApiError(Code::InvalidArgument, "Metadata value must be JSON, if provided.");
        write.metadata = *metadata;
    }
    const int64_t how = IntegerField(body, "operator").value_or(0);
    // The range is checked before the cast, so that no number outside the enumeration reaches
    // WriteRecord. A missing operator is 0.
    if (how < 0 || how > static_cast<int64_t>(Operator::Decrement)) {
        throw ApiError(Code::InvalidArgument, "Invalid operator.");
    }
    write.how = static_cast<Operator>(how);
    return call.backend.database.Transaction(
        [&] { return Reply::Of(WriteRecord(call.backend, call.pathValues.at(0), write)); });
}

// Deleting a record that isn't there succeeds as well, so the call can be repeated.
Reply DeleteOwnRecord(Call& call) {
    call.backend.database.Query("DELETE FROM records WHERE leaderboard_id = ? AND owner_id = ?",
                                {call.pathValues.at(0), call.UserId()});
    return Empty();
}

}  // namespace

void AddLeaderboardRoutes(Router& router) {
    router.Add("GET", "/v2/leaderboard/{}", Auth::Session, ListRecords);
    router.Add("POST", "/v2/leaderboard/{}", Auth::Session, WriteOwnRecord);
    router.Add("DELETE", "/v2/leaderboard/{}", Auth::Session, DeleteOwnRecord);
}

}  // namespace glimmer::standins::game_server
