/*
 * Fills the role table with handlers that open and close popups, change scenes, open links and
 * store preferences. RegisterButtonRoles ties a role to a plain handler, to one that receives the
 * button's popup, or to a binder that runs when the button is created, so it has to run before
 * those buttons are created. Work that must wait for a popup to close or for network time is a
 * routine started on the popup manager. The questions that these routines ask count as answered
 * with no if nobody answers.
 */
#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/network_time_manager.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/time.h"
#include "platform/services/links.h"
#include "platform/storage/preferences.h"
#include "platform/storage/settings.h"
#include "platform/text/strings.h"
#include "services/config/app_variables.h"
#include "ui/buttons/button_listener_manager.h"
#include "ui/popup_stack/popup_enums.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"
#include "ui/ui_setup.h"
#include "ui/windows/window_manager.h"

namespace glimmer::ui {
namespace {

using Map = PopupReferenceHolderMap;
using Game = PopupReferenceHolderGame;

// The strings are keys into the settings, not addresses. The loop in RegisterButtonRoles covers
// the whole table, so a further link role needs just a row here.
constexpr std::pair<Buttons, const char*> LinkSettings[] = {
    {Buttons::Button_PrivacyPolicy, "links.privacyPolicy"},
    {Buttons::Button_TermsConditions, "links.terms"},
    {Buttons::Button_Story, "links.story"},
    {Buttons::Button_Facebook, "links.facebook"},
    {Buttons::Button_Instagram, "links.instagram"},
    {Buttons::Button_Twitter, "links.twitter"},
};

// Seconds that the loading popup may stay up for the refresh, counted on the unscaled clock.
constexpr double NetworkTimePatience = 10;

// Dereferences the instance, so a popup manager must exist by the time of the call.
PopupManager& Popups() {
    return *PopupManager::Instance;
}

/// The cross over the older music switch, where the scene has one.
SceneObject* MusicOffSign() {
    if (Contains(SceneController::ActiveScene(), "map")) {
        const SceneObject* canvas = Scenes::Find("Canvas");
        return canvas ? canvas->Find("MenuSettings/SettingsContent/MusicOff/Offs") : nullptr;
    }
    const Popup* settings = Game::Settings();
    // Without the popup in the scene there is no sign, and MusicOnOff then leaves the stored
    // choice as it is.
    if (!settings || !settings->ObjectInScene) return nullptr;
    // Searches the last child alone, so the result depends on the order of the popup's children.
    return settings->ObjectInScene->Children().back()->Find("Image/MusicOff/Offs");
}

// Logs a failure instead of passing it on. The caller just waits for the task to be done and then
// asks the clock whether network time is in use.
Task<> RefreshNetworkTime() {
    try {
        co_await NetworkTimeManager::Instance()->RefreshNetworkTimeAsync();
    } catch (const std::exception& error) {
        Log::Error("Error while refreshing network time: {}", error.what());
    }
}

// With network time this ends in UnlockLevels or NewLevels2, depending on AreNewLevelsDue. Without
// it, it ends in the NoConnection popup of the active scene.
Routine OfferNewLevels() {
    const Ref<NetworkTimeManager> clock = NetworkTimeManager::Instance();
    if (!clock->IsUsingNetworkTime()) {
        const Popup* loading = Map::LoadingScreen();
        Popups().OpenPopup(loading);
        const Task<> refresh = RefreshNetworkTime();
        const double deadline = Time::Unscaled() + NetworkTimePatience;
        // Whichever comes first: a refresh that is done after 3 seconds ends the wait then, and
        // one that hangs is given up after 10.
        co_await WaitFor::Until([&] { return refresh.IsDone() || Time::Unscaled() >= deadline; });
        // Awaited, so that the loading popup has closed before the next one opens.
        co_await Popups().ClosePopup(loading);
    }

    // Asked again, since the refresh may have failed or missed the deadline.
    if (clock->IsUsingNetworkTime()) {
        const bool isDue = ButtonListenerManager::AreNewLevelsDue.Ask().value_or(false);
        Popups().OpenPopup(isDue ? Map::UnlockLevels() : Map::NewLevels2());
    } else {
        Popups().OpenPopup(PopupOfActiveScene(PopupRole::NoConnection));
    }
}

// The chest is asked about after the popup has closed, so the answer is fresh. If one waits, no
// popup opens here.
Routine CloseThenOfferLevel(const Popup* popup) {
    co_await Popups().ClosePopup(popup);
    if (!ButtonListenerManager::IsChestWaiting.Ask().value_or(false)) Popups().OpenPopup(Map::MenuPlay());
}

}  // namespace

// Must run just once: a second call would throw at Button_Close, the first role that it registers.
void RegisterButtonRoles() {
    using enum Buttons;
    using Roles = ButtonListenerManager;

    Roles::RegisterForPopup(Button_Close, Roles::ClosePopup);
    Roles::RegisterForPopup(Button_PlayGame, Roles::PlayGame);
    Roles::RegisterForPopup(Button_GameQuitPopup_Cancel, Roles::GameQuitPopup_Cancel);
    Roles::RegisterForPopup(Button_OpenCurrentMenuPlay, Roles::OpenCurrentMenuPlayPopup);
    // QuitForOpenLevel is asked when the button is created, and each press opens the popup that it
    // gave then.
    Roles::RegisterBinder(Button_Quit, [](const Popup*) {
        return [confirmation = Game::QuitForOpenLevel()] { Popups().OpenPopup(confirmation); };
    });

    Roles::Register(Button_MainMenuPlay, Roles::MainMenuPlayGame);
    Roles::Register(Button_AcceptConditions, Roles::AcceptConditions);
    Roles::Register(Button_QuitGame, Application::Quit);
    Roles::Register(Button_MusicOnOff, Roles::MusicOnOff);
    Roles::Register(Button_CrossMap, Roles::CrossMainWindow_Open);
    Roles::Register(Button_CrossMainWindow_Open, Roles::CrossMainWindow_Open);
    Roles::Register(Button_OpenLifeShop, Roles::OpenLifeShop);
    Roles::Register(Button_OpenRewardGamePopup, Roles::OpenRewardGamePopup);
    Roles::Register(Button_DailyRewardPopup_Open, Roles::DailyRewardPopup_Open);
    Roles::Register(Button_CrownPopup_Open, Roles::CrownPopup_Open);
    Roles::Register(Button_BattlePassMapButton, [] { Popups().OpenPopup(Map::BattlePass()); });
    Roles::Register(Button_ShowNewLevelsPopup, Roles::ShowNewLevelsPopup);
    Roles::Register(Button_GoToRewardGame, Roles::GotoRewardGame);
    Roles::Register(Button_RewardMapQuit, [] { SceneController::Instance->GoToMap(SceneNames::Map); });
    Roles::Register(Button_RateFeedback,
                    [] { Popups().CloseThenOpenPopup(Game::RateFeedback(), Game::MenuComplete()); });
    Roles::Register(Button_DeleteAccount,
                    [] { Popups().CloseThenOpenPopup(Map::MapSettings(), Map::DeleteAccount()); });

    for (const auto& [role, setting] : LinkSettings) {
        // Captures the key alone, so the setting is read at each press.
        Roles::Register(role, [setting] { Links::Open(Settings::GetString(setting)); });
    }
}

void ButtonListenerManager::ClosePopup(const Popup* popup) {
    Popups().ClosePopup(popup);
}

void ButtonListenerManager::PlayGame(const Popup* popup) {
    auto* content = popup ? popup->Content<PopupEnums>() : nullptr;
    // The content is reached through the popup, so it starts the level before the popup closes.
    // Without content the popup isn't closed either.
    if (!content) return LogMissingContent(Buttons::Button_PlayGame);
    content->PlayGame();
    ClosePopup(popup);
}

// Works as a switch: if the popup is in the scene, all popups are closed, not just this one;
// otherwise it is opened.
void ButtonListenerManager::GameQuitPopup_Cancel(const Popup* QuitSettings) {
    if (QuitSettings && QuitSettings->ObjectInScene) {
        Popups().CloseAllPopups();
    } else {
        Popups().OpenPopup(QuitSettings);
    }
}

void ButtonListenerManager::OpenCurrentMenuPlayPopup(const Popup* popup) {
    Popups().StartRoutine(CloseThenOfferLevel(popup));
}

void ButtonListenerManager::RedirectToUpdateLink(bool forceUpdate) {
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::gameVersionUpdated, 1);
    Preferences::SetString("LastAppVersion", Application::Version());
    Links::Open(services::AppVariables::MarketUri().Android);
    if (!forceUpdate) ClosePopup(Map::UpdateGame());
}

void ButtonListenerManager::ShowNewLevelsPopup() {
    Popups().StartRoutine(OfferNewLevels());
}

void ButtonListenerManager::OpenLifeShop() {
    Popups().OpenPopup(Map::LifeShop());
}

void ButtonListenerManager::OpenRewardGamePopup() {
    Popups().OpenPopup(Map::RewardPopup());
}

void ButtonListenerManager::CrownPopup_Open() {
    Popups().OpenPopup(Map::Crown());
}

void ButtonListenerManager::DailyRewardPopup_Open() {
    Popups().OpenPopup(Map::DailyReward());
}

void ButtonListenerManager::CrossMainWindow_Open() {
    WindowManager& windows = *WindowManager::Instance;
    // Goes into the window manager's queue at high priority, not to the popup manager like the
    // other popups here.
    windows.EnqueueOnce(windows.CrossMainWindowPopup.Get(), WindowManager::Priority::High);
}

void ButtonListenerManager::GotoRewardGame() {
    SceneController::Instance->StartRoutine(SceneController::Instance->GotoRewardGameCor());
}

void ButtonListenerManager::MainMenuPlayGame() {
    OnMainMenuPlay.Raise();
}

void ButtonListenerManager::AcceptConditions() {
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::gdpr, StaticPlayerPref::OldTrue);
    ClosePopup(PopupReferenceHolderMainMenu::GDPR());
}

// Flips the choice according to the sign, not the stored preference, then applies the stored
// values to the ads and the sound. That second half runs even where no sign is found.
void ButtonListenerManager::MusicOnOff() {
    Log::Error("MusicOnOff Called!");
    if (SceneObject* offSign = MusicOffSign()) {
        // A visible cross means that the music is off, so this press turns it on: 1 is stored and
        // the cross is hidden. A hidden cross stores 0 and is shown.
        const bool on = offSign->IsActiveSelf();
        Log::Error(on ? "Music Set to On!" : "Music Set to Off!");
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::Music, on ? 1 : 0);
        offSign->SetActive(!on);
    }
    // The hook may be unset. If no choice is stored, the default of 1 applies, 1 <= 0 is false and
    // the ads aren't muted.
    if (const auto& muteAds = AudioManager::Links.muteAds) {
        muteAds(PlayerPrefsManager::GetPrefValue(PlayerPrefsEnums::Music, 1) <= 0);
    }
    AudioManager::SetSoundAndMusicSnapShot(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::Music),
                                           PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::Sound));
    Preferences::Save();
}

}  // namespace glimmer::ui
