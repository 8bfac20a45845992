#pragma once

#include "platform/storage/folder_lock.h"

namespace glimmer::inline platform {

/// Holds the player's folder, as `Paths` names it, for one run: its lock, the preferences, the notification centre and
/// the service record. It should outlive the runtime, so that what destroy hooks write is saved too.
class UserStorage {
public:
    /// Throws FileError when another copy of the game has the folder.
    UserStorage();
    /// Gives whatever the disk refused one last try.
    ~UserStorage();

private:
    FolderLock lock;
};

}  // namespace glimmer::inline platform
