/*
 * Verifies, calibrates or surveys many levels at once. Each command gives PlayAll two functions:
 * one plays a level in a worker and returns whole numbers, and the other takes those numbers and
 * adds them to a total, the book or a table. Between the two the numbers travel as text, so their
 * order is a contract that both must keep. A level that fails is printed and counted but never
 * collected, and it makes the whole command return false.
 */
#include "tools/levels/play/commands.h"

#include <unistd.h>

#include "platform/runtime/log.h"
#include "platform/text/strings.h"
#include "tools/levels/design/plan.h"
#include "tools/levels/play/calibrator.h"
#include "tools/levels/play/workers.h"

namespace glimmer::levels {
namespace {

namespace fs = std::filesystem;
using Numbers = std::vector<int>;

// The seeds that Calibrate tries start at the level's own number and stay below 11,000, so a
// survey from a million up never replays them.
constexpr int LevelsBetweenSaves = 200, FirstSurveySeed = 1'000'000;
// Good answers are numbers parted by spaces, or nothing, so none can begin with this.
constexpr char FailureMark = '!';

/// Does `play` for each level in a worker, and hands what it returns to `collect`.
bool PlayAll(const Run& run, const std::function<Numbers(int, Playtester&)>& play,
             const std::function<void(int, const Numbers&)>& collect) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("glimmerdrop-levels-{}", getpid());
    const auto start = std::chrono::steady_clock::now();
    // Filled by a worker at its first level and kept for its later ones. Its folder is named after
    // that first level, which keeps the workers' folders apart, as no level is listed twice.
    std::optional<Playtester> tester;
    const auto work = [&](int level) -> std::string {
        Log::EchoToConsole(false);
        if (!tester) tester.emplace(folder / std::to_string(level));
        try {
            return Join(play(level, *tester), " ");
        } catch (const std::exception& error) {
            return FailureMark + Replace(error.what(), "\n", " ");
        }
    };

    int failures = 0;
    RunInWorkers(run.levels, run.workers, work, [&](int level, const std::optional<std::string>& answer) {
        if (!answer || answer->starts_with(FailureMark)) {
            ++failures;
            return fmt::print("level {}: {}\n", level, answer ? answer->substr(1) : "the game crashed or hung");
        }
        // An empty answer is a success with no numbers: a survey without a win, or a calibration
        // with nothing to change. Only a missing or marked one is a failure.
        Numbers numbers;
        for (const std::string& word : Split(*answer, ' ', EmptyPieces::Skip)) numbers.push_back(Parse<int>(word));
        collect(level, numbers);
    });
    fs::remove_all(folder);
    const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
    fmt::print("{} levels, {} failed, in {:.0f} s on {} workers\n", run.levels.size(), failures, time.count(),
               run.workers);
    return failures == 0;
}

// The order of the tests matters: a hard level among the first twenty counts with the beginners'
// band, not with the hard ones.
std::string BandOf(int level, LevelType type) {
    if (level > MapLevels) return "Reward map";
    if (level <= LastBeginnerLevel) return fmt::format("1 to {}", LastBeginnerLevel);
    if (type != LevelType::Normal) return ToText(type);
    return level <= HandMadeLevels ? "Normal, by hand" : "Normal, generated";
}

}  // namespace

// Each level sends back one number, its length of play rounded to whole seconds, so the total is
// approximate. Levels that fail add nothing to it.
bool VerifyLevels(const LevelBook& book, const Run& run) {
    double seconds = 0;
    const bool passed = PlayAll(
        run, [&](int level, Playtester& tester) { return Numbers{RoundToInt(Verify(book, level, tester).seconds)}; },
        [&](int, const Numbers& played) { seconds += played[0]; });
    fmt::print("{:.1f} hours of play\n", seconds / 3600);
    return passed;
}

bool CalibrateLevels(LevelBook& book, const Run& run, bool onlyFailing) {
    // Made once, before any level is played, because its constructor designs every level to learn
    // which fields are taken.
    const Calibrator calibrator(book);
    const auto calibrate = [&](int level, Playtester& tester) -> Numbers {
        std::optional<Calibration> found;
        // A level whose game still wins keeps its field, moves and game, and takes its stars from that game again.
        if (onlyFailing && calibrator.IsNew(level, book.Design(level))) found = Rerecord(book, level, tester);
        // Only Rerecord can have filled this so far. Unchanged stars mean nothing to write, and
        // new ones are sent back with the old moves and seed. Without onlyFailing, or when the
        // field is a repeat or the game no longer wins, the level is calibrated in full.
        if (found && found->stars == book.CalibrationOf(level).stars) return {};
        if (!found) found = calibrator.Calibrate(level, tester);
        const auto [variant, moves, stars, seed] = *found;
        return {variant, moves, stars[0], stars[1], stars[2], seed};
    };
    int calibrated = 0;
    const bool passed = PlayAll(run, calibrate, [&](int level, const Numbers& row) {
        if (row.empty()) return;
        book.SetCalibration(level, {row[0], row[1], {row[2], row[3], row[4]}, row[5]});
        // Only changed levels are counted, so a run that is cut short loses fewer than 200 of
        // them.
        if (++calibrated % LevelsBetweenSaves == 0) book.SaveCalibrations();
    });
    book.SaveCalibrations();
    fmt::print("{} calibrated\n", calibrated);
    return passed;
}

bool SurveyLevels(const LevelBook& book, const Run& run, int tries) {
    // Each win as three numbers: its stars, the moves it had to spare and what it had paid when it was won.
    const auto wins = [&](int level, Playtester& tester) {
        const int limit = book.CalibrationOf(level).moves;
        Numbers found;
        for (int attempt = 0; attempt < tries; ++attempt) {
            // Each level has its own block of seeds: with 5 tries, level 3 uses 1,000,015 to
            // 1,000,019 and level 4 goes on from 1,000,020.
            const int seed = FirstSurveySeed + level * tries + attempt;
            const Outcome outcome = tester.Play(book.Text(level), seed, Playtester::Until::StarsCounted);
            if (outcome.isWon)
                found.insert(found.end(), {outcome.stars, limit - outcome.movesNeeded, outcome.scoreAtWin});
        }
        return found;
    };
    struct Tally {
        int levels = 0;
        Numbers stars;
    };
    std::map<std::string, Tally> bands;
    std::vector<std::string> starless;
    const bool passed = PlayAll(run, wins, [&](int level, const Numbers& found) {
        // The band is entered even when the level won nothing, so that its lost tries still lower
        // the share won.
        Tally& tally = bands[BandOf(level, book.Design(level).type)];
        ++tally.levels;
        // Adding 2 to the index, not taking it from the size, keeps the test right for an empty
        // list, whose unsigned size would wrap round.
        for (size_t win = 0; win + 2 < found.size(); win += 3) {
            tally.stars.push_back(found[win]);
            if (found[win] > 0) continue;
            starless.push_back(
                fmt::format("level {} with {} moves to spare, paying {} at the win against a first star of {}", level,
                            found[win + 1], found[win + 2], book.CalibrationOf(level).stars[0]));
        }
    });

    fmt::print("| Band | Levels | Tries | Won | Wins with 0, 1, 2 and 3 stars |\n|---|---|---|---|---|\n");
    for (const auto& [band, tally] : bands) {
        // One counter more than there are stars, as a win may have none.
        Numbers byStars(Stars().size() + 1);
        for (const int stars : tally.stars) ++byStars[stars];
        // The list holds one entry for each win: 9 of them over 4 levels with 5 tries each make
        // 45%.
        const double won = 100.0 * static_cast<double>(tally.stars.size()) / (tally.levels * tries);
        fmt::print("| {} | {} | {} | {:.0f}% | {} |\n", band, tally.levels, tally.levels * tries, won,
                   Join(byStars, ", "));
    }
    for (const std::string& win : starless) fmt::print("A win without a star: {}\n", win);
    // Tells only whether every level could be played. A poor win rate or a win without a star
    // doesn't fail the survey.
    return passed;
}

}  // namespace glimmer::levels
