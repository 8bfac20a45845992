/*
 * Parses a drawn level line by line: one with a colon holds a setting, and the others are rows of
 * the field, counted from 0 as they come. ReadRow pairs a row's words with their spots, and
 * ReadSketch looks up what each word means. The helpers throw std::invalid_argument without
 * knowing where they are, and ReadSketch catches it and throws it again with the line's number.
 */
#include "tools/levels/design/sketch.h"

#include <stdexcept>

#include "platform/text/strings.h"

namespace glimmer::levels {
namespace {

template <class T>
T Known(std::optional<T> value, std::string_view word) {
    if (!value) throw std::invalid_argument(fmt::format("\"{}\" means nothing here", word));
    return *value;
}

void ReadSideBooster(Level& level, std::string_view word) {
    const auto color = std::ranges::find(SideBoosterColors, KindNamed(word.substr(0, 1)));
    // An unknown colour leaves the count empty too, so Known throws before end() can be used as an
    // index below.
    const std::optional<int> balls = color == SideBoosterColors.end() ? std::nullopt : TryParse<int>(word.substr(1));
    const int count = Known(balls, word);
    level.sideBoosters[color - SideBoosterColors.begin()] = count;
}

// Called once for each word after the colon, so "first" gathers balls in the order written, while
// a second mode, type or fewest moves replaces the one before.
void ReadSetting(Level& level, std::string_view name, const std::string& word) {
    if (name == "mode") {
        level.mode = Known(ParseEnum<ModeGame>(word), word);
    } else if (name == "type") {
        level.type = Known(ParseEnum<LevelType>(word), word);
    } else if (name == "first") {
        level.firstBalls.push_back(Known(KindNamed(word), word));
    } else if (name == "side") {
        ReadSideBooster(level, word);
    } else if (name == "fewest moves") {
        level.fewestMoves = Known(TryParse<int>(word), word);
    } else {
        throw std::invalid_argument(fmt::format("there is no setting \"{}\"", name));
    }
}

}  // namespace

std::vector<std::pair<Spot, std::string>> ReadRow(std::string_view line, int row) {
    std::vector<std::pair<Spot, std::string>> cells;
    for (std::string& word : Split(line, ' ', EmptyPieces::Skip)) {
        // The number of cells so far is this word's column. Spots lie two apart, and odd rows
        // start one further on: their third cell is at 2 * 2 + 1 - Spot::Edge.
        cells.emplace_back(Spot{2 * static_cast<int>(cells.size()) + row % 2 - Spot::Edge, row}, std::move(word));
    }
    const int wanted = Field::Columns - row % 2;
    if (std::ssize(cells) != wanted) {
        throw std::invalid_argument(fmt::format("this row needs {} cells, not {}", wanted, cells.size()));
    }
    return cells;
}

Level ReadSketch(std::string_view text) {
    Level level;
    int lineNumber = 0, row = 0;
    for (const std::string& line : SplitLines(text)) {
        ++lineNumber;
        if (IsBlank(line) || line.starts_with('#')) continue;
        try {
            if (const std::size_t colon = line.find(':'); colon != line.npos) {
                for (const std::string& word : Split(line.substr(colon + 1), ' ', EmptyPieces::Skip)) {
                    ReadSetting(level, line.substr(0, colon), word);
                }
            } else {
                // Only drawn rows advance the count, so settings, blank lines and comments may
                // stand between them.
                for (const auto& [spot, word] : ReadRow(line, row++))
                    level.field.Set(spot, Known(KindNamed(word), word));
            }
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(fmt::format("line {}: {}", lineNumber, error.what()));
        }
    }
    // Checked last and outside the try, since a flaw belongs to the whole level and not to one
    // line.
    if (const std::string flaw = level.Flaw(); !flaw.empty()) throw std::invalid_argument(flaw);
    return level;
}

}  // namespace glimmer::levels
