#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer::sounds {

/// One line of a recipe file: plain words, and options written as key=value.
struct Line {
    std::string place;  ///< "file:line", for errors.
    std::vector<std::string> words;
    std::map<std::string, std::string, std::less<>> options;

    const std::string& Word(size_t index) const;
    double NumberAt(size_t index) const;
    double Number(std::string_view key, double fallback) const;
    std::string Text(std::string_view key, std::string_view fallback = {}) const;

    /// Fails on any other option, so that a misspelt one is never ignored.
    void Allow(std::initializer_list<std::string_view> keys) const;
    [[noreturn]] void Fail(std::string_view problem) const;
};

/// A line at the margin, "KIND NAME ...", with the indented lines below it.
struct Block {
    Line head;
    std::vector<Line> body;

    const std::string& Kind() const { return head.Word(0); }
    const std::string& Name() const { return head.Word(1); }
};

std::vector<Block> ReadScript(const std::filesystem::path& file);

}  // namespace glimmer::sounds
