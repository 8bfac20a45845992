/*
 * Connects the account buttons to the login services and builds the objects that keep those
 * services running. A button widget carries just a role; RegisterCloudScreens ties the role to a
 * handler, so a tap travels from the widget through ButtonListenerManager to a function here. A
 * Facebook login also attaches two listeners, which stay until the backend login succeeds or the
 * login fails. The same registration fills the hooks through which the scene controller and the
 * map settings reach the cloud code.
 */
#include "cloud/cloud_setup.h"

#include "cloud/friends/network_friend_controller.h"
#include "cloud/login/facebook_connection_manager.h"
#include "cloud/login/network_connection_manager.h"
#include "cloud/login/network_ui_controller.h"
#include "cloud/login/sign_in_with_apple.h"
#include "cloud/save/data_manager.h"
#include "cloud/save/glimmerdrop_save_load_data_handler.h"
#include "cloud/screens/account_popups.h"
#include "content/download/level_bundle_downloader.h"
#include "foundation/connection/internet_connection_listener.h"
#include "popups/settings/settings_popups.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/loading_object_controller.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::cloud {
namespace {

using namespace ui;

/// Outside the menu, the map's notice of no connection stands over what is open.
bool Offline() {
    // A true result means that the notice is already open, so a caller has nothing left to do but
    // return.
    if (InternetConnectionListener::IsOnline()) return false;
    if (SceneController::IsCurrentSceneMenu()) {
        PopupManager::Instance->OpenPopup(PopupReferenceHolderMainMenu::NoInternet());
    } else {
        PopupManager::Instance->OpenPopupAdditively(PopupReferenceHolderMap::NoConnection());
    }
    return true;
}

/// The owner of the login button's two handlers, so that each is attached once.
struct LoginButton final : Tracked {};
// The event tells listeners apart by their owner's address. A function-local static keeps one
// address for the whole run, so Unsubscribe finds what an earlier Subscribe added.
LoginButton& LoginListener() {
    static LoginButton listener;
    return listener;
}

// Drops both handlers together, since one answer settles the login and the other handler would
// otherwise stay attached. FacebookLogin also calls this when neither may be attached.
void DetachLoginHandlers() {
    FacebookConnectionManager::Instance()->OnDataCarrierConnect.Unsubscribe(&LoginListener());
    FacebookConnectionManager::Instance()->OnLoginFailed.Unsubscribe(&LoginListener());
}

/// After a Facebook login the menu is built anew, its content downloader with it. Only once the backend has taken the
/// login: a login that fails there is told where the player tapped.
void HandleLoginSuccessful() {
    DetachLoginHandlers();
    if (content::LevelBundleDownloader::Instance) content::LevelBundleDownloader::Instance->Object().Destroy();
    if (SceneController::Instance) SceneController::Instance->GoToMenu();
}

void HandleLoginFailed() {
    DetachLoginHandlers();
}

void FacebookLogin() {
    if (Offline()) return;
    FacebookConnectionManager* facebook = FacebookConnectionManager::Instance();
    // A player can tap again before the first login is answered. Without this step the handlers
    // would be attached twice, and one success would run HandleLoginSuccessful twice.
    DetachLoginHandlers();
    // Attached before Login, so that an answer raised during that call is heard too.
    facebook->OnDataCarrierConnect.Subscribe(&LoginListener(), HandleLoginSuccessful);
    facebook->OnLoginFailed.Subscribe(&LoginListener(), HandleLoginFailed);
    facebook->Login();
}

void AppleLogin() {
    if (Offline()) return;
    SignInWithApple::Instance()->Login();
}

void DeleteAccount() {
    if (GlimmerdropSaveLoadDataHandler::Instance) GlimmerdropSaveLoadDataHandler::Instance->DeleteData();
    PopupManager::Instance->CloseThenOpenPopup(PopupReferenceHolderMap::DeleteAccount(),
                                               PopupReferenceHolderMap::DeleteAccountConfirm());
}

// The recipe is made once, on first use, and its function fills an object when AddCloud adds it.
// The login and save components share that one object, so they are created and destroyed together.
const Template& ConnectionsObject() {
    static const Template recipe{"NetworkConnections", [](SceneObject& object) {
                                     object.Add<FacebookConnectionManager>();
                                     object.Add<SignInWithApple>();
                                     object.Add<PlayfabConnectionManager>();
                                     object.Add<PlayfabDataManager>();
                                     object.Add<GlimmerdropSaveLoadDataHandler>();
                                     object.Add<PlayfabFacebookConnection>();
                                     object.Add<PlayfabAppleConnection>();
                                     object.Add<NetworkConnectionManager>();
                                 }};
    return recipe;
}

}  // namespace

// Meant to be called once: the loading subscriptions below belong to Forever() and nothing here
// takes them back. Button roles must be registered before a tap on them can reach a handler.
void RegisterCloudScreens() {
    PopupCatalogue::Add<DeleteAccountPopup>(PopupRole::DeleteAccount, In::Map);
    PopupCatalogue::Add<DeleteAccountConfirmPopup>(PopupRole::DeleteAccountConfirm, In::Map);

    using enum Buttons;
    ButtonListenerManager::Register(Button_FacebookLogin, FacebookLogin);
    ButtonListenerManager::Register(Button_Facebook_Logout, [] { FacebookConnectionManager::Instance()->Logout(); });
    ButtonListenerManager::Register(Button_Apple_Login, AppleLogin);
    ButtonListenerManager::Register(Button_Apple_Logout, [] { SignInWithApple::Instance()->Logout(); });
    ButtonListenerManager::Register(Button_FacebookInvite, [] {
        FacebookClient::AppRequest("Let's Play Glimmer Drop", "Let's Play Glimmer Drop");
    });
    ButtonListenerManager::Register(Button_DeleteAccountConfirm, DeleteAccount);

    SceneController::SaveToCloud = NetworkConnectionManager::SaveData;
    // Stores a function rather than a widget, so the settings popup gets a fresh set of buttons
    // whenever it asks.
    popups::MapSettingsUI::AccountSection = [] { return AccountButtons(true, true); };
    // Looks the loading object up when the event comes, not at registration, because the current
    // one may differ by then or be absent.
    NetworkUIManager::OnLoadingStart.Subscribe(Forever(), [] {
        if (LoadingObjectController::Instance) LoadingObjectController::Instance->OpenOnSceneLoadingObject();
    });
    NetworkUIManager::OnLoadingFinish.Subscribe(Forever(), [] {
        if (LoadingObjectController::Instance) LoadingObjectController::Instance->CloseOnSceneLoadingObject();
    });
}

// The friends' manager uses FacebookConnectionManager::Instance() without a check when it starts,
// so the connections object has to be in place by then.
void AddCloud(SceneObject& root) {
    root.AddChild(ConnectionsObject());
    root.AddChild("NetworkUIManager").Add<NetworkUIManager>();
    root.AddChild("NetworkFriendManager").Add<NetworkFriendManager>();
}

// The Facebook login is the one button that starts visible; the others are built hidden until the
// login state calls for them. The placeholder sits on the column that holds them all.
Widget AccountButtons(bool withInvite, bool withDelete) {
    Widgets buttons{
        TextButton(Phrase("Log in with Facebook"), Hue::Blue, "icons/profile")
            .Named("FacebookLogin")
            .Add<ButtonListeners>(Buttons::Button_FacebookLogin),
        TextButton(Phrase("Log out"), Hue::Grey, "icons/exit")
            .Named("FacebookLogout")
            .Hidden()
            .Add<ButtonListeners>(Buttons::Button_Facebook_Logout),
        TextButton(Phrase("Sign in with Apple"), Hue::Grey)
            .Named("AppleLogin")
            .Hidden()
            .Add<ButtonListeners>(Buttons::Button_Apple_Login),
        TextButton(Phrase("Log out"), Hue::Grey, "icons/exit")
            .Named("AppleLogout")
            .Hidden()
            .Add<ButtonListeners>(Buttons::Button_Apple_Logout),
    };
    // This link carries Button_DeleteAccount, while the deletion hangs on
    // Button_DeleteAccountConfirm, so tapping it does not run DeleteAccount.
    if (withDelete) {
        buttons.push_back(LinkButton(Phrase("Delete account"))
                              .Named("DeleteAccount")
                              .Hidden()
                              .Add<ButtonListeners>(Buttons::Button_DeleteAccount));
    }
    if (withInvite) {
        buttons.push_back(TextButton(Phrase("Invite friends"), Hue::Green, "icons/friends")
                              .Named("Invite")
                              .Hidden()
                              .Add<ButtonListeners>(Buttons::Button_FacebookInvite));
    }
    return Column(std::move(buttons)).Named("Account").Add<NetworkButtonsPlaceholder>();
}

// Uses the same names, roles and placeholder as the matching buttons of AccountButtons, so a tap
// here ends in the same handlers. A change of a role or name there belongs here as well.
Widget MapAccountButtons() {
    return Column({IconButton("icons/friends", Hue::Green, 124)
                       .Named("Invite")
                       .Hidden()
                       .Add<ButtonListeners>(Buttons::Button_FacebookInvite),
                   IconButton("icons/profile", Hue::Blue, 124)
                       .Named("FacebookLogin")
                       .Add<ButtonListeners>(Buttons::Button_FacebookLogin)},
                  18)
        .Named("Account")
        .Add<NetworkButtonsPlaceholder>();
}

}  // namespace glimmer::cloud
