#pragma once

#include <functional>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "ui/buttons/button_roles.h"
#include "ui/popup_stack/popup.h"

namespace glimmer::ui {

/// Gives a button its role: `MainButton(Phrase("PLAY")).Add<ButtonListeners>(Buttons::Button_PlayGame)`.
class ButtonListeners final : public Component {
public:
    /// Without a popup, the role acts on the one that the button is in.
    explicit ButtonListeners(Buttons buttonEnum, const Popup* popup = nullptr) : buttonEnum(buttonEnum), popup(popup) {}

    Buttons buttonEnum;
    const Popup* popup;

    void OnCreate() override;
    void OnEnable() override;

private:
    Vec2 ButtonScale;
};

/// What each role does. Features register theirs before the first scene; a role that none has only clicks.
///
///     ButtonListenerManager::Register(Buttons::Button_PiggyBank_Claim, [] { PiggyBankManager::Instance->Claim(); });
///     ButtonListenerManager::RegisterForContent(Buttons::Button_GameQuitPopup_Quit, &QuitPopup::Exit);
class ButtonListenerManager {
public:
    using Handler = std::function<void()>;
    /// Asked once for each button, when it is created; the answer handles its clicks.
    using Binder = std::function<Handler(const Popup* popup)>;

    /// All of these throw if the role is taken.
    static void RegisterBinder(Buttons role, Binder binder);
    static void Register(Buttons role, Handler handler);
    static void RegisterForPopup(Buttons role, std::function<void(const Popup* popup)> handler);
    /// Calls the content of the button's popup, or logs an error if that isn't on screen.
    template <class Content, class Result>
    static void RegisterForContent(Buttons role, Result (Content::*method)()) {
        RegisterForPopup(role, [role, method](const Popup* popup) {
            Content* content = popup ? popup->Content<Content>() : nullptr;
            if (!content) return LogMissingContent(role);
            (content->*method)();
        });
    }
    static bool IsRegistered(Buttons role);

    /// Attaches the role's handler, then the click sound.
    static void AddListener(Buttons buttonEnum, SceneObject& buttonObject, const Popup* popup);

    /// Answered by the levels' unlocking: every level is open, or more can be opened now.
    static inline Question<bool> AreNewLevelsDue;
    /// Answered by the chests: one waits on the map, and comes before the next level's popup.
    static inline Question<bool> IsChestWaiting;
    /// Heard by the menu's play button.
    static inline Event<> OnMainMenuPlay;

    static void ClosePopup(const Popup* popup);
    /// Lets the popup's content start its level, and closes it.
    static void PlayGame(const Popup* popup);
    static void GameQuitPopup_Cancel(const Popup* QuitSettings);
    static void OpenCurrentMenuPlayPopup(const Popup* popup);
    static void OpenLifeShop();
    static void OpenRewardGamePopup();
    static void CrownPopup_Open();
    static void DailyRewardPopup_Open();
    static void CrossMainWindow_Open();
    static void GotoRewardGame();
    static void MainMenuPlayGame();
    static void AcceptConditions();
    static void MusicOnOff();
    /// Opens the store page. The popup of a forced update stays.
    static void RedirectToUpdateLink(bool forceUpdate);
    /// First waits a while for network time, without which the unlock date can't be trusted.
    static void ShowNewLevelsPopup();

private:
    static void LogMissingContent(Buttons role);
};

}  // namespace glimmer::ui
