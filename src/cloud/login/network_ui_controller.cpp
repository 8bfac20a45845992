/*
 * Turns login and load events into what the screens show: the loading indicator, the login buttons
 * and the failure popup. The controller subscribes once to every connection in networkConnections
 * and to the hub's static events, and its handlers end in SetLoginButtons or in the loading
 * functions of NetworkUIManager. loadingInProgress pairs the start of loading with its end. Each
 * placeholder sorts its buttons by role when created and asks for a refresh when started, so
 * buttons that appear after a login are right as well.
 */
#include "cloud/login/network_ui_controller.h"

#include "cloud/login/facebook_connection_manager.h"
#include "cloud/login/network_connection_manager.h"
#include "cloud/login/sign_in_with_apple.h"
#include "cloud/save/glimmerdrop_save_load_data_handler.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/scenes.h"
#include "ui/buttons/button_listener_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::cloud {
namespace {

void Show(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) {
        // An object may have been destroyed since its button was collected.
        if (object) object->SetActive(active);
    }
}

}  // namespace

void NetworkUIController::OnStart() {
    if (!eventRegistered) RegisterEvents();
}

void NetworkUIController::OnDestroy() {
    if (eventRegistered) UnregisterEvents();
}

void NetworkUIController::RegisterEvents() {
    eventRegistered = true;
    // The list is read once, so NetworkConnectionManager must have filled it by now; a connection
    // added later isn't heard.
    for (const Ref<NetworkConnection>& connection : NetworkConnectionManager::networkConnections) {
        if (!connection) continue;
        connection->OnLoginFailed.Subscribe(this, [this] { OnLoginFailed(); });
        connection->OnDataCarrierConnect.Subscribe(this, [this] { OnAuthenticationCompleted(); });
        connection->OnLogout.Subscribe(this, [this] { OnLogout(); });
    }
    NetworkConnectionManager::LoadingStartActions.Subscribe(this, [this] { ActivateLoadingScreen(); });
    NetworkConnectionManager::LoadingFinishedActions.Subscribe(this, [this] { OnLoadingFinished(); });
    NetworkConnectionManager::NewUserActions.Subscribe(this, [this] { AddFacebookGiftToNewUser(); });
}

// Mirrors RegisterEvents: whatever is subscribed there needs its line here, or the event keeps a
// handler that captures this component.
void NetworkUIController::UnregisterEvents() {
    eventRegistered = false;
    for (const Ref<NetworkConnection>& connection : NetworkConnectionManager::networkConnections) {
        if (!connection) continue;
        connection->OnLoginFailed.Unsubscribe(this);
        connection->OnDataCarrierConnect.Unsubscribe(this);
        connection->OnLogout.Unsubscribe(this);
    }
    NetworkConnectionManager::LoadingStartActions.Unsubscribe(this);
    NetworkConnectionManager::LoadingFinishedActions.Unsubscribe(this);
    NetworkConnectionManager::NewUserActions.Unsubscribe(this);
}

void NetworkUIController::OnLoginFailed() {
    CloseLoadingScreen();
    SetLoginButtons();
}

void NetworkUIController::OnLogout() {
    SetLoginButtons();
}

void NetworkUIController::OnAuthenticationCompleted() {
    SetLoginButtons();
}

void NetworkUIController::SetProfilePicture(Art sprite) {
    // The picture is static, so it stays available when this controller is gone.
    ProfilePic = std::move(sprite);
    ProfilePicLoaded = true;
}

void NetworkUIController::SetCurrentButtonPlaceholder(NetworkButtonsPlaceholder& placeholder) {
    currentScenePlaceholder = &placeholder;
    SetLoginButtons();
}

// Logged in with Facebook only, both login buttons hide, the Facebook logout shows, and the delete
// button shows where deleteWithFacebook is set. Logged out, the Facebook login shows and both
// logouts and the delete button hide. The Apple login also needs AppleSignInAvailable, which is
// false by default.
void NetworkUIController::SetLoginButtons() {
    const bool facebook = FacebookConnectionManager::Instance()->LoggedIn;
    const bool apple = SignInWithApple::Instance()->LoggedIn;
    // A popup's buttons stand beside the scene's own, and each set follows the login.
    for (NetworkButtonsPlaceholder* buttons : Scenes::FindAll<NetworkButtonsPlaceholder>()) {
        Show(buttons->facebookLogin, !facebook && !apple);
        Show(buttons->facebookLogout, facebook);
        Show(buttons->appleLogin, AppleSignInAvailable() && !facebook && !apple);
        Show(buttons->appleLogout, apple);
        Show(buttons->appleDelete, apple || (facebook && buttons->deleteWithFacebook));
    }
}

void NetworkUIManager::OnCreate() {
    BehaviourExtensions::MakeSingleton(this, Instance);
}

void NetworkUIManager::OnLoginFailed() {
    NetworkUIController::OnLoginFailed();
    // In the menu the refreshed buttons are the only sign of the failure.
    if (ui::SceneController::IsCurrentSceneMenu()) return;
    // Only the map has this popup; elsewhere the buttons tell enough.
    if (const ui::Popup* popup = ui::PopupReferenceHolderMap::ConnectFail(); popup && ui::PopupManager::Instance) {
        ui::PopupManager::Instance->OpenPopup(popup);
    }
}

void NetworkUIManager::CloseLoadingScreen() {
    // Raised before the flag falls, so a listener that calls ActivateLoadingScreen from here is
    // ignored. There is no check for a loading in progress: a login that fails without one still
    // raises this event.
    OnLoadingFinish.Raise();
    loadingInProgress = false;
}

void NetworkUIManager::AddFacebookGiftToNewUser() {
    GlimmerdropSaveLoadDataHandler::AddFacebookGiftToNewUser();
}

void NetworkUIManager::ActivateLoadingScreen() {
    // A second start during a loading is dropped, so listeners get one OnLoadingStart for it.
    if (loadingInProgress) return;
    loadingInProgress = true;
    OnLoadingStart.Raise();
}

void NetworkUIManager::OnLoadingFinished() {
    // The event also follows saves. Without this check, a save with no loading screen up would
    // enter the map again.
    if (!loadingInProgress) return;
    CloseLoadingScreen();
    if (ui::SceneController::IsCurrentSceneMapRegular() && ui::SceneController::Instance) {
        ui::SceneController::Instance->GoToMap(ui::SceneNames::Map, true, false);
    }
    loadingInProgress = false;
}

void NetworkButtonsPlaceholder::OnCreate() {
    using ui::Buttons;
    for (ui::ButtonListeners* button : Object().GetAllInChildren<ui::ButtonListeners>()) {
        const Ref<SceneObject> object = &button->Object();
        switch (button->buttonEnum) {
            case Buttons::Button_FacebookLogin: facebookLogin.push_back(object); break;
            // Inviting asks for a Facebook login.
            case Buttons::Button_Facebook_Logout:
            // The invite button shares the logout set, so it shows only during a Facebook login.
            case Buttons::Button_FacebookInvite: facebookLogout.push_back(object); break;
            case Buttons::Button_Apple_Login: appleLogin.push_back(object); break;
            case Buttons::Button_Apple_Logout: appleLogout.push_back(object); break;
            case Buttons::Button_DeleteAccount: appleDelete.push_back(object); break;
            default: break;
        }
    }
}

void NetworkButtonsPlaceholder::OnStart() {
    // Runs in OnStart because the lists must be filled by OnCreate before the refresh. With no
    // controller the buttons stay as the scene has them.
    if (NetworkUIController::Instance) NetworkUIController::Instance->SetCurrentButtonPlaceholder(*this);
}

}  // namespace glimmer::cloud
