/*
 * Hands out levels by number, either read from a drawn sketch or generated, together with what
 * playing them has found out. The constructor loads the calibration table and the motifs once.
 * Design then needs a variant, which by default comes from the table, and Text joins the level to
 * the moves and stars found for it. Changes to the table stay in memory until SaveCalibrations.
 */
#include "tools/levels/design/level_book.h"

#include <sstream>

#include "platform/storage/files.h"
#include "platform/text/strings.h"
#include "tools/levels/design/generator.h"
#include "tools/levels/design/plan.h"
#include "tools/levels/design/sketch.h"

namespace glimmer::levels {
namespace {

constexpr const char* TableFile = "calibration.txt";
constexpr const char* TableHeading =
    "# Written by `glimmerdrop-levels calibrate`: level, variant, moves, three stars, winning seed.\n";

// Only `std::invalid_argument` gets the file's name put before it. Other exceptions pass
// unchanged.
template <class Reader>
auto ReadFile(const std::filesystem::path& file, Reader read) {
    try {
        return read(Files::Read(file));
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(fmt::format("{}: {}", file.string(), error.what()));
    }
}

std::map<int, Calibration> ReadTable(std::string_view text) {
    std::map<int, Calibration> table;
    for (const std::string& line : SplitLines(text)) {
        if (line.starts_with('#')) continue;
        std::istringstream words(line);
        int number = 0;
        Calibration row;
        auto& [one, two, three] = row.stars;
        words >> number >> row.variant >> row.moves >> one >> two >> three >> row.seed;
        // The line must end right after the seed, so a further word or a trailing space is
        // refused. The stars must rise strictly from at least 1.
        if (!words || !words.eof() || row.moves < 1 || one < 1 || two <= one || three <= two) {
            throw std::invalid_argument(fmt::format("\"{}\" is no calibration", line));
        }
        // If a level is listed twice, the later line wins.
        table[number] = row;
    }
    return table;
}

}  // namespace

// `table` is read by way of `folder`, so `folder` must stay declared before it; the parameter has
// been moved from by then.
LevelBook::LevelBook(std::filesystem::path levelsFolder)
    : folder(std::move(levelsFolder)), families(Patterns()), table(ReadFile(folder / TableFile, ReadTable)) {
    std::ranges::move(ReadFile(folder / "motifs.txt", ReadMotifs), std::back_inserter(families));
}

Level LevelBook::Design(int number, int variant) const {
    if (number < 1 || number > AllLevels) throw std::invalid_argument(fmt::format("there is no level {}", number));
    // A drawn level has one field, so `variant` is ignored. Level 7 is read from 07.txt.
    if (number <= HandMadeLevels) return ReadFile(folder / fmt::format("{:02}.txt", number), ReadSketch);
    Level level = Generate(number, variant, families);
    if (const std::string flaw = level.Flaw(); !flaw.empty())
        throw std::logic_error(fmt::format("level {}: {}", number, flaw));
    return level;
}

std::string LevelBook::Text(int number) const {
    const Calibration calibration = CalibrationOf(number);
    return Design(number).Text(calibration.moves, calibration.stars);
}

// A level not in the table gets the defaults: variant 0, 30 moves and seed 0.
Calibration LevelBook::CalibrationOf(int number) const {
    const auto found = table.find(number);
    return found == table.end() ? Calibration() : found->second;
}

void LevelBook::SaveCalibrations() const {
    std::string text = TableHeading;
    for (const auto& [number, row] : table) {
        // The order must match ReadTable: "12 3 25 500 1000 1500 7" is level 12, variant 3, 25
        // moves, three stars and seed 7.
        text += fmt::format("{} {} {} {} {}\n", number, row.variant, row.moves, Join(row.stars, " "), row.seed);
    }
    Files::Write(folder / TableFile, text);
}

}  // namespace glimmer::levels
