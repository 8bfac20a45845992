/*
 * Splits a recipe file into blocks, each a heading with its indented lines, and gives typed access
 * to their words and options. ReadScript keeps everything as text; numbers are parsed and options
 * checked only when a caller asks, and Fail then adds the place stored in the line. Problems are
 * thrown as std::runtime_error.
 */
#include "tools/sounds/script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

namespace glimmer::sounds {
namespace {

double ParseNumber(std::string_view text, const Line& line) {
    double value = 0;
    // from_chars stops at the first character that does not fit, so the end must match too: 12x is
    // refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        line.Fail(fmt::format("\"{}\" is not a number", text));
    return value;
}

}  // namespace

const std::string& Line::Word(size_t index) const {
    if (index >= words.size()) Fail("the line is too short");
    return words[index];
}

double Line::NumberAt(size_t index) const {
    return ParseNumber(Word(index), *this);
}

double Line::Number(std::string_view key, double fallback) const {
    const auto found = options.find(key);
    return found == options.end() ? fallback : ParseNumber(found->second, *this);
}

std::string Line::Text(std::string_view key, std::string_view fallback) const {
    const auto found = options.find(key);
    return found == options.end() ? std::string(fallback) : found->second;
}

void Line::Allow(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : options) {
        if (std::ranges::find(keys, key) == keys.end()) Fail(fmt::format("unknown option \"{}\"", key));
    }
}

void Line::Fail(std::string_view problem) const {
    throw std::runtime_error(fmt::format("{}: {}", place, problem));
}

std::vector<Block> ReadScript(const std::filesystem::path& file) {
    std::ifstream input(file);
    if (!input) throw std::runtime_error(fmt::format("cannot read {}", file.string()));

    std::vector<Block> blocks;
    std::string text;
    // Blank and comment lines count too, so that the number matches what an editor shows.
    for (int number = 1; std::getline(input, text); ++number) {
        Line line;
        line.place = fmt::format("{}:{}", file.string(), number);
        std::istringstream tokens(text);
        // A # opens a comment only at the start of a token, so F#m stays a word.
        for (std::string token; tokens >> token && !token.starts_with('#');) {
            const size_t equals = token.find('=');
            if (equals == std::string::npos) {
                line.words.push_back(token);
            } else {
                // Only the first = splits, and a repeated key keeps its last value.
                line.options[token.substr(0, equals)] = token.substr(equals + 1);
            }
        }
        if (line.words.empty() && line.options.empty()) continue;

        // Only a space counts as an indent; a leading tab leaves the line a heading.
        if (!text.starts_with(' ')) {
            blocks.push_back({line, {}});
        } else if (blocks.empty()) {
            line.Fail("an indented line belongs under a heading");
        } else {
            blocks.back().body.push_back(line);
        }
    }
    return blocks;
}

}  // namespace glimmer::sounds
