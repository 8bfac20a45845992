#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::ui {

struct SceneNames {
    static constexpr const char* Menu = "menu";
    static constexpr const char* Map = "Map";
    static constexpr const char* RewardMap = "mapReward";
    static constexpr const char* Game = "game";
};

/// The one place that changes scenes. All but `LoadSceneAsync` do so behind the cloud curtain.
class SceneController final : public Component {
public:
    static inline Ref<SceneController> Instance;
    /// As the curtain starts to close.
    static inline Event<> OnSceneLoading;
    /// After every load but that of the first scene.
    static inline Event<> OnSceneLoaded;
    /// The level's score shows in a level, and hides while the curtain covers a change of scene.
    static inline Event<bool> OnLevelScoreShown;

    /// The map being loaded; empty otherwise.
    static inline std::string mapSceneStaticName;
    /// The curtain has closed. It stays set until the curtain next starts to close.
    static inline bool loadAnimationFinished = false;
    static inline bool isPreviousSceneGame = false;
    /// The cloud save, which its layer sets: the way from a level back to the map saves the progress.
    static inline std::function<void()> SaveToCloud;

    /// While a map or a level loads.
    bool loadingScene = false;
    /// The latest map was reached by the menu's Play button.
    bool isPreviousSceneMenu = false;
    /// A win raised the last opened level; cleared when the next level has loaded.
    bool LastOpenedLevelUpdated = false;

    static const std::string& ActiveScene();
    static bool IsSceneActive(std::string_view sceneName) { return ActiveScene() == sceneName; }
    static bool IsCurrentSceneMenu() { return IsSceneActive(SceneNames::Menu); }
    static bool IsCurrentSceneGame() { return IsSceneActive(SceneNames::Game); }
    static bool IsCurrentSceneMapReward() { return IsSceneActive(SceneNames::RewardMap); }
    static bool IsCurrentSceneMapRegular() { return IsCurrentSceneMapAny() && !IsCurrentSceneMapReward(); }
    static bool IsCurrentSceneMapAny();

    /// An empty name is the map that the player belongs on. The curtain runs whatever `cloudAnimation` says.
    RoutineHandle GoToMap(std::string mapSceneName = {}, bool cloudAnimation = true, bool fromMainMenu = false);
    void GotoGame();
    void GoToMenu();
    /// From a map to the reward map; start it on `Instance`.
    Routine GotoRewardGameCor();
    /// No curtain and no guard.
    RoutineHandle LoadSceneAsync(std::string sceneName);

    /// The three ways into a level, of which `GotoGame` picks one.
    void MapToGame();
    void MainMenuToGame();
    void GameToGameFromTryAgainAdditive();

    Routine AnimateLoadingClouds();
    void ClearWindowManager();
    void SceneLoadedActions();

    /// Whether any change of scene is under way, guarded or not.
    bool IsChangingScene() const;

    void OnCreate() override;

private:
    enum class Origin { Menu, Map, Game };

    Routine LoadMap();
    Routine LoadGame(Origin origin);
    Routine LoadMenu();
    Routine Load(std::string sceneName);

    bool isMenuLoading = false;
    int changesUnderway = 0;
};

}  // namespace glimmer::ui
