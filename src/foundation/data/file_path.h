#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

namespace glimmer::inline foundation {

/// A path with forward slashes only.
class FilePath {
public:
    explicit FilePath(std::string text) : path(std::move(text)) { std::ranges::replace(path, '\\', '/'); }

    const std::string& Path() const { return path; }
    const std::string& ToString() const { return path; }
    operator std::string() const { return path; }

    /// An absolute path on the right replaces the left.
    FilePath operator/(const std::string& right) const {
        return right.empty() ? *this : FilePath((std::filesystem::path(path) / right).string());
    }

private:
    std::string path;
};

}  // namespace glimmer::inline foundation
