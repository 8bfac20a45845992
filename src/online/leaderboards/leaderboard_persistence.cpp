/*
 * Turns a list of leaderboard rows into encrypted JSON on disk and back. A save goes from rows to
 * JSON to cipher text to file, and a load runs that path in reverse after asking whether the file
 * is there at all. Standard exceptions from saving and loading stop here as a logged error, and a
 * load then answers with no rows, so a caller cannot tell a damaged file from one not yet written.
 */
#include "online/leaderboards/leaderboard_persistence.h"

#include "foundation/data/encryption_tool.h"
#include "platform/runtime/log.h"
#include "platform/storage/files.h"
#include "platform/text/json.h"

namespace glimmer::online {

std::string LeaderboardPersistence::ToJsonEncrypt(const LeaderboardRows& records) {
    return EncryptionTool::EncryptString(ToJson(records));
}

LeaderboardRows LeaderboardPersistence::FromJsonDecrypt(std::string_view text) {
    return FromJson<LeaderboardRows>(EncryptionTool::DecryptString(text));
}

void LeaderboardPersistence::SaveLeaderboard(const LeaderboardRows& records, const std::filesystem::path& path) {
    try {
        Files::Write(path, ToJsonEncrypt(records));
    } catch (const std::exception& error) {
        Log::Error("Leaderboards | {}", error.what());
    }
}

// Both arguments come by value, since the coroutine may outlive the caller's own objects once it
// suspends. The job gets the moved rows and its own copy of the path.
Task<> LeaderboardPersistence::SaveLeaderboardAsync(LeaderboardRows records, std::filesystem::path path) {
    // Encrypted before the file is touched, so that a failure leaves the old one; all of it off the frame.
    const Task<> write =
        RunInBackground([records = std::move(records), path] { Files::Write(path, ToJsonEncrypt(records)); });
    try {
        co_await write;
    } catch (const std::exception& error) {
        Log::Error("Leaderboards | {}", error.what());
    }
}

namespace {

/// Before the first fetch there is nothing to read, which is no damage.
bool IsSavedYet(const std::filesystem::path& path) {
    if (Files::Exists(path)) return true;
    Log::Info("Leaderboards | nothing saved yet at {}", path.generic_string());
    return false;
}

}  // namespace

LeaderboardRows LeaderboardPersistence::LoadLeaderboard(const std::filesystem::path& path) {
    if (!IsSavedYet(path)) return {};
    try {
        // The file was found just above, so the error below stands for a failed read, decryption
        // or parse alike.
        return FromJsonDecrypt(Files::Read(path));
    } catch (const std::exception&) {
        Log::Error("Leaderboard not found at {}\nReturning default...", path.generic_string());
        return {};
    }
}

Task<LeaderboardRows> LeaderboardPersistence::LoadLeaderboardAsync(std::filesystem::path path) {
    if (!IsSavedYet(path)) co_return LeaderboardRows{};
    // Only the read runs in the background; decryption and parsing follow the await, in the
    // resumed coroutine.
    const Task<std::string> read = RunInBackground([path] { return Files::Read(path); });
    try {
        co_return FromJsonDecrypt(co_await read);
    } catch (const std::exception&) {
        Log::Error("Leaderboard not found at {}\nReturning default...", path.generic_string());
        co_return LeaderboardRows{};
    }
}

}  // namespace glimmer::online
