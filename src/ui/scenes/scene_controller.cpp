/*
 * Moves the game between menu, map and level scenes behind the cloud curtain. A change raises
 * OnSceneLoading, waits until the curtain reports that it has shut, closes the popups, loads the
 * scene and ends in SceneLoadedActions, whose OnSceneLoaded lets the curtain open again. Map and
 * game loads share the lock `loadingScene`, while the menu has its own, `isMenuLoading`.
 */
#include "ui/scenes/scene_controller.h"

#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/text/strings.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/test_log/logging_manager.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/played_map.h"

namespace glimmer::ui {
namespace {

using services::EventAnalyticsManager;
using services::LoggingManager;

constexpr int FrameRate = 60;
constexpr double ReplayPause = 1, RewardMapPause = 1.7;

/// Counts a change of scene for as long as its routine runs.
struct Underway {
    // A count and not a flag, because routines nest: LoadMenu holds one while the Load it awaits
    // holds another. The destructor lowers it however the routine ends.
    explicit Underway(int& count) : count(++count) {}
    ~Underway() { --count; }
    int& count;
};

void PlayCloudSound() {
    AudioManager::PlaySound(GameAudioNames::LoadingScreenCloud);
}

void ShowScoreCanvas(bool shown) {
    SceneController::OnLevelScoreShown.Raise(shown);
}

}  // namespace

void SceneController::OnCreate() {
    // The frame rate is set only when MakeSingleton returns true.
    if (BehaviourExtensions::MakeSingleton(this, Instance)) Application::TargetFrameRate = FrameRate;
}

const std::string& SceneController::ActiveScene() {
    return Scenes::ActiveName();
}

bool SceneController::IsCurrentSceneMapAny() {
    // Matches by prefix in either case, so "Map" and "map2" both count.
    return ToLower(ActiveScene().substr(0, 3)) == "map";
}

bool SceneController::IsChangingScene() const {
    return changesUnderway > 0 || Scenes::IsLoading();
}

Routine SceneController::AnimateLoadingClouds() {
    PlayCloudSound();
    // Raised before the wait, since the curtain resets `loadAnimationFinished` in its listener. In
    // the other order a value left from the previous load would end the wait at once.
    OnSceneLoading.Raise();
    co_await WaitFor::Until([] { return loadAnimationFinished; });
    // The popups go only now, when the clouds hide them. The call doesn't wait for their closing.
    ClearWindowManager();
    co_await WaitFor::EndOfFrame();
}

void SceneController::ClearWindowManager() {
    if (PopupManager::Instance) PopupManager::Instance->CloseAllPopups();
}

RoutineHandle SceneController::GoToMap(std::string mapSceneName, bool /*cloudAnimation*/, bool fromMainMenu) {
    LoggingManager::WriteLevelStatus();
    isPreviousSceneMenu = fromMainMenu;
    // Read before the load starts, while the active scene is still the one being left.
    isPreviousSceneGame = IsCurrentSceneGame();
    if (mapSceneName.empty()) mapSceneName = PlayedMap::OnRewardMap() ? SceneNames::RewardMap : SceneNames::Map;
    // Stored before LoadMap starts, because the level caption reads it as the clouds close, and
    // LoadMap takes the scene to load from it.
    mapSceneStaticName = std::move(mapSceneName);
    if (IsCurrentSceneGame() && SaveToCloud) SaveToCloud();
    const RoutineHandle load = StartRoutine(LoadMap());
    ShowScoreCanvas(false);
    return load;
}

Routine SceneController::LoadMap() {
    if (std::exchange(loadingScene, true)) co_return Log::Warning("Map is already loading...");
    // Declared after the lock test, so a refused call is never counted.
    const Underway change(changesUnderway);
    co_await AnimateLoadingClouds();
    co_await Scenes::LoadAsync(mapSceneStaticName);
    // Released before the listeners of OnSceneLoaded run, so one of them can start the next load.
    loadingScene = false;
    SceneLoadedActions();
    // A name left here would make the level caption take the next load for another trip to the map
    // and stay hidden.
    mapSceneStaticName.clear();
}

void SceneController::GotoGame() {
    isPreviousSceneGame = IsCurrentSceneGame();
    PlayCloudSound();
    ShowScoreCanvas(true);
    StartRoutine(LoadGame(IsCurrentSceneGame() ? Origin::Game : IsCurrentSceneMapAny() ? Origin::Map : Origin::Menu));
}

void SceneController::MapToGame() {
    StartRoutine(LoadGame(Origin::Map));
}

void SceneController::MainMenuToGame() {
    StartRoutine(LoadGame(Origin::Menu));
}

void SceneController::GameToGameFromTryAgainAdditive() {
    StartRoutine(LoadGame(Origin::Game));
}

Routine SceneController::LoadGame(Origin origin) {
    if (std::exchange(loadingScene, true)) co_return Log::Warning("Game is already loading...");
    const Underway change(changesUnderway);
    if (origin == Origin::Menu) ClearWindowManager();
    co_await AnimateLoadingClouds();
    if (origin == Origin::Map) Log::Info("Map'ten Game'e geçiş yapıyorsun.");
    if (origin == Origin::Game) {
        ClearWindowManager();
        co_await WaitFor::Seconds(ReplayPause);
    }
    co_await Scenes::LoadAsync(SceneNames::Game);
    // On a replay the lock holds while the OnSceneLoaded listeners run, and SceneLoadedActions
    // releases it at its end.
    if (origin != Origin::Game) loadingScene = false;
    SceneLoadedActions();
}

void SceneController::GoToMenu() {
    // Further requests are dropped until LoadMenu has finished.
    if (std::exchange(isMenuLoading, true)) return;
    isPreviousSceneGame = IsCurrentSceneGame();
    StartRoutine(LoadMenu());
}

Routine SceneController::LoadMenu() {
    const Underway change(changesUnderway);
    co_await AnimateLoadingClouds();
    ShowScoreCanvas(false);
    // Load calls SceneLoadedActions itself, so it isn't repeated here.
    co_await LoadSceneAsync(SceneNames::Menu);
    isMenuLoading = false;
}

Routine SceneController::GotoRewardGameCor() {
    if (!IsCurrentSceneMapAny()) co_return;
    const Underway change(changesUnderway);
    const int round = PlayedMap::rewardIndex();
    EventAnalyticsManager::SetEngineCustomEvent("reward_game_map", "reward_game_int", round, "reward_game", round);
    PlayCloudSound();
    co_await AnimateLoadingClouds();
    co_await WaitFor::Seconds(RewardMapPause);
    // Not awaited: this routine ends while the load goes on, and Load's own Underway keeps
    // IsChangingScene true.
    LoadSceneAsync(SceneNames::RewardMap);
    ShowScoreCanvas(false);
}

RoutineHandle SceneController::LoadSceneAsync(std::string sceneName) {
    return StartRoutine(Load(std::move(sceneName)));
}

// The name is taken by value, because the routine outlives the call that started it and a
// reference could dangle after the first wait.
Routine SceneController::Load(std::string sceneName) {
    const Underway change(changesUnderway);
    co_await Scenes::LoadAsync(sceneName);
    SceneLoadedActions();
}

void SceneController::SceneLoadedActions() {
    OnSceneLoaded.Raise();
    if (IsCurrentSceneGame()) LastOpenedLevelUpdated = false;
    Log::Info("On Scene loaded  invoke {}", ActiveScene());
    // With level 12 selected the game scene is reported as "Level12"; other scenes go by their own
    // name.
    const std::string screen =
        IsCurrentSceneGame() ? fmt::format("Level{}", StaticPlayerPref::SelectedLevel) : ActiveScene();
    EventAnalyticsManager::ScreenEvents(screen, "DefaultClass");
    if (LoggingManager::Instance) LoggingManager::CreateStarLog();
    loadingScene = false;
}

}  // namespace glimmer::ui
