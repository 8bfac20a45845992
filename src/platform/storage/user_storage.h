#pragma once

#include "platform/runtime/clock.h"
#include "platform/storage/folder_lock.h"

namespace glimmer::inline platform {

/// Holds the player's folder, as `Paths` names it, for one run: its lock, the preferences, the notification centre and
/// the service record. It should outlive the runtime, so that what destroy hooks write is saved too.
class UserStorage {
public:
    /// Throws FileError when another copy of the game has the folder. The game's `clock`, which must outlive the
    /// storage, stamps the backups; without one, the system's does.
    explicit UserStorage(const Clock* clock = nullptr);
    /// Gives whatever the disk refused one last try.
    ~UserStorage();

private:
    FolderLock lock;
};

}  // namespace glimmer::inline platform
