#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer::driver {

/// The words of a command, taken from left to right. A word may be a JSON string. All throw `std::invalid_argument`.
class Arguments {
public:
    explicit Arguments(std::string_view line);

    bool AtEnd() const { return next == words.size(); }
    /// `what` names the word in the error.
    std::string Text(std::string_view what);
    double Number(std::string_view what);
    int Integer(std::string_view what);
    /// The index of the word among `choices`.
    size_t Choice(const std::vector<std::string_view>& choices);
    /// Call before acting, so that a mistyped command does nothing.
    void End() const;

private:
    std::vector<std::string> words;
    size_t next = 0;
};

}  // namespace glimmer::driver
