/*
 * Reads, writes, renames and deletes whole files, and keeps in memory the bytes that a save could
 * not get onto the disk. Write and Save both go through WriteWhole, which fills a temporary file
 * and renames it over the target. Save catches the error and leaves the bytes in a shared map,
 * where Read and Exists look before the disk, until RetrySaves or a later successful write clears
 * them. One mutex orders the operations that change files under their final names, and a second
 * guards the map for short moments. When both are needed, the write mutex comes first.
 */
#include "platform/storage/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/log.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

namespace fs = std::filesystem;
using Step = Files::WriteStep;

struct Unwritten {
    std::string bytes;
    Files::Access access = Files::Access::Usual;
};

struct State {
    /// Held for a whole write, so that an older content never lands after a newer one. Taken before `unsavedMutex`.
    std::mutex writeMutex;
    std::function<int(Step)> fault;
    /// Apart, so that readers never wait for the disk.
    std::mutex unsavedMutex;
    // Keyed by the path as spelled, so "a/b" and "a/./b" are two entries. A later failure for the
    // same path replaces the bytes, so only the newest content waits.
    std::map<fs::path, Unwritten> unsaved;
};

State& TheState() {
    static State state;
    return state;
}

// Owns one descriptor number, with -1 for none, and closes it on destruction. A failed open leaves
// its cause in errno, so callers must check IsOpen before another call changes it.
class Descriptor {
public:
    Descriptor(const fs::path& path, int flags, mode_t mode = 0666)
        : number(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    explicit Descriptor(int number) : number(number) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;

    bool IsOpen() const { return number >= 0; }
    bool Sync() const { return IsOpen() && fsync(number) == 0; }
    // The number is given up even when close fails, so the destructor can't close it again after
    // another thread has been handed the same number.
    bool Close() { return IsOpen() && close(std::exchange(number, -1)) == 0; }
    int Release() { return std::exchange(number, -1); }

    bool WriteAll(std::string_view bytes) const {
        // One write may take only part: of 10 bytes it may accept 4, and the loop goes on with the
        // other 6. A signal that interrupts the call (EINTR) just repeats it.
        while (!bytes.empty()) {
            const ssize_t count = write(number, bytes.data(), bytes.size());
            if (count < 0 && errno != EINTR) return false;
            if (count > 0) bytes.remove_prefix(count);
        }
        return true;
    }

    bool ReadAll(std::string& bytes) const {
        std::array<char, 1 << 15> block;
        // Only 0, the end of the file, stops the loop; -1 counts as true and reaches the error
        // check inside.
        while (const ssize_t count = read(number, block.data(), block.size())) {
            if (count < 0 && errno != EINTR) return false;
            if (count > 0) bytes.append(block.data(), count);
        }
        return true;
    }

private:
    int number;
};

FileError Failure(std::string_view action, const fs::path& path, int cause) {
    return FileError(fmt::format("Cannot {} {}: {}", action, path.string(), std::generic_category().message(cause)));
}

std::optional<std::string> Unsaved(const fs::path& path) {
    const std::lock_guard lock(TheState().unsavedMutex);
    const auto found = TheState().unsaved.find(path);
    if (found == TheState().unsaved.end()) return std::nullopt;
    return found->second.bytes;
}

void ForgetUnsaved(const fs::path& path) {
    const std::lock_guard lock(TheState().unsavedMutex);
    TheState().unsaved.erase(path);
}

/// The caller holds the write mutex.
void WriteWhole(const fs::path& path, std::string_view bytes, Files::Access access) {
    const bool ownerOnly = access == Files::Access::OwnerOnly;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Beside the target, because rename can't cross file systems. The name is the same for each
    // write to a path, so two writers at once would spoil it; the write mutex prevents that.
    const fs::path temporary = path.string() + ".tmp";
    const auto run = [&](Step step, auto&& action) {
        // An injected errno value skips the action, so the step fails without having touched the
        // disk.
        const int injected = TheState().fault ? TheState().fault(step) : 0;
        if (injected == 0 && action()) return;
        // Read before unlink, which may overwrite errno.
        const int cause = injected != 0 ? injected : errno;
        unlink(temporary.c_str());
        throw Failure("write", path, cause);
    };

    run(Step::MakeFolder, [&] { return Files::MakeFolders(folder); });
    std::optional<Descriptor> file;
    // A temporary file left by a killed write may be readable by others: it goes first.
    if (ownerOnly) unlink(temporary.c_str());
    run(Step::Open, [&] {
        // The mode counts only when open creates the file. O_EXCL therefore refuses an existing
        // one, which would keep its wider mode; 0666 is still narrowed by the umask.
        return file.emplace(temporary, O_WRONLY | O_CREAT | O_TRUNC | (ownerOnly ? O_EXCL : 0), ownerOnly ? 0600 : 0666)
            .IsOpen();
    });
    run(Step::Write, [&] { return file->WriteAll(bytes); });
    // The bytes must reach the disk before the name does, or a power cut after the rename could
    // leave the new name on an incomplete file.
    run(Step::Sync, [&] { return file->Sync(); });
    run(Step::Close, [&] { return file->Close(); });
    run(Step::Rename, [&] { return rename(temporary.c_str(), path.c_str()) == 0; });
    // Not before the rename, or readers would briefly get the old content from the disk. If the
    // folder sync then fails, WriteOrKeep puts the bytes back into the map.
    ForgetUnsaved(path);
    // Some file systems have no way to sync a folder, and say so with EINVAL.
    run(Step::SyncFolder, [&] { return file.emplace(folder, O_RDONLY | O_DIRECTORY).Sync() || errno == EINVAL; });
}

bool WriteOrKeep(const fs::path& path, std::string_view bytes, Files::Access access) {
    // Asked before the write, which clears the entry when it succeeds. It limits the log to the
    // first failure and the recovery, however many retries lie between.
    const bool failedBefore = Unsaved(path).has_value();
    try {
        WriteWhole(path, bytes, access);
        if (failedBefore) Log::Info("Files | {} is saved now", path.string());
        return true;
    } catch (const FileError& error) {
        if (!failedBefore) Log::Error("Files | {}; will try again", error.what());
        const std::lock_guard lock(TheState().unsavedMutex);
        TheState().unsaved[path] = {std::string(bytes), access};
        return false;
    }
}

}  // namespace

bool Files::Exists(const fs::path& path) {
    std::error_code ignored;
    return Unsaved(path) || fs::exists(path, ignored);
}

bool Files::IsReadableFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored) && Descriptor(path, O_RDONLY).IsOpen();
}

std::optional<std::string> Files::TryRead(const fs::path& path) {
    try {
        return Read(path);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::string Files::Read(const fs::path& path) {
    // Waiting bytes are newer than what the disk holds.
    if (auto waiting = Unsaved(path)) return std::move(*waiting);
    const Descriptor file(path, O_RDONLY);
    std::string bytes;
    if (!file.IsOpen() || !file.ReadAll(bytes)) throw Failure("read", path, errno);
    return bytes;
}

void Files::Write(const fs::path& path, std::string_view bytes, Access access) {
    const std::lock_guard lock(TheState().writeMutex);
    WriteWhole(path, bytes, access);
}

bool Files::Save(const fs::path& path, std::string_view bytes, Access access) {
    const std::lock_guard lock(TheState().writeMutex);
    return WriteOrKeep(path, bytes, access);
}

bool Files::RetrySaves() {
    const auto waiting = [] {
        const std::lock_guard lock(TheState().unsavedMutex);
        return TheState().unsaved;
    };
    // A look without the write mutex, so that a call with nothing to do never waits for a write in
    // progress.
    if (waiting().empty()) return true;

    const std::lock_guard lock(TheState().writeMutex);
    bool allSaved = true;
    // Copied again under the write mutex: a Save may have finished since the first look, and the
    // older bytes must not land over its newer ones. The loop needs a copy anyway, as WriteOrKeep
    // changes the map.
    for (const auto& [path, unwritten] : waiting()) allSaved &= WriteOrKeep(path, unwritten.bytes, unwritten.access);
    return allSaved;
}

void Files::KeepToOwner(const fs::path& path) {
    struct stat status{};
    // For example 0644 has 044 in common with 077, so it becomes 0600; a file already at 0600 is
    // left alone.
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 077) != 0) {
        chmod(path.c_str(), status.st_mode & 0700);
    }
}

bool Files::TakesNewFiles(const fs::path& folder) {
    const fs::path probe = folder / fmt::format(".write-check-{}", getpid());
    const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) return false;
    const bool written = write(file, "x", 1) == 1;
    close(file);
    unlink(probe.c_str());
    return written;
}

bool Files::MakeFolders(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) return true;
    // Parents come first, up to the nearest folder that exists. The root is its own parent, which
    // would otherwise recurse forever.
    if (folder.has_parent_path() && folder.parent_path() != folder && !MakeFolders(folder.parent_path())) return false;
    if (mkdir(folder.c_str(), 0700) == 0) return true;
    // Another thread may have made it meanwhile.
    return errno == EEXIST && fs::is_directory(folder, error);
}

bool Files::Delete(const fs::path& path) {
    const std::lock_guard lock(TheState().writeMutex);
    // Forgotten first, so that RetrySaves can't bring the file back and Exists below answers for
    // the disk alone.
    ForgetUnsaved(path);
    return unlink(path.c_str()) == 0 || !Exists(path);
}

fs::path Files::SetAside(const fs::path& path) {
    const std::lock_guard lock(TheState().writeMutex);
    fs::path aside = path.string() + ".damaged";
    // For "a.db" the names tried are "a.db.damaged", "a.db.2.damaged", "a.db.3.damaged" and so on,
    // since rename would silently replace an existing file.
    for (int number = 2; Exists(aside); ++number) aside = fmt::format("{}.{}.damaged", path.string(), number);
    if (rename(path.c_str(), aside.c_str()) != 0) throw Failure("set aside", path, errno);
    return aside;
}

bool Files::IsSafeRelativePath(std::string_view name) {
    // A zero byte would cut the name short once it is passed on as a C string, so the path opened
    // would differ from the one checked.
    if (name.empty() || name.starts_with('/') || name.find('\0') != name.npos || Contains(name, "\\")) return false;
    // Only a whole part counts: "a/../b" is refused, while "a..b" passes.
    return std::ranges::count(Split(name, '/'), "..") == 0;
}

MemoryFile::MemoryFile(std::string_view name, std::string_view bytes) {
    Descriptor made(memfd_create(std::string(name).c_str(), MFD_CLOEXEC));
    if (!made.IsOpen() || !made.WriteAll(bytes)) throw Failure("keep in memory", name, errno);
    // Released last, so that a throw above still closes the descriptor through `made`.
    descriptor = made.Release();
}

MemoryFile::~MemoryFile() {
    close(descriptor);
}

fs::path MemoryFile::Path() const {
    // Opening this path starts at the first byte, although the descriptor itself stands at the end
    // after writing.
    return fmt::format("/proc/self/fd/{}", descriptor);
}

void Files::InjectFaults(std::function<int(WriteStep)> fault) {
    // WriteWhole calls the function under this mutex, so it never changes in the middle of a
    // write. An empty function ends the faults.
    const std::lock_guard lock(TheState().writeMutex);
    TheState().fault = std::move(fault);
}

}  // namespace glimmer::inline platform
