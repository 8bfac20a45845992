#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer::inline platform {

/// The device's credential store: session tokens and the like, by name, in one encrypted file of the player's folder
/// that only the player's account may read, apart from the preferences. Values are never logged. A damaged file is set
/// aside and the store starts empty, since every credential in it can be had again by signing in; one that may not be
/// read is left as it is, and the run keeps its credentials in memory only. Main thread only.
class Secrets {
public:
    static constexpr std::string_view FileName = "secrets";

    static std::optional<std::string> Get(std::string_view name);
    /// Written at once; a disk that refuses is tried again later, and the value is kept meanwhile.
    static void Set(std::string_view name, std::string_view value);
    static void Remove(std::string_view name);

    static std::filesystem::path File();
};

}  // namespace glimmer::inline platform
