#include "tests/support/refusing_disk.h"

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace glimmer {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t PassOverModes = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
constexpr uint32_t ActAsOwner = (1u << CAP_FOWNER) | (1u << CAP_CHOWN);
// Any user but root and the player, to own what the player may not change: nobody, unless the player is nobody.
uid_t Somebody() {
    constexpr uid_t Nobody = 65534;
    return geteuid() == Nobody ? Nobody - 1 : Nobody;
}

// The raw calls, as glibc has no wrapper for them: capabilities belong to each thread, and new threads inherit them.
bool Capabilities(std::array<__user_cap_data_struct, 2>& data, bool set) {
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data.data()) == 0;
}

/// Empty if the flag could be given or taken, else why not.
std::string SetImmutable(const fs::path& path, bool immutable) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return std::strerror(errno);
    int flags = 0;
    bool done = ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    const std::string why = done ? "" : std::strerror(errno);
    close(file);
    return why;
}

}  // namespace

BoundByModes::BoundByModes(bool alsoByOwners) {
    const uint32_t lost = alsoByOwners ? PassOverModes | ActAsOwner : PassOverModes;
    std::array<__user_cap_data_struct, 2> data{};
    if (!Capabilities(data, false)) return;
    binds = (data[0].effective & lost) == 0;
    if (binds) return;
    effective = {data[0].effective, data[1].effective};
    data[0].effective &= ~lost;
    lowered = Capabilities(data, true);
    binds = lowered && Capabilities(data, false) && (data[0].effective & lost) == 0;
}

BoundByModes::~BoundByModes() {
    std::array<__user_cap_data_struct, 2> data{};
    if (!lowered || !Capabilities(data, false)) return;
    data[0].effective = effective[0];
    data[1].effective = effective[1];
    Capabilities(data, true);
}

Unreadable::Unreadable(fs::path path) : path(std::move(path)), before(fs::status(this->path).permissions()) {
    fs::permissions(this->path, fs::perms::none);
}

Unreadable::~Unreadable() {
    std::error_code ignored;
    fs::permissions(path, before, ignored);
}

Immutable::Immutable(fs::path path) : path(std::move(path)) {
    const std::string noFlag = SetImmutable(this->path, true);
    flagged = noFlag.empty();
    if (flagged) return;
    const std::string notGiven = GiveAway();
    if (!notGiven.empty()) whyNot = noFlag + "; nor can it be given to another user: " + notGiven;
}

// A file that another user owns, readable only, in that user's sticky folder: one who is neither may read it and make
// files beside it, but not write, replace, rename, remove, open up or take it back, as with the flag.
std::string Immutable::GiveAway() {
    const fs::path folder = path.parent_path();
    using enum fs::perms;
    const fs::perms stickyForAll = sticky_bit | all;
    const fs::perms readOnly = owner_read | group_read | others_read;
    for (const auto& [each, permissions] : {std::pair{folder, stickyForAll}, std::pair{path, readOnly}}) {
        struct stat status{};
        if (stat(each.c_str(), &status) != 0) return std::strerror(errno);
        if (chown(each.c_str(), Somebody(), static_cast<gid_t>(-1)) != 0) return std::strerror(errno);
        givenAway.push_back({each, status.st_uid, fs::perms(status.st_mode & 07777)});
        std::error_code error;
        fs::permissions(each, permissions, fs::perm_options::replace, error);
        if (error) return error.message();
    }
    // Root's rights would pass over all of that, the game's database among them, which gives its journal files to the
    // owner of the database.
    if (!bound.emplace(true).Binds()) return "root's rights over modes and owners can't be dropped";
    return "";
}

Immutable::~Immutable() {
    if (flagged) SetImmutable(path, false);
    bound.reset();
    for (const Owned& owned : givenAway) {
        std::error_code ignored;
        if (chown(owned.path.c_str(), owned.owner, static_cast<gid_t>(-1)) == 0) {
            fs::permissions(owned.path, owned.permissions, fs::perm_options::replace, ignored);
        }
    }
}

ReadOnlyFolder::ReadOnlyFolder(const fs::path& folder) {
    before.emplace_back(folder, fs::status(folder).permissions());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        before.emplace_back(entry.path(), entry.status().permissions());
    }
    using enum fs::perms;
    // Folders last, so that their files are reached first.
    for (auto each = before.rbegin(); each != before.rend(); ++each) {
        const bool isFolder = fs::is_directory(each->first);
        fs::permissions(each->first,
                        isFolder ? owner_read | owner_exec | group_read | group_exec : owner_read | group_read,
                        fs::perm_options::replace);
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    for (const auto& [path, permissions] : before) {
        std::error_code ignored;
        fs::permissions(path, permissions, ignored);
    }
}

FullDisk::FullDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit none{0, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
}

FullDisk::~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before);
}

}  // namespace glimmer
