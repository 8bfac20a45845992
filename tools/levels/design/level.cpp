/*
 * Checks a designed level against the rules for its mode, writes it as the game's text, and
 * reduces its field to a string for comparing. All three walk the field in reading order. Flaw
 * asks FlawAt about each ball first and then judges the field as a whole, and an empty answer
 * means that no rule is broken. Text doesn't check anything, so a level should pass Flaw before it
 * is written.
 */
#include "tools/levels/design/level.h"

#include <fmt/format.h>

#include "platform/text/strings.h"

namespace glimmer::levels {
namespace {

using namespace gameplay;

// Five steps from the hub reach rows 1 to 11 and, in the hub's own row, both walls.
constexpr int ChicksToSave = 6, RoundFieldRings = 5;

/// The goal pieces of a mode that has them.
std::optional<BallFamily> GoalOf(ModeGame mode) {
    switch (mode) {
        case ModeGame::Rounded:
        case ModeGame::Egg: return BallFamily{BallColor::centerball, BallColor::centerball};
        case ModeGame::Cage: return BallFamily{BallColor::Cage, BallColor::Cage};
        case ModeGame::Chameleon: return BallFamily{BallColor::Chameleon, BallColor::Chameleon};
        case ModeGame::Animals:
        case ModeGame::Ghost: return AnimalBalls;
        case ModeGame::GiantBall: return GiantBalls;
        case ModeGame::SpiderWeb: return FixedBalls;
        case ModeGame::Key: return KeyBalls;
        default: return std::nullopt;
    }
}

// Must cover whatever GoalOf can return. A goal kind left out here would not be counted, and Flaw
// would report that there is no goal piece.
bool IsGoalPiece(BallColor kind) {
    return kind == BallColor::centerball || kind == BallColor::Cage || kind == BallColor::Chameleon ||
           AnimalBalls.Contains(kind) || GiantBalls.Contains(kind) || FixedBalls.Contains(kind) ||
           KeyBalls.Contains(kind);
}

const char* FlawAt(const Level& level, Spot spot) {
    const BallColor kind = level.field.At(spot);
    const std::optional<BallFamily> goal = GoalOf(level.mode);
    if (IsGoalPiece(kind) && !(goal && goal->Contains(kind))) return "a goal piece of another mode";
    if (IsRoundMode(level.mode)) {
        // Works both ways: the hub may hold nothing but a goal piece, and no other spot may hold
        // one. An empty hub is not visited here, but then Flaw finds every ball loose.
        if (IsGoalPiece(kind) != (spot == Hub)) return "the goal piece must be the centre";
        if (Steps(spot, Hub) > RoundFieldRings) return "a ball outside the round field";
        // Balls that touch the hub are held by it directly and never fall, which is the only way a
        // stubborn one goes.
        if (Steps(spot, Hub) == 1 && IsStubborn(kind)) return "a ball that can never leave the centre";
    } else if (spot.row == 0 && (IsStubborn(kind) || IsGoalPiece(kind))) {
        return "a ball that can't fall from the top row";
    }
    const auto isSnail = [&](Spot at) { return GiantBalls.Contains(level.field.At(at)); };
    if (isSnail(spot) && std::ranges::any_of(spot.Around(), isSnail)) return "two snails side by side";
    return nullptr;
}

}  // namespace

std::string Level::Text(int moves, const Stars& stars) const {
    const std::vector<Spot> spots = field.Spots();
    // Counts the plain colours found in the field itself. One that occurs only in `firstBalls` or
    // within special balls adds nothing.
    const auto colors = std::ranges::count_if(PlainColors, [&](BallColor color) {
        return std::ranges::any_of(spots, [&](Spot spot) { return field.At(spot) == color; });
    });
    std::string text =
        fmt::format("MODE {}\nSIZE {}/{}\nLIMIT 0/{}\nCOLOR LIMIT {}\nSTARS {}\n", static_cast<int>(mode),
                    Field::Columns, field.Rows(), moves, colors, Join(stars, "/"));
    if (type != LevelType::Normal) text += fmt::format("LEVEL TYPE {}\n", ToText(type));
    if (std::ranges::max(sideBoosters) > 0) {
        // Boosters of 0, 12, 0, 0 are written as 0/1/0/0 and then 0/12/0/0.
        auto isOn = sideBoosters;
        for (int& count : isOn) count = count > 0;
        text += fmt::format("POWERUPS {}\nPOWERUPSCOUNT {}\n", Join(isOn, "/"), Join(sideBoosters, "/"));
    }

    const auto addLine = [&](const auto& balls) {
        for (const BallColor ball : balls) text.append(std::to_string(static_cast<int>(ball))).push_back(' ');
        text.back() = '\n';
    };
    if (!firstBalls.empty()) addLine(firstBalls);
    for (int row = 0; row < field.Rows(); ++row) {
        std::array<BallColor, Field::Columns> balls;
        for (int column = 0; column < Field::Columns; ++column) {
            // Undoes Spot::Column. Column 0 is -10 in an even row and -9 in an odd one. The last
            // column of an odd row comes to 11, beyond the wall, so At fills it with the empty
            // value and all lines are equally long.
            balls[column] = field.At({2 * column + row % 2 - Spot::Edge, row});
        }
        addLine(balls);
    }
    return text;
}

// Numbers the plain colours in the order they are met, so green, red, green and blue, yellow, blue
// both give 0, 1, 0. Other kinds keep their value, and the mode, first balls and boosters leave no
// trace.
std::string Level::Fingerprint() const {
    std::string print, colorsMet;
    for (const Spot spot : field.Spots()) {
        auto kind = static_cast<char>(field.At(spot));
        if (PlainBalls.Contains(field.At(spot))) {
            if (colorsMet.find(kind) == colorsMet.npos) colorsMet += kind;
            kind = static_cast<char>(colorsMet.find(kind));
        }
        print += {static_cast<char>(spot.across), static_cast<char>(spot.row), kind};
    }
    return print;
}

std::string Level::Flaw() const {
    const auto at = [](Spot spot, std::string_view flaw) {
        return fmt::format("row {}, column {}: {}", spot.row, spot.Column(), flaw);
    };
    int goals = 0, topRow = 0;
    for (const Spot spot : field.Spots()) {
        if (const char* flaw = FlawAt(*this, spot)) return at(spot, flaw);
        goals += IsGoalPiece(field.At(spot));
        topRow += spot.row == 0;
    }
    // Loose is in reading order too, so the highest loose ball is the one named.
    if (const auto loose = field.Loose(IsRoundMode(mode)); !loose.empty()) return at(loose[0], "it hangs from nothing");
    if (field.Rows() == 0) return "the field is empty";
    if (GoalOf(mode) && goals == 0) return "there is no goal piece";
    if (mode == ModeGame::Egg && (goals > 1 || field.At(Hub) == BallColor::centerball)) {
        return "there must be one mushroom, away from the centre";
    }
    if (mode == ModeGame::Vertical && topRow < ChicksToSave) return "the top row is too short for the goal";
    return {};
}

}  // namespace glimmer::levels
