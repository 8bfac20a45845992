#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer::inline platform {

class Paths {
public:
    /// What we ship, found from the executable: committed files, and those that our tools make at build time.
    static std::filesystem::path Assets();
    static std::filesystem::path Built();
    /// For tests: another folder in place of the shipped assets.
    static void SetAssets(std::filesystem::path folder);
    /// Throws FileError, naming the folder, when the assets are not there.
    static void RequireAssets();

    /// The player's folders: under the XDG folders, or all under one given folder. Each is made on first use.
    static std::filesystem::path UserData();
    static std::filesystem::path Cache();
    static std::filesystem::path Logs();
    static void SetUserFolder(const std::filesystem::path& folder);
};

/// Files shipped with the game. "gameEconomy" is assets/data/gameEconomy.json (or .txt); a name may also be a path
/// under the assets or the built folder, such as "levels/12.txt". No name leads outside those.
class Resources {
public:
    static std::optional<std::filesystem::path> Find(std::string_view name);
    static std::optional<std::string> TryLoadText(std::string_view name);
    static std::string LoadText(std::string_view name);  ///< throws FileError
};

}  // namespace glimmer::inline platform
