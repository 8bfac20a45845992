/*
 * Chooses or starts the visuals of scene objects: a random picture, a random clip number, a named
 * clip, or scenery tied to the camera. Most of the work happens once, at start or on enabling,
 * while the spawner reacts to trigger events and the target follower turns its object on every
 * update.
 */
#include "screens/legacy/scenery.h"

#include "features/reward_map/reward_map_manager.h"
#include "platform/animation/animator.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/collider.h"
#include "platform/runtime/random.h"
#include "platform/widgets/image.h"

namespace glimmer::ui {
namespace {

constexpr int LastSpecialRound = 91;

// Odd reward indices up to and including 91 count: 1 and 91 do, while 2 and 93 don't.
bool IsSpecialRound(int rewardIndex) {
    return rewardIndex % 2 == 1 && rewardIndex <= LastSpecialRound;
}

bool IsCamera(const Collider& collider) {
    return collider.Object().name == "Main Camera";
}

}  // namespace

void Background::OnStart() {
    const bool onRewardMap = features::RewardMapManager::IsOnRewardMap();
    if (onRewardMap && !IsSpecialRound(features::RewardMapManager::Instance()->RewardMapData().rewardIndex)) return;
    const std::vector<Art>& choices = onRewardMap ? specialDayPictures : pictures;
    // An empty list leaves the sprite as it was set in the scene.
    if (!choices.empty()) Object().Require<SpriteRenderer>().sprite = Random::Looks().Pick(choices);
}

void AnimatorRandomClipPlayer::PlayRandomAnimationClip() {
    if (!animator) animator = Object().Require<Animator>();
    animator->SetNumber(parameter, Random::Looks().Range(0, clipCount));
}

void AnimationSpawner::OnCreate() {
    auto& area = Object().Require<Collider>();
    area.TriggerEntered.Subscribe(this, &AnimationSpawner::OnEntered);
    area.TriggerExited.Subscribe(this, &AnimationSpawner::OnExited);
}

void AnimationSpawner::OnEntered(Collider& other) {
    if (!IsCamera(other)) return;
    // Later visits show the same object again, so nothing is made twice while it exists.
    if (instantiatedObject) return instantiatedObject->SetActive(true);
    // The field itself is changed, so from here on it holds the scale in use.
    if (Scale == 0) Scale = 1;
    instantiatedObject = SceneObject::Instantiate(obj, Object().Position(), &Object());
    instantiatedObject->SetRotation(Rotation);
    instantiatedObject->SetLocalScale(Scale);
}

void AnimationSpawner::OnExited(Collider& other) {
    // Other colliders also reach this trigger, and the camera may leave before any scenery was
    // made.
    if (IsCamera(other) && instantiatedObject) instantiatedObject->SetActive(false);
}

void RewardIcon::SetIconSprite(int i) {
    icon->SetSprite(sprites.at(i));
}

void GameOverChick::OnStart() {
    Object().Require<Animator>().PlayLoop(Broken);
}

void HearQuit::OnStart() {
    Object().Require<Animator>().PlayOnce(Broken);
}

void LookAtTargetin::Update() {
    if (!target) return;
    const Vec2 way = target->Position() - Object().Position();
    // The angle runs counterclockwise from the positive x axis: a target straight above gives 90
    // degrees, one up and to the right at equal distances gives 45.
    Object().SetRotation(glm::degrees(std::atan2(way.y, way.x)));
}

}  // namespace glimmer::ui
