/*
 * Reads users from the database and turns them into API JSON, and also picks and checks usernames
 * and links friends. FindUser fetches a row in the column order that UserJson expects, and
 * UserJson runs a second query for the friend count, which depends on the edges that Befriend
 * inserts. All state lives in the database.
 */
#include "standins/game_server/users.h"

#include <fmt/format.h>

#include "platform/storage/crypto.h"

namespace glimmer::standins::game_server {

constexpr size_t LongestUsername = 128;

UtcTime FromUnixSeconds(int64_t seconds) {
    return UtcTime(std::chrono::seconds(seconds));
}

// The row must come from a SELECT of UserColumns: texts at 0 to 8, then the two times at 9 and 10.
// A change to one list needs the same change in the other.
Json UserJson(Backend& backend, const SqlRow& row) {
    Json user = Json::Object();
    const char* names[] = {"id",       "username", "display_name", "avatar_url", "lang_tag",
                           "location", "timezone", "metadata",     "facebook_id"};
    for (size_t column = 0; column < std::size(names); ++column) SetUnlessZero(user, names[column], row.Text(column));
    // COUNT(*) gives one row even if nothing matches, so front() has a row to read.
    const int64_t friends =
        backend.database.Query("SELECT COUNT(*) FROM friends WHERE user_id = ? AND state = 0", {row.Text(0)})
            .front()
            .Int(0);
    SetUnlessZero(user, "edge_count", friends);
    user.Set("create_time", Timestamp(FromUnixSeconds(row.Int(9))));
    user.Set("update_time", Timestamp(FromUnixSeconds(row.Int(10))));
    return user;
}

std::optional<Json> FindUser(Backend& backend, const std::string& userId) {
    const std::vector<SqlRow> rows =
        backend.database.Query(fmt::format("SELECT {} FROM users WHERE id = ?", UserColumns), {userId});
    if (rows.empty()) return std::nullopt;
    return UserJson(backend, rows.front());
}

std::string UsernameOf(Backend& backend, const std::string& userId) {
    const std::vector<SqlRow> rows = backend.database.Query("SELECT username FROM users WHERE id = ?", {userId});
    return rows.empty() ? "" : rows.front().Text(0);
}

std::string NewUsername(Backend& backend) {
    while (true) {
        std::string name;
        // The cast keeps the remainder from going negative: byte 200 gives 18 and so "s", whereas
        // as a signed -56 it would give -4, which is no letter.
        for (const char byte : RandomBytes(10)) name += static_cast<char>('a' + static_cast<unsigned char>(byte) % 26);
        if (backend.database.Query("SELECT 1 FROM users WHERE username = ?", {name}).empty()) return name;
    }
}

void CheckUsername(Backend& backend, const std::string& username, const std::string& exceptUserId) {
    if (username.empty() || username.size() > LongestUsername) {
        throw ApiError(Code::InvalidArgument, "Username invalid, must be 1-128 bytes.");
    }
    const std::vector<SqlRow> holder = backend.database.Query("SELECT id FROM users WHERE username = ?", {username});
    // A user may keep their own name when their id is passed as the exception.
    if (!holder.empty() && holder.front().Text(0) != exceptUserId) {
        throw ApiError(Code::AlreadyExists, "Username is already in use.");
    }
}

void Befriend(Backend& backend, const std::string& userId, const std::string& friendId) {
    if (userId == friendId) return;
    // The edge is stored as two rows, one per direction. If the highest position is 7, they get 8
    // and 9, since the second insert sees the first.
    for (const auto& [one, other] : {std::pair{userId, friendId}, std::pair{friendId, userId}}) {
        backend.database.Query(
            "INSERT INTO friends (user_id, friend_id, state, position, update_time) VALUES (?, ?, 0, "
            "(SELECT COALESCE(MAX(position), 0) + 1 FROM friends), ?) ON CONFLICT DO NOTHING",
            {one, other, backend.Now()});
    }
}

}  // namespace glimmer::standins::game_server
