/*
 * Keeps one record for each owner on a board and works out its rank. WriteRecord makes sure of the
 * board, merges the new scores with the old by the write's operator, stores the result, then reads
 * the row back and asks RankOf for its place. Each store fires the schema's triggers on records,
 * which maintain the counts in board_scores that RecordCount and RankOf add up.
 */
#include "standins/game_server/boards.h"

#include <limits>

#include <fmt/format.h>

#include "standins/game_server/users.h"

namespace glimmer::standins::game_server {

// Called before a record is written because records.leaderboard_id refers to this row. A board
// that already exists is left as it is, with its first create_time.
void EnsureBoard(Backend& backend, const std::string& boardId) {
    backend.database.Query(
        "INSERT INTO leaderboards (id, sort_order, operator, create_time) VALUES (?, 1, 1, ?) ON CONFLICT DO NOTHING",
        {boardId, backend.Now()});
}

// A sum overflows only when both numbers have the same sign, so the sign of b tells which end was
// passed: the maximum plus 1 stays the maximum, and the minimum plus -1 stays the minimum.
int64_t HeldSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Here the signs must differ to overflow, so the test is turned round: the maximum minus -1 stays
// the maximum, and the minimum minus 1 stays the minimum.
int64_t HeldDifference(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

Json WriteRecord(Backend& backend, const std::string& boardId, const RecordWrite& write) {
    EnsureBoard(backend, boardId);
    const std::vector<SqlRow> existing = backend.database.Query(
        "SELECT score, subscore, num_score, metadata FROM records WHERE leaderboard_id = ? AND owner_id = ?",
        {boardId, write.ownerId});
    // An owner's first record takes these as given. The operator matters only when there is an old
    // row to meet.
    int64_t score = write.score, subscore = write.subscore;
    std::string metadata = write.metadata.value_or("{}");
    if (!existing.empty()) {
        const SqlRow& old = existing.front();
        const int64_t oldScore = old.Int(0), oldSubscore = old.Int(1);
        switch (write.how) {
            case Operator::Set: break;
            case Operator::Increment:
                score = HeldSum(oldScore, score), subscore = HeldSum(oldSubscore, subscore);
                break;
            case Operator::Decrement:
                score = HeldDifference(oldScore, score), subscore = HeldDifference(oldSubscore, subscore);
                break;
            // Default and Best both land here. Pairs compare by score first and by subscore on a
            // tie: against an old (10, 5), a new (10, 3) is dropped, while (10, 7) and (11, 0)
            // replace it.
            default:
                if (std::pair(oldScore, oldSubscore) > std::pair(score, subscore))
                    score = oldScore, subscore = oldSubscore;
        }
        if (!write.metadata) metadata = old.Text(3);
    }
    // num_score counts writes and not improvements: 1 at first, then one more each time, even when
    // the old score was kept. create_time is absent from the update, so it stays that of the first
    // write.
    backend.database.Query(
        "INSERT INTO records (leaderboard_id, owner_id, username, score, subscore, num_score, metadata, create_time, "
        "update_time) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?) ON CONFLICT DO UPDATE SET username = excluded.username, "
        "score = excluded.score, subscore = excluded.subscore, num_score = num_score + 1, metadata = "
        "excluded.metadata, update_time = excluded.update_time",
        {boardId, write.ownerId, write.username, score, subscore, metadata, backend.Now(), backend.Now()});
    // Read back because num_score and create_time are settled by the statement above. The row was
    // just written, so front() has something to give.
    const std::vector<SqlRow> row = backend.database.Query(
        fmt::format("SELECT {} FROM records WHERE leaderboard_id = ? AND owner_id = ?", RecordColumns),
        {boardId, write.ownerId});
    return RecordJson(row.front(), RankOf(backend, boardId, write.ownerId));
}

// Columns are read by position, so this and RecordColumns must change together. A zero score,
// subscore or rank is left out of the object.
Json RecordJson(const SqlRow& row, int64_t rank) {
    Json record = Json::Object();
    SetUnlessZero(record, "leaderboard_id", row.Text(0));
    SetUnlessZero(record, "owner_id", row.Text(1));
    SetUnlessZero(record, "username", row.Text(2));
    // int64 values are strings on the wire
    if (row.Int(3) != 0) record.Set("score", std::to_string(row.Int(3)));
    if (row.Int(4) != 0) record.Set("subscore", std::to_string(row.Int(4)));
    SetUnlessZero(record, "num_score", row.Int(5));
    SetUnlessZero(record, "metadata", row.Text(6));
    record.Set("create_time", Timestamp(FromUnixSeconds(row.Int(7))));
    record.Set("update_time", Timestamp(FromUnixSeconds(row.Int(8))));
    if (rank != 0) record.Set("rank", std::to_string(rank));
    return record;
}

// SUM over no rows is NULL, which COALESCE turns into 0 for an empty or unknown board.
int64_t RecordCount(Backend& backend, const std::string& boardId) {
    return backend.database
        .Query("SELECT COALESCE(SUM(records), 0) FROM board_scores WHERE leaderboard_id = ?", {boardId})
        .front()
        .Int(0);
}

int64_t RankOf(Backend& backend, const std::string& boardId, const std::string& ownerId) {
    const std::vector<SqlRow> own = backend.database.Query(
        "SELECT score, subscore, update_time FROM records WHERE leaderboard_id = ? AND owner_id = ?",
        {boardId, ownerId});
    if (own.empty()) return 0;
    // The rows ranked before the owner: those of higher scores from the counts of each score, the ties through the
    // rank index, so that a board of many rows is never read whole.
    const std::vector<SqlRow> ahead = backend.database.Query(
        "SELECT (SELECT COALESCE(SUM(records), 0) FROM board_scores WHERE leaderboard_id = ?1 AND score > ?2)"
        " + (SELECT COUNT(*) FROM records WHERE leaderboard_id = ?1 AND score = ?2 AND subscore > ?3)"
        " + (SELECT COUNT(*) FROM records WHERE leaderboard_id = ?1 AND score = ?2 AND subscore = ?3"
        " AND update_time < ?4)"
        " + (SELECT COUNT(*) FROM records WHERE leaderboard_id = ?1 AND score = ?2 AND subscore = ?3"
        " AND update_time = ?4 AND owner_id < ?5)",
        {boardId, own.front().Int(0), own.front().Int(1), own.front().Int(2), ownerId});
    // The four counts follow RankOrder key by key and never count a row twice. With records of
    // (90, 0), (70, 3), (70, 1) and (50, 0), the owner of (70, 1) has one ahead by score and one
    // by subscore, so the rank is 3.
    return ahead.front().Int(0) + 1;
}

}  // namespace glimmer::standins::game_server
