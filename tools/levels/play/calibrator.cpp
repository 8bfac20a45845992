#include "tools/levels/play/calibrator.h"

#include <cmath>

#include "tools/levels/design/plan.h"

namespace glimmer::levels {
namespace {

struct Tuning {
    static constexpr int HandMadeTrials = 40, GeneratedTrials = 4, MostVariants = 40;
    /// A generated field that passes its trials is played this many times in all, so that its own limit is about right,
    /// and not only its band's.
    static constexpr int GeneratedGames = 10;
    /// A trial has this many moves, and one that is lost counts as needing half as many again.
    static constexpr int AmpleMoves = 60, LostTrialMoves = 90;
    /// A level is neither over before it has begun, nor a chore.
    static constexpr int FewestMoves = 10, MostMoves = 45;
    /// The standard deviation of the logarithm of the moves that one level needs, over many levels, and how many trials
    /// of a level's own it outweighs.
    static constexpr double UsualSpread = 0.3, UsualSpreadWeight = 4;
    /// Of the recorded game's score.
    static constexpr std::array StarShares{0.15, 0.5, 0.9};
    /// The first star asks for no more than this share of what a plain win has scored when the level is won. What the
    /// field and the moves left bring after that, falling among the bees, swings with chance and with the bees that a
    /// player's combos have kept: the bot's wins always have some, and a player's may have none.
    static constexpr double FirstStarOfPlainWin = 0.5;
    /// Seeds played beside the recorded game's when the stars are set anew, for what a plain win scores.
    static constexpr int PlainWinGames = 4;
    static constexpr int StarRounding = 50;
};

struct Trial {
    int seed = 0;
    Outcome outcome;

    int Moves() const { return outcome.isWon ? outcome.movesNeeded : Tuning::LostTrialMoves; }
};

/// The limit within which that share of games is won. So few trials show no quantile themselves, but the moves needed
/// are close to log-normal.
int MovesFor(double winRate, const std::vector<Trial>& trials) {
    const auto count = static_cast<double>(trials.size());
    double mean = 0, squares = Tuning::UsualSpreadWeight * Tuning::UsualSpread * Tuning::UsualSpread;
    for (const Trial& trial : trials) mean += std::log(trial.Moves()) / count;
    for (const Trial& trial : trials) squares += std::pow(std::log(trial.Moves()) - mean, 2);
    const double spread = std::sqrt(squares / (Tuning::UsualSpreadWeight + count - 1) * (1 + 1 / count));
    constexpr double LogisticToNormal = 1.7;
    // A limit of n also wins the games that the smooth curve puts at up to n and a half.
    return static_cast<int>(std::exp(mean + spread * std::log(winRate / (1 - winRate)) / LogisticToNormal));
}

/// From the recorded game, and what other wins had scored when the level was won. The poorest win in five is taken
/// as a plain one, though never above the recorded game's, which must earn its stars.
Stars StarsFor(const Outcome& recorded, std::vector<int> paidAtWin) {
    paidAtWin.push_back(recorded.scoreAtWin);
    std::ranges::sort(paidAtWin);
    const int plainWin = std::min(paidAtWin[(paidAtWin.size() - 1) / 5], recorded.scoreAtWin);
    Stars stars{};
    for (int star = 0, below = 0; star < std::ssize(stars); below = stars[star++]) {
        int points = static_cast<int>(recorded.score * Tuning::StarShares[star]);
        if (star == 0) points = std::min(points, static_cast<int>(plainWin * Tuning::FirstStarOfPlainWin));
        stars[star] = std::max(points - points % Tuning::StarRounding, below + 1);
    }
    return stars;
}

std::optional<Calibration> TryLevel(int number, const Level& level, Playtester& tester) {
    const bool isHandMade = number <= HandMadeLevels;
    Calibration found;
    std::vector<Trial> trials;
    const std::string ample = level.Text(Tuning::AmpleMoves, found.stars);
    // Seeds differ between levels, or all would be dealt the same run of colours.
    for (int trial = 0; trial < (isHandMade ? Tuning::HandMadeTrials : Tuning::GeneratedTrials); ++trial) {
        const int seed = number + trial;
        trials.push_back({seed, tester.Play(ample, seed, Playtester::Until::Decided)});
        if (!isHandMade && !trials.back().outcome.isWon) return std::nullopt;
    }
    for (int trial = std::ssize(trials); !isHandMade && trial < Tuning::GeneratedGames; ++trial) {
        trials.push_back({number + trial, tester.Play(ample, number + trial, Playtester::Until::Decided)});
    }

    const int quickest = std::ranges::min(trials, {}, &Trial::Moves).Moves();
    found.moves = std::max({MovesFor(WantedWinRate(number, level.type), trials), quickest, level.fewestMoves});
    if (!isHandMade && (found.moves < Tuning::FewestMoves || found.moves > Tuning::MostMoves)) return std::nullopt;
    found.moves = std::max(found.moves, Tuning::FewestMoves);

    // The best of the wins is recorded. It may go otherwise now, as the last move has no ball to swap with.
    std::erase_if(trials, [&](const Trial& trial) { return trial.Moves() > found.moves; });
    std::vector<int> paidAtWin;
    for (const Trial& trial : trials) paidAtWin.push_back(trial.outcome.scoreAtWin);
    std::ranges::sort(trials, {}, [](const Trial& trial) { return std::pair(-trial.outcome.score, trial.seed); });
    // Among many, the best is a fluke.
    std::ranges::rotate(trials, trials.begin() + std::ssize(trials) / 5);
    for (const Trial& trial : trials) {
        const Outcome outcome =
            tester.Play(level.Text(found.moves, found.stars), trial.seed, Playtester::Until::StarsCounted);
        if (!outcome.isWon) continue;
        found.seed = trial.seed;
        found.stars = StarsFor(outcome, paidAtWin);
        return found;
    }
    return std::nullopt;
}

}  // namespace

Calibrator::Calibrator(const LevelBook& book) : book(book) {
    for (int number = 1; number <= AllLevels; ++number)
        firstWithField.emplace(book.Design(number).Fingerprint(), number);
}

bool Calibrator::IsNew(int number, const Level& level) const {
    const auto first = firstWithField.find(level.Fingerprint());
    return first == firstWithField.end() || first->second == number;
}

Calibration Calibrator::Calibrate(int number, Playtester& tester) const {
    // From the kept variant on, so that a level keeps its field if it can.
    const int kept = book.CalibrationOf(number).variant;
    for (int variant = kept; variant < kept + (number <= HandMadeLevels ? 1 : Tuning::MostVariants); ++variant) {
        const Level level = book.Design(number, variant);
        if (!IsNew(number, level)) continue;
        if (std::optional<Calibration> found = TryLevel(number, level, tester)) {
            found->variant = variant;
            return *found;
        }
    }
    throw std::runtime_error("the bot can't win it in a fair number of moves");
}

std::optional<Calibration> Rerecord(const LevelBook& book, int number, Playtester& tester) {
    Calibration calibration = book.CalibrationOf(number);
    if (calibration.seed == 0) return std::nullopt;
    const std::string text = book.Text(number);
    const Outcome recorded = tester.Play(text, calibration.seed, Playtester::Until::StarsCounted);
    if (!recorded.isWon) return std::nullopt;
    std::vector<int> paidAtWin;
    for (int seed = number; seed < number + Tuning::PlainWinGames; ++seed) {
        if (seed == calibration.seed) continue;
        const Outcome other = tester.Play(text, seed, Playtester::Until::Decided);
        if (other.isWon) paidAtWin.push_back(other.scoreAtWin);
    }
    calibration.stars = StarsFor(recorded, paidAtWin);
    return calibration;
}

Outcome Verify(const LevelBook& book, int number, Playtester& tester) {
    const Calibration calibration = book.CalibrationOf(number);
    if (calibration.seed == 0) throw std::runtime_error("it has not been calibrated");
    const Outcome outcome = tester.Play(book.Text(number), calibration.seed, Playtester::Until::StarsCounted);
    if (!outcome.isWon) throw std::runtime_error("its recorded seed loses");
    if (outcome.stars < std::ssize(calibration.stars)) throw std::runtime_error("its recorded seed misses a star");
    if (outcome.scoreAtWin < calibration.stars[0]) {
        throw std::runtime_error(fmt::format("its first star wants {}, and its win itself pays {}",
                                             calibration.stars[0], outcome.scoreAtWin));
    }
    return outcome;
}

}  // namespace glimmer::levels
