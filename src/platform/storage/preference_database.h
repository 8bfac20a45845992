#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/storage/preferences.h"

namespace glimmer::inline platform {

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;
using PreferenceKeys = std::set<std::string, std::less<>>;

/// The disk side of `Preferences`: an SQLite file and its backup. Whatever fails throws FileError.
class PreferenceDatabase {
public:
    explicit PreferenceDatabase(const std::filesystem::path& folder);
    ~PreferenceDatabase();

    /// Needs no room and no right to write. Backs a sound file up, and falls back on the backup of a damaged one, or of
    /// one that cannot be read at all, which is then left as it is.
    PreferenceMap Load();
    /// Whether `Load` could not read the file, so that `Store` writes nothing.
    bool IsUnopened() const { return unopened; }
    const std::filesystem::path& File() const { return file; }
    /// Whether the file is missing or damaged, so that the next `Store` makes a new one.
    bool NeedsRebuild() const { return needsRebuild; }
    /// Brings the `changed` keys into line with `values`, all or none.
    void Store(const PreferenceMap& values, const PreferenceKeys& changed);
    /// Waits until the disk itself holds what was stored.
    void Sync();

private:
    class Connection;

    PreferenceMap LoadBackup() const;
    void Rebuild(const PreferenceMap& values);
    void SetAsideUnreadableIndex() const;

    std::filesystem::path file;
    std::filesystem::path backup;
    std::unique_ptr<Connection> writer;
    bool needsRebuild = false;
    bool needsSync = false;
    bool unopened = false;
};

}  // namespace glimmer::inline platform
