/*
 * Keeps an avatar object for each friend under one manager and shows them while a map scene is
 * open. Each scene load runs SetFriendAvatars, which rebuilds the avatars if needed and starts a
 * wait for the picture on each. An avatar and the friends' list share one FriendData, which is how
 * a picture downloaded later reaches the waiting avatar. PictureShown then announces the avatar,
 * and SetPosition can place it.
 */
#include "cloud/friends/avatar_manager.h"

#include "cloud/friends/network_friend_controller.h"
#include "cloud/login/facebook_connection_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "ui/kit/kit.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::cloud {
namespace {

constexpr float AvatarScale = 0.6f, PictureSize = 150, FrameSize = 190;

const Template& FriendAvatarTemplate() {
    static const Template recipe{
        "FriendAvatar", [](SceneObject& object) {
            auto& avatar = object.Add<FriendAvatar>();
            SceneObject& canvas = Canvas::CreateInWorld(object, SortingLayer::Foreground, 1);
            avatar._childCanvas = &canvas;
            using namespace ui;
            // The picture starts hidden and without art over its round frame. Bind stores it in
            // avatar.image, where WaitForPicture finds it.
            Box({Icon("kit/round_cream", FrameSize), Icon(Art{}, PictureSize).Bind(&avatar.image).Hidden()})
                .Named("Picture")
                .AddTo(canvas);
        }};
    return recipe;
}

}  // namespace

void AvatarManager::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void AvatarManager::OnEnable() {
    ui::SceneController::OnSceneLoaded.Subscribe(this, &AvatarManager::SetFriendAvatars);
    FacebookConnectionManager::Instance()->OnLogout.Subscribe(this, &AvatarManager::ClearAvatars);
}

void AvatarManager::OnDisable() {
    ui::SceneController::OnSceneLoaded.Unsubscribe(this);
    FacebookConnectionManager::Instance()->OnLogout.Unsubscribe(this);
}

void AvatarManager::OnStart() {
    Preferences::SetInt(SessionKey, Preferences::GetInt(SessionKey) + 1);
}

void AvatarManager::SetFriendAvatars() {
    NetworkFriendController* controller = NetworkFriendController::Instance.Get();
    if (!controller) return;
    // The children are the measure of what exists: with 3 friends and 2 children, both children go
    // and three new avatars are made.
    if (std::ssize(controller->Friends) != Object().ChildCount()) {
        for (SceneObject* child : Object().Children()) child->Destroy();
        avatars.clear();
        // CreateAvatar builds an object only for a friend without one, so the old references have
        // to be cleared first.
        for (const std::shared_ptr<FriendData>& friendData : controller->Friends) friendData->avatar = {};
        for (const std::shared_ptr<FriendData>& friendData : controller->Friends) CreateAvatar(friendData);
    }
    const bool onMap = ui::SceneController::IsCurrentSceneMapAny();
    for (const Ref<SceneObject>& avatar : avatars) {
        if (!avatar) continue;
        avatar->SetActive(onMap);
        if (onMap) {
            FriendAvatar& friendAvatar = avatar->Require<FriendAvatar>();
            // Runs on each map load. A picture that is already there passes the wait at once, so
            // PictureShown is raised again for the new map.
            friendAvatar.StartRoutine(friendAvatar.WaitForPicture());
        }
    }
}

void AvatarManager::CreateAvatar(const std::shared_ptr<FriendData>& friendData) {
    if (!friendData->avatar) {
        SceneObject& avatar = SceneObject::Instantiate(FriendAvatarTemplate(), &Object());
        avatars.emplace_back(&avatar);
        friendData->avatar = &avatar;
    }
    friendData->avatar->Require<FriendAvatar>().friendData = friendData;
}

void AvatarManager::ClearAvatars() {
    // Empties the list along with the objects; otherwise the next scene load would find more
    // friends than children and build the avatars again.
    if (NetworkFriendController::Instance) NetworkFriendController::Instance->Friends.clear();
    avatars.clear();
    for (SceneObject* child : Object().Children()) child->Destroy();
}

void FriendAvatar::OnStart() {
    Object().SetLocalScale(AvatarScale);
}

// Checks once a frame until both the friend and the picture are set. The sprite goes in before the
// image is shown, and the event comes last, so listeners get a finished avatar.
Routine FriendAvatar::WaitForPicture() {
    while (!friendData || !friendData->picture) co_await WaitFor::NextFrame();
    image->SetSprite(friendData->picture);
    image->Object().SetActive(true);
    PictureShown.Raise(*this);
}

void FriendAvatar::SetPosition(Vec2 position) {
    Object().SetActive(true);
    // Offset is in canvas units and position in world units, hence the division.
    Object().SetLocalPosition(position + Offset / CanvasUnitsPerWorldUnit);
    if (_childCanvas) {
        if (auto* sorted = _childCanvas->Get<Sorted>()) {
            sorted->overrideSorting = true;
            sorted->SetSorting(SortingLayer::Foreground, 0);
        }
    }
}

void FriendAvatar::HideAvatar() {
    // Does nothing once the component has been destroyed, as ClearAvatars does to its object.
    if (IsAlive()) Object().SetActive(false);
}

}  // namespace glimmer::cloud
