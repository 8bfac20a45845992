/*
 * Counts colours by cell, undoing a cell's earlier entry before each new one, so that `counts` and
 * `colors` stay in step with `countedAs`.
 */
#include "gameplay/grid/color_census.h"

namespace glimmer::gameplay {

void ColorCensus::Enter(Cell cell, BallColor reducedColor) {
    Leave(cell);
    if (reducedColor == BallColor::undefined) return;
    countedAs[cell] = reducedColor;
    if (++counts[reducedColor] == 1) colors.push_back(reducedColor);
}

void ColorCensus::Leave(Cell cell) {
    const auto entry = countedAs.extract(cell);
    // A colour that falls to 0 leaves the list and, should it return, goes to the end of it.
    if (entry && --counts[entry.mapped()] == 0) std::erase(colors, entry.mapped());
}

int ColorCensus::Count(BallColor color) const {
    const auto found = counts.find(color);
    return found == counts.end() ? 0 : found->second;
}

std::string ColorCensus::Describe() const {
    std::string text = "BallColors Debug : \n";
    for (const BallColor color : colors) text += fmt::format("{} : {}\n", color, Count(color));
    return text;
}

}  // namespace glimmer::gameplay
