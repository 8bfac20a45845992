#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

namespace glimmer {

/// While one lives, this thread and the threads it starts lose root's right to pass over a file's modes, so that the
/// modes bind the game as they bind a player. For a player who is not root it changes nothing.
class BoundByModes {
public:
    /// With `alsoByOwners`, root also loses its rights to act as the owner of a file it does not own and to give a file
    /// to another owner.
    explicit BoundByModes(bool alsoByOwners = false);
    ~BoundByModes();
    BoundByModes(const BoundByModes&) = delete;

    /// Whether this thread now lacks those rights.
    bool Binds() const { return binds; }

private:
    std::array<uint32_t, 2> effective{};
    bool lowered = false;
    bool binds = false;
};

/// A file or folder that its owner may not read or write while this lives, root among them.
class Unreadable {
public:
    explicit Unreadable(std::filesystem::path path);
    ~Unreadable();
    Unreadable(const Unreadable&) = delete;

private:
    std::filesystem::path path;
    std::filesystem::perms before;
    BoundByModes bound;
};

/// A file that nobody may change, rename or remove while this lives, not even root. Only a user with the right to make
/// it so, on a file system that has the flag, can: `IsMade` says whether it is. Where root lacks that right, as in many
/// containers, the same refusals come from owners and modes instead: the file and its folder are given to another user,
/// the file may only be read and the folder is sticky, and this thread loses root's rights over modes and owners.
class Immutable {
public:
    explicit Immutable(std::filesystem::path path);
    ~Immutable();
    Immutable(const Immutable&) = delete;

    bool IsMade() const { return whyNot.empty(); }
    /// The system's reason when it is not.
    const std::string& WhyNot() const { return whyNot; }

private:
    struct Owned {
        std::filesystem::path path;
        uid_t owner;
        std::filesystem::perms permissions;
    };

    std::string GiveAway();

    std::filesystem::path path;
    std::string whyNot;
    bool flagged = false;
    std::vector<Owned> givenAway;
    std::optional<BoundByModes> bound;
};

/// A folder that nobody may write in, nor in anything under it, while this lives, root among them.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;

private:
    std::vector<std::pair<std::filesystem::path, std::filesystem::perms>> before;
    BoundByModes bound;
};

/// While it lives, no file of this process takes another byte, as on a full disk.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;

private:
    rlimit before{};
};

}  // namespace glimmer
