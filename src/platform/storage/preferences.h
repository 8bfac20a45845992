#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glimmer::inline platform {

class Clock;

using PreferenceValue = std::variant<int, float, std::string>;

/// The settings store: the player's small state, by key. Reads and writes touch only memory; a frame's changes reach
/// the disk together at its end. Until opened it is memory alone. Main thread only.
class Preferences {
public:
    /// A key that is absent, or holds another type, gives the fallback.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static std::optional<PreferenceValue> Get(std::string_view key);
    static bool HasKey(std::string_view key);
    static std::vector<std::string> Keys();  ///< sorted

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Asks for the disk itself to hold this frame's commit, so that even a power cut keeps it. It never commits early:
    /// that could store half of what the frame does.
    static void Save();

    /// Asks for the backup to be taken anew once this frame's commit is in, so that a damaged store loses as little as
    /// it can. Worth its cost after what must not be lost, such as a purchase; closing takes one too.
    static void BackUp();

    /// Loads the store from `folder` and backs it up; a damaged one is set aside and the backup used. Values set before
    /// lie over what is loaded. A store that is there but cannot be read is left untouched: the backup is used, and
    /// nothing is written until a later run can read it.
    static void Open(const std::filesystem::path& folder, const Clock* clock = nullptr);
    /// That store, while the game plays without it, for the player to be told.
    static std::optional<std::filesystem::path> UnreadableSave();
    /// Whether the disk refused the last commit, so that what play changes lives in memory only until one goes through.
    static bool IsRefused();
    /// When the backup was taken that this run went on from, in place of a store that was damaged or gone.
    static std::optional<std::chrono::system_clock::time_point> RestoredFromBackup();
    /// Writes all changes in one transaction. A failure is logged, returns false, and keeps them for the next commit.
    static bool Commit();
    /// Commits and backs up, then forgets everything.
    static void Close();
};

}  // namespace glimmer::inline platform
