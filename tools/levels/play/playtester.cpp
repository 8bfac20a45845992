#include "tools/levels/play/playtester.h"

#include "app/game_scene.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/score/score_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/time.h"
#include "tools/driver/shot_commands.h"

namespace glimmer::levels {
namespace {

using namespace gameplay;

constexpr float CasualSkill = 0.6f;
/// Physics takes the same sixty steps a second, and everything else is done less often.
constexpr int FramesPerSecond = 15;
/// Every text is played as this level, long since won, so that a win changes nothing for the next.
constexpr int PlayedAs = 4, LevelsWon = 9;
constexpr double StartUpSeconds = 3, LongestEnding = 60;
constexpr const char* WarmUpLevel = "MODE 10\nSIZE 6/1\nLIMIT 0/9\nCOLOR LIMIT 1\nSTARS 1/2/3\n1 1 1 1 1 1\n";

}  // namespace

Playtester::Playtester(const std::filesystem::path& userFolder)
    : driver({.game = {.userFolder = userFolder}, .offline = true, .framesPerSecond = FramesPerSecond}) {
    driver.Start();
    driver.RunFor(StartUpSeconds);
    // The first level after a launch draws on the game's chance for other things too.
    Open(WarmUpLevel, 0);
    driver.RunFor(StartUpSeconds);
}

void Playtester::Open(const std::string& levelText, int seed) {
    StaticPlayerPref::SetLastOpenedLevel(LevelsWon);
    StaticPlayerPref::SetOpenLevel(PlayedAs);
    // The game's chance is first drawn on after the text has been read.
    const auto source = [levelText, seed] {
        Random::Seed(seed);
        return levelText;
    };
    Scenes::Register(app::GameScene(source, app::Opening::LauncherOnly));
    Scenes::LoadNow("game");
}

Outcome Playtester::Play(const std::string& levelText, int seed, Until until) {
    const int faults = Faults::Count();
    const double start = Time::Unscaled();
    driver.TakeLog();
    driver.TakeEvents();
    Open(levelText, seed);

    Outcome outcome;
    bot::Bot player(CasualSkill, seed);
    const int limit = LevelInitializer::Instance->levelInfo.MoveLimit;
    const auto movesUsed = [limit] { return limit - GameplayDataManager::Instance->RemainingMoves(); };
    // Shot by shot, since balls give and take moves: there must be one in hand before every throw.
    for (int used = 0; driver::Autoplay(driver, player, 1) > 0; used = movesUsed()) {
        outcome.movesNeeded = std::max(outcome.movesNeeded, used + 1);
    }
    outcome.isWon = InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Win);
    outcome.scoreAtWin = ScoreManager::Instance->totalScore;

    const auto isBannerUp = [] { return static_cast<bool>(GameUIManager::Instance->LevelCleared); };
    if (outcome.isWon && until == Until::StarsCounted && !driver.RunUntil(isBannerUp, LongestEnding)) {
        throw std::runtime_error("the win never ends");
    }
    outcome.score = ScoreManager::Instance->totalScore;
    outcome.stars = ScoreManager::Instance->GetCurrentLevelStars();
    outcome.seconds = Time::Unscaled() - start;

    if (Faults::Count() == faults) return outcome;
    const std::vector<std::string> log = driver.TakeLog();
    const auto fault = std::ranges::find_if(log, [](const std::string& line) { return line.starts_with("Fault in "); });
    throw std::runtime_error(fault == log.end() ? "a fault was counted" : fault->substr(0, fault->find('\n')));
}

}  // namespace glimmer::levels
