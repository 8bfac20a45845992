#pragma once

#include <optional>
#include <string>
#include <vector>

#include "standins/game_server/backend.h"

namespace glimmer::standins::game_server {

/// How a write meets the score already there; the numbers are the server's.
enum class Operator { Default = 0, Best = 1, Set = 2, Increment = 3, Decrement = 4 };

/// Boards exist once anything names them: best scores first, a client's writes kept when better.
void EnsureBoard(Backend& backend, const std::string& boardId);

struct RecordWrite {
    std::string ownerId, username;
    int64_t score = 0, subscore = 0;
    /// JSON text; nothing keeps what the record has.
    std::optional<std::string> metadata;
    Operator how = Operator::Default;
};
/// `a + b` and `a - b`, held at the ends of 64 bits rather than wrapped round them, as the real server holds a score.
int64_t HeldSum(int64_t a, int64_t b);
int64_t HeldDifference(int64_t a, int64_t b);

/// Gives the record as it then stands.
Json WriteRecord(Backend& backend, const std::string& boardId, const RecordWrite& write);

/// The columns that `RecordJson` reads, for a SELECT on "records".
constexpr std::string_view RecordColumns =
    "leaderboard_id, owner_id, username, score, subscore, num_score, metadata, create_time, update_time";
/// Records in rank order, from the best.
constexpr std::string_view RankOrder = "score DESC, subscore DESC, update_time, owner_id";

Json RecordJson(const SqlRow& row, int64_t rank);
/// How many records the board holds.
int64_t RecordCount(Backend& backend, const std::string& boardId);
/// 1 for the best record of the board; 0 for an owner with none.
int64_t RankOf(Backend& backend, const std::string& boardId, const std::string& ownerId);

}  // namespace glimmer::standins::game_server
