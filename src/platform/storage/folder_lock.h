#pragma once

#include <filesystem>

namespace glimmer::inline platform {

/// Keeps a second copy of the game off a user folder for as long as it lives. The system frees it if we are killed.
class FolderLock {
public:
    /// Throws FileError when another copy holds the folder.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor;
};

}  // namespace glimmer::inline platform
