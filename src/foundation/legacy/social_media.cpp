/*
 * Ties the social buttons to the height of the main camera: SocialMedia shows or hides its three
 * objects every frame, and a SocialButton opens its link on a press only if its CanOpen agrees.
 */
#include "foundation/legacy/social_media.h"

#include "platform/graphics/camera.h"
#include "platform/runtime/scenes.h"
#include "platform/services/links.h"
#include "platform/storage/settings.h"

namespace glimmer::inline foundation {

namespace {

constexpr int ButtonsCameraHeight = 271;

bool IsCameraAtLeast(int height) {
    const auto camera = Camera::Main();
    // Without a main camera the answer is false, so the buttons are hidden and presses that depend
    // on height do nothing.
    return camera && camera->Object().Position().y >= static_cast<float>(height);
}

}  // namespace

void SocialMedia::Update() {
    const bool shown = IsCameraAtLeast(hideVar);
    for (const auto& button : {twitter, facebook, instagram}) button->SetActive(shown);
}

void SocialMediaLinks::OpenURI() const {
    Links::Open(URI);
}

void SocialButton::OnPointerDown(const PointerEvent&) {
    if (CanOpen()) Links::Open(Settings::GetString(linkSetting));
}

bool SocialButton::CanOpen() const {
    return IsCameraAtLeast(ButtonsCameraHeight);
}

bool LikeButtonIns::CanOpen() const {
    // A callback that was not set counts as a closed shop, which leaves only the height test.
    return !(isLivesShopOnTop && isLivesShopOnTop()) && SocialButton::CanOpen();
}

bool LikeButtonTwitter::CanOpen() const {
    const SceneObject* canvas = Scenes::Find("Canvas");
    const SceneObject* menuPlay = canvas ? canvas->Find("MenuPlay") : nullptr;
    // If either object is not found, the menu counts as closed and the height decides.
    return !(menuPlay && menuPlay->IsActiveSelf()) && SocialButton::CanOpen();
}

}  // namespace glimmer::inline foundation
