#include "platform/storage/folder_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/runtime/log.h"
#include "platform/storage/files.h"

namespace glimmer::inline platform {

// Locking the folder itself needs no file, so it works on a full or read-only disk too.
FolderLock::FolderLock(const std::filesystem::path& folder)
    : descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
    if (const int cause = errno; cause != EWOULDBLOCK) {
        Log::Warning("Storage | Cannot lock {}: {}", folder.string(), std::generic_category().message(cause));
        return;
    }
    close(descriptor);
    throw FileError(fmt::format("Another copy of the game is already using {}", folder.string()));
}

FolderLock::~FolderLock() {
    if (descriptor >= 0) close(descriptor);
}

}  // namespace glimmer::inline platform
