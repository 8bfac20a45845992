/*
 * Turns the text of a level file into a `LevelText` or throws `LevelTextError`. `ParseLevelText`
 * hands the lines that aren't empty to a `Reader`, which tries each as a header line and otherwise
 * takes it as balls. Balls have no keyword, so the balls to throw are told from the field by their
 * position and number. Checks that need the whole file, such as size against cells, wait for
 * `Finish`.
 */
#include "gameplay/level/level_text.h"

#include "platform/text/strings.h"

namespace glimmer::gameplay {
namespace {

constexpr std::size_t MaxTextBytes = 64 * 1024;
constexpr int MaxMoves = 9999;
constexpr int UsualHeaderLines = 5;
constexpr std::size_t MaxFirstBalls = 5;

// Never returns, which is why callers can use a value right after checking it.
[[noreturn]] void Refuse(const std::string& reason) {
    throw LevelTextError(reason);
}

int Number(std::string_view text) {
    const std::optional<int> number = TryParse<int>(text);
    if (!number) Refuse("expected a whole number");
    return *number;
}

// With `Skip`, "3//4" gives 3 and 4. With `Keep`, the empty piece is passed to `Number` too.
std::vector<int> Numbers(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Skip) {
    std::vector<int> numbers;
    for (const std::string& piece : Split(text, separator, empty)) numbers.push_back(Number(piece));
    return numbers;
}

// Numbers after the second are ignored: "9/12/5" gives 9 and 12.
Vec2i NumberPair(std::string_view text) {
    const std::vector<int> numbers = Numbers(text, '/');
    if (numbers.size() < 2) Refuse("expected two numbers");
    return {numbers[0], numbers[1]};
}

// Compares with the count of members, so it suits enums whose values run from 0 without gaps.
// `ModeGame` has 11 members: 10 is taken, 11 is refused.
template <class Enum>
Enum Member(int number, std::string_view what) {
    if (number < 0 || number >= std::ssize(EnumMembers<Enum>())) Refuse(fmt::format("there is no {} {}", what, number));
    return static_cast<Enum>(number);
}

ui::LevelType ReadLevelType(std::string_view text) {
    if (const std::optional<ui::LevelType> named = ParseEnum<ui::LevelType>(text)) return *named;
    if (!TryParse<int>(text)) Refuse("unknown level type");
    return Member<ui::LevelType>(Number(text), "level type");
}

class Reader {
public:
    void ReadLine(std::string_view line) {
        if (!ReadHeaderLine(line)) ReadBalls(line);
        // Five header lines fill positions 0 to 4, so the balls to throw are expected at 5. A
        // `REVISION` line among them moves that to 6, just as it moves the balls themselves.
        if (IsExtraLine(line)) ++firstBallsPosition;
        ++position;
    }

    LevelText Finish() {
        const Vec2i size = info.LevelSize;
        if (size.x < 1 || size.y < 1) Refuse("the field has no size");
        // Checked before the sizes are multiplied below, so that huge numbers can't overflow the
        // product.
        if (size.x > FieldColumns || size.y > MaxFieldRows) {
            Refuse(fmt::format("a field of {}/{} is larger than {}/{}", size.x, size.y, FieldColumns, MaxFieldRows));
        }
        // Only too few cells are refused; surplus ones stay in the list.
        if (std::ssize(info.GameBalls) < size.x * size.y) {
            Refuse(fmt::format("only {} of {} cells are there", info.GameBalls.size(), size.x * size.y));
        }
        if (!hasMoveLimit) Refuse("there is no move limit");
        return {std::move(info), revision};
    }

private:
    bool ReadHeaderLine(std::string_view line) {
        std::string value;
        // Fills `value` only on a match: "MODE 3" leaves "3".
        const auto is = [&](std::string_view keyword) {
            if (!line.starts_with(keyword)) return false;
            value = Trim(Replace(line, TrimEnd(keyword), ""));
            return true;
        };
        if (is("MODE ")) {
            info.GameMode = Member<ModeGame>(Number(value), "mode");
        } else if (is("SIZE ")) {
            info.LevelSize = NumberPair(value);
        } else if (is("LIMIT ")) {
            ReadMoveLimit(value);
        } else if (is("STARS ")) {
            info.LevelStarPoints = Numbers(value, '/');
        } else if (is("LEVEL TYPE ")) {
            info.levelType = ReadLevelType(value);
        } else if (is("REVISION ")) {
            revision = Number(value);
        } else if (is("POWERUPSCOUNT")) {
            // Tested before `POWERUPS`, which this keyword also starts with; the other way round,
            // the counts would end up in `boosters`. Empty pieces are kept because a number's
            // place says which side it belongs to.
            info.boosterCounts = Numbers(value, '/', EmptyPieces::Keep);
        } else if (is("POWERUPS")) {
            info.boosters = Numbers(value, '/', EmptyPieces::Keep);
        } else {
            // The colour limit is recognised but its value isn't kept. Without this match the line
            // would be read as balls and refused.
            return is("COLOR LIMIT ");
        }
        return true;
    }

    void ReadMoveLimit(std::string_view value) {
        // The limit is the second number of the pair: "0/25" gives 25 moves.
        info.MoveLimit = NumberPair(value).y;
        if (info.MoveLimit < -MaxMoves || info.MoveLimit > MaxMoves) Refuse("the move limit is out of range");
        // A limit of 0 is allowed, so the number alone couldn't show that the line was missing.
        hasMoveLimit = true;
    }

    void ReadBalls(std::string_view line) {
        const std::vector<int> values = Numbers(Trim(line), ' ');
        const bool isBehindHeader = position == firstBallsPosition;
        // Right behind the header, "1 2 3" is the balls to throw, while a row of 11 numbers there
        // already belongs to the field.
        auto& balls = isBehindHeader && values.size() <= MaxFirstBalls ? info.FirstBallsToThrow : info.GameBalls;
        for (const int value : values) {
            const auto color = static_cast<BallColor>(value);
            // On later lines `Bomb` becomes `Bomb3`; on the line right behind the header it stays
            // as it is.
            balls.push_back(color == BallColor::Bomb && !isBehindHeader ? BallColor::Bomb3 : color);
        }
    }

    LevelInfo info;
    int revision = 1;
    int position = 0, firstBallsPosition = UsualHeaderLines;
    bool hasMoveLimit = false;
};

}  // namespace

LevelText ParseLevelText(std::string_view text) {
    if (IsBlank(text)) Refuse("the text is empty");
    if (text.size() > MaxTextBytes) Refuse(fmt::format("the text is longer than {} bytes", MaxTextBytes));

    Reader reader;
    int lineNumber = 0;
    // A byte order mark would keep the first line from matching its keyword.
    for (const std::string& line : SplitLines(WithoutByteOrderMark(text))) {
        // Empty lines count here, so that an error names the line as an editor shows it, but they
        // don't move the reader's position.
        ++lineNumber;
        try {
            if (!line.empty()) reader.ReadLine(line);
        } catch (const LevelTextError& error) {
            Refuse(fmt::format("line {}: {}", lineNumber, error.what()));
        }
    }
    return reader.Finish();
}

bool IsExtraLine(std::string_view line) {
    // `POWERUPS` covers `POWERUPSCOUNT` too, so a file with both moves the balls down by two.
    return line.starts_with("LEVEL TYPE") || line.starts_with("REVISION") || line.starts_with("POWERUPS");
}

}  // namespace glimmer::gameplay
