/*
 * Works out where the shipped files and the player's folders lie, and finds shipped files by name.
 * Shipped folders are derived from the executable's place, the player's from the environment or
 * the home folder, unless an override set earlier replaces them. Overrides are read at each call,
 * so a change affects later lookups but not paths already handed out. Resources builds on these
 * folders and reads through Files.
 */
#include "platform/storage/paths.h"

#include <cstdlib>

#include <fmt/format.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/storage/files.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* GameFolder = "glimmerdrop";

// An empty path means that no override is set.
struct Overrides {
    fs::path assets;
    fs::path userFolder;
};

Overrides& TheOverrides() {
    static Overrides overrides;
    return overrides;
}

const fs::path& ShareFolder() {
    // An executable at /opt/g/bin/game gives /opt/g/share/glimmerdrop. Worked out once, on first
    // use.
    static const fs::path folder =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / GameFolder;
    return folder;
}

std::optional<fs::path> FolderInEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // An unset, empty or relative value counts as not given, so the folder never depends on the
    // working directory.
    if (!value || *value != '/') return std::nullopt;
    return value;
}

fs::path Home() {
    if (const auto home = FolderInEnvironment("HOME")) return *home;
    if (const passwd* user = getpwuid(getuid())) return user->pw_dir;
    throw FileError("There is no home folder for the player's files: set HOME or give --user-dir");
}

// With /tmp/p given, Cache is /tmp/p/cache and UserData, which passes null for `underGiven`, is
// /tmp/p itself. Otherwise Cache is glimmerdrop below XDG_CACHE_HOME, or below .cache in the home
// folder.
fs::path UserFolder(const char* underGiven, const char* variable, const char* underHome) {
    fs::path folder = TheOverrides().userFolder;
    if (folder.empty()) {
        const auto base = FolderInEnvironment(variable);
        folder = (base ? *base : Home() / underHome) / GameFolder;
    } else if (underGiven) {
        folder /= underGiven;
    }
    // On a read-only disk, whoever writes there reports it.
    Files::MakeFolders(folder);
    return folder;
}

}  // namespace

fs::path Paths::Assets() {
    return TheOverrides().assets.empty() ? ShareFolder() / "assets" : TheOverrides().assets;
}

fs::path Paths::Built() {
    return ShareFolder() / "built";
}

void Paths::SetAssets(fs::path folder) {
    TheOverrides().assets = std::move(folder);
}

void Paths::RequireAssets() {
    std::error_code ignored;
    if (!fs::is_directory(Assets() / "data", ignored)) {
        throw FileError(fmt::format("The game's assets are not in {}", Assets().string()));
    }
}

fs::path Paths::UserData() {
    return UserFolder(nullptr, "XDG_DATA_HOME", ".local/share");
}

fs::path Paths::Cache() {
    return UserFolder("cache", "XDG_CACHE_HOME", ".cache");
}

fs::path Paths::Logs() {
    return UserFolder("logs", "XDG_STATE_HOME", ".local/state");
}

void Paths::SetUserFolder(const fs::path& folder) {
    // Made absolute now, so that a later change of working directory can't move it. An empty path
    // stays empty and takes the override away.
    TheOverrides().userFolder = folder.empty() ? folder : fs::absolute(folder);
}

std::optional<fs::path> Resources::Find(std::string_view name) {
    if (!Files::IsSafeRelativePath(name)) return std::nullopt;
    const std::string data = (Paths::Assets() / "data" / name).string();
    // The first regular file wins, so data comes before the other places. "levels/12.txt" is tried
    // as data/levels/12.txt.json and data/levels/12.txt.txt, then as levels/12.txt under the
    // assets and under the built folder.
    const fs::path places[] = {data + ".json", data + ".txt", Paths::Assets() / name, Paths::Built() / name};
    for (const fs::path& place : places) {
        std::error_code ignored;
        if (fs::is_regular_file(place, ignored)) return place;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::TryLoadText(std::string_view name) {
    const auto path = Find(name);
    const auto bytes = path ? Files::TryRead(*path) : std::nullopt;
    if (!bytes) return std::nullopt;
    return std::string(WithoutByteOrderMark(*bytes));
}

std::string Resources::LoadText(std::string_view name) {
    if (auto text = TryLoadText(name)) return std::move(*text);
    throw FileError(fmt::format("Cannot read \"{}\" from the assets in {}", name, Paths::Assets().string()));
}

}  // namespace glimmer::inline platform
