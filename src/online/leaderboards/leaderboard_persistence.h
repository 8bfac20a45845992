#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "online/leaderboards/vexor_leaderboard_record.h"
#include "platform/runtime/task.h"

namespace glimmer::online {

using LeaderboardRows = std::vector<VexorLeaderboardRecord>;

/// The cached boards: one file each in the player's folder, holding the encrypted JSON list of its rows, best first.
class LeaderboardPersistence {
public:
    /// A failure is logged; the old file stays unless the disk failed midway.
    static void SaveLeaderboard(const LeaderboardRows& records, const std::filesystem::path& path);
    /// The rows are encrypted and written off the frame.
    static Task<> SaveLeaderboardAsync(LeaderboardRows records, std::filesystem::path path);
    /// No rows, and a logged error, for a file that is missing or cannot be read.
    static LeaderboardRows LoadLeaderboard(const std::filesystem::path& path);
    /// The same, off the frame and without the log.
    static Task<LeaderboardRows> LoadLeaderboardAsync(std::filesystem::path path);

    static std::string ToJsonEncrypt(const LeaderboardRows& records);
    static LeaderboardRows FromJsonDecrypt(std::string_view text);
};

}  // namespace glimmer::online
