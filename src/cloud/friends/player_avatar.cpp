/*
 * Switches the parts of the player's picture to match the crown, the Facebook login and the paid
 * pass. The crown is chosen once, on creation, while the picture and the frame are set at the
 * start and again when an event reports a change. The login event is heard only while the
 * component is enabled.
 */
#include "cloud/friends/player_avatar.h"

#include "cloud/login/facebook_connection_manager.h"
#include "cloud/login/network_ui_controller.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/crown/crown_manager.h"
#include "platform/net/network.h"
#include "platform/runtime/log.h"
#include "platform/services/facebook_client.h"
#include "platform/widgets/image.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::cloud {
namespace {

// A part that was not set is skipped, so a layout may leave some out.
void Show(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void PlayerAvatar::OnCreate() {
    if (ui::SceneController::IsCurrentSceneMapReward()) return;
    const int crown = features::CrownManager::CrownNumber();
    // Crowns 2, 3 and 4 give indexes 0, 1 and 2, and 7 also gives 2. Crown 1 gives -1, which
    // matches no index and hides every image.
    const int shown = crown >= 2 && crown <= 4 ? crown - 2 : crown > 4 ? 2 : -1;
    for (int index = 0; index < std::ssize(crownImages); ++index) Show(crownImages[index], index == shown);
}

void PlayerAvatar::OnStart() {
    RefreshImage();
    RefreshFrame();
    FacebookConnectionManager::Instance()->OnLogout.Subscribe(this, &PlayerAvatar::RefreshImage);
    features::BattlePassManager::VipStatusChanged.Subscribe(this, &PlayerAvatar::RefreshFrame);
}

void PlayerAvatar::OnEnable() {
    FacebookConnectionManager::Instance()->OnLoginSuccessful.Subscribe(this, &PlayerAvatar::ShowPicture);
    ShowPicture();
}

void PlayerAvatar::OnDisable() {
    FacebookConnectionManager::Instance()->OnLoginSuccessful.Unsubscribe(this, &PlayerAvatar::ShowPicture);
}

void PlayerAvatar::RefreshImage() {
    // Without a network the character is shown, even if the player is logged in.
    const bool facebook = Network::IsReachable() && FacebookClient::IsLoggedIn();
    Show(imageRooster, !facebook);
    Show(imageAvatar, facebook);
    if (facebook) ShowPicture();
}

void PlayerAvatar::ShowPicture() {
    if (!fbImage) return;
    fbImage->SetSprite(NetworkUIController::ProfilePic);
    // Hidden while there is no picture yet; a later successful login calls this again.
    fbImage->Object().SetActive(static_cast<bool>(NetworkUIController::ProfilePic));
}

void PlayerAvatar::RefreshFrame() {
    const bool paid = features::BattlePassManager::IsPaidBattlePassBought();
    Log::Info("Golden frame control: {}", paid ? "True" : "False");
    Show(goldenFrame, paid);
    Show(defaultFrame, !paid);
}

}  // namespace glimmer::cloud
