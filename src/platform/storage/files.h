#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace glimmer::inline platform {

/// The message names the file and the cause.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whole files, as bytes in a std::string. Safe on any thread.
class Files {
public:
    static bool Exists(const std::filesystem::path& path);
    /// Whether it is a file, not a folder, that this process may open for reading.
    static bool IsReadableFile(const std::filesystem::path& path);
    static std::optional<std::string> TryRead(const std::filesystem::path& path);
    static std::string Read(const std::filesystem::path& path);  ///< throws FileError

    /// Who may read a file that is written. An owner-only file is never readable by others, not even for a moment.
    enum class Access { Usual, OwnerOnly };

    /// Makes missing folders, writes a temporary file, syncs and renames it: whatever happens, the file holds its old
    /// content or the new, whole. Throws FileError.
    static void Write(const std::filesystem::path& path, std::string_view bytes, Access access = Access::Usual);
    /// Write for the player's data, where play must go on: a failure is logged, and the bytes are kept (the calls above
    /// see them) until RetrySaves gets them onto the disk. Returns whether they are there yet.
    static bool Save(const std::filesystem::path& path, std::string_view bytes, Access access = Access::Usual);
    /// The frame loop calls this now and then, and at quit. Returns whether nothing is left waiting.
    static bool RetrySaves();

    /// Takes away what others may do with a file that is there, such as one that an older version left readable by all.
    static void KeepToOwner(const std::filesystem::path& path);
    /// Whether a new file in the folder takes a byte, as a save there would need: false on a full or read-only disk, or
    /// where the folder is no folder.
    static bool TakesNewFiles(const std::filesystem::path& folder);
    /// Makes the missing folders of a path, each readable by its owner only. Returns whether the path is a folder now.
    static bool MakeFolders(const std::filesystem::path& folder);

    /// Returns whether the file is gone, also when it never was there.
    static bool Delete(const std::filesystem::path& path);
    /// Renames a damaged file to a free name ending in ".damaged", so it is never lost. Throws FileError.
    static std::filesystem::path SetAside(const std::filesystem::path& path);

    /// Whether a name from outside stays below the folder it is joined to.
    static bool IsSafeRelativePath(std::string_view name);

    enum class WriteStep { MakeFolder, Open, Write, Sync, Close, Rename, SyncFolder };
    /// For tests: asked before each step of a write, and fails the step by returning an errno value other than 0.
    static void InjectFaults(std::function<int(WriteStep)> fault);
};

/// A file in memory alone, readable by its path while this lives: for what the disk refuses and a reader wants by name.
class MemoryFile {
public:
    /// Throws FileError.
    MemoryFile(std::string_view name, std::string_view bytes);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;

    /// Good for this process only.
    std::filesystem::path Path() const;

private:
    int descriptor;
};

}  // namespace glimmer::inline platform
