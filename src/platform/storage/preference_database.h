#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/storage/preferences.h"

namespace glimmer::inline platform {

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;
using PreferenceKeys = std::set<std::string, std::less<>>;

/// The disk side of `Preferences`: an SQLite file and its backup. Whatever fails throws FileError.
class PreferenceDatabase {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// A backup is stamped with `now`, so that it compares with times that come by the same clock.
    explicit PreferenceDatabase(const std::filesystem::path& folder, Clock now = std::chrono::system_clock::now);
    ~PreferenceDatabase();

    /// Needs no room and no right to write. Backs a sound file up, and falls back on the backup of a damaged one, or of
    /// one that cannot be read at all, which is then left as it is.
    PreferenceMap Load();
    /// Whether `Load` could not read the file, so that `Store` writes nothing.
    bool IsUnopened() const { return unopened; }
    const std::filesystem::path& File() const { return file; }
    /// Whether the file is missing or damaged, so that the next `Store` makes a new one.
    bool NeedsRebuild() const { return needsRebuild; }
    /// When the backup that `Load` went on from was taken, if it did.
    std::optional<std::chrono::system_clock::time_point> RestoredFrom() const { return restoredFrom; }
    /// Takes the backup anew from `values`, which the file holds; never while the file could not be read.
    void BackUp(const PreferenceMap& values);
    /// Brings the `changed` keys into line with `values`, all or none.
    void Store(const PreferenceMap& values, const PreferenceKeys& changed);
    /// Waits until the disk itself holds what was stored.
    void Sync();

private:
    class Connection;

    PreferenceMap LoadBackup();
    void Rebuild(const PreferenceMap& values);
    void SetAsideUnreadableIndex() const;
    void WriteBackup(const PreferenceMap& values);

    std::filesystem::path file;
    std::filesystem::path backup;
    Clock now;
    std::unique_ptr<Connection> writer;
    std::optional<std::chrono::system_clock::time_point> restoredFrom;
    bool needsRebuild = false;
    bool needsSync = false;
    bool unopened = false;
};

}  // namespace glimmer::inline platform
