/*
 * Hands out the streak's gifts before a level: icons fly out of a crown hat into a row of slots,
 * and then each gift plays its own animation. AddTo builds the hat and its slots hidden, and
 * OnCreate loads the gift list for the current crown number. RunSequence either reports no action
 * or starts HatRoutine, which reports completion at its end. The crown number less 2 is the index
 * of both the gift list and the hat's sprite, so 2 to 4 map to 0 to 2.
 */
#include "features/crown/crown_pre_play_controller.h"

#include "features/crown/crown_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/audio/audio_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/animation/figure.h"
#include "platform/animation/tween.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "shooting/gifts/pre_play_gift_animation.h"
#include "shooting/gifts/pre_play_gift_setter.h"
#include "shooting/launcher/rooster.h"
#include "ui/kit/motion.h"
#include "ui/kit/theme.h"

namespace glimmer::features {
namespace {

using shooting::PrePlayInOuts;
using shooting::Rooster;

/// In world units. The hat hangs above the launcher, clear of the field's lowest rows.
constexpr Vec2 HatCentre{0, 0}, TopSize{3.4f, 3.4f}, SlotSize{1.3f, 1.3f};
// Slot places are relative to the hat, with the gap measured from centre to centre.
constexpr float SlotY = -2.1f, SlotGap = 1.45f;
/// Under the flying gift icons, which are drawn at 20 over the popups.
constexpr int HatOrder = 12;
// The number of slots built, and so the most icons that can fly to a place of their own.
constexpr int MaxGifts = 3;

}  // namespace

CrownPrePlayController::CrownPrePlayController() : firstGiftsSO(&shooting::PrePlayGiftSetter::Crown()) {}

CrownPrePlayController& CrownPrePlayController::AddTo(SceneObject& root) {
    SceneObject& object = root.AddChild("CrownPrePlayController");
    auto& controller = object.Add<CrownPrePlayController>();

    SceneObject& hat = object.AddChild("CrownHat", HatCentre);
    SceneObject& rays = hat.AddChild("Rays");
    rays.Add<ui::Spin>(-30);
    auto& light = rays.Add<SpriteRenderer>("effects/rays", SortingLayer::Popup, HatOrder - 2);
    light.size = Vec2{6.2f, 6.2f};
    light.color = ui::Theme::Gold.WithAlpha(0.7f);
    SceneObject& top = hat.AddChild("Top", {0, 0.5f});
    top.Add<SpriteRenderer>("rewards/crown_1", SortingLayer::Popup, HatOrder).size = TopSize;

    SceneObject& slots = hat.AddChild("Gifts");
    for (int slot = 0; slot < MaxGifts; ++slot) {
        SceneObject& place = slots.AddChild(fmt::format("Slot{}", slot + 1));
        place.Add<SpriteRenderer>("kit/round_cream", SortingLayer::Popup, HatOrder - 1).size = SlotSize;
        place.SetActive(false);
    }
    // Nothing shows until OpenCrownHat switches the hat on.
    hat.SetActive(false);

    controller.crownHatParent = hat;
    controller.crownHatTopImage = top;
    controller.rewardParentObject = slots;
    controller.rewardPosition = top;
    controller.crownHatSprites = {{0, "rewards/crown_1"}, {1, "rewards/crown_2"}, {2, "rewards/crown_3"}};
    return controller;
}

bool CrownPrePlayController::HasGifts() const {
    for (const auto& list : firstGiftsSO->GiftEnumsList) {
        if (!list.empty()) return true;
    }
    return false;
}

void CrownPrePlayController::OnCreate() {
    ClaimSlot(Instance, Duplicate::TakesOver);
    // Read now and held in _crownNumber, because the first throw of the level brings the stored
    // number down to 1.
    if (CrownManager::CrownNumber() > CrownManager::NoCrown) PrepareCrownData();
}

void CrownPrePlayController::OnEnable() {
    // A 2 needs no change, as AddTo has already given the hat that sprite.
    if (_crownNumber > 2) SetCrownTexture(_crownNumber);
}

void CrownPrePlayController::PrepareCrownData() {
    _crownNumber = CrownManager::CrownNumber();
    const int list = _crownNumber - 2;
    if (list < 0 || list >= static_cast<int>(firstGiftsSO->GiftEnumsList.size())) {
        // Nothing to hand out for a number beyond the lists; the step then has nothing to do.
        Log::Error("CrownPrePlayController | No gift list for crown number {}", _crownNumber);
        // Below 2, so RunSequence reports no action instead of opening an empty hat.
        _crownNumber = 0;
        return;
    }
    _crownGifts = firstGiftsSO->ConvertGiftEnumsToPreGameGift(list);
    _crownGiftCount = static_cast<int>(_crownGifts.size());
    // The same list in its plain form: HatRoutine finds the icons by these values and plays the
    // animations from _crownGifts.
    _crownGiftEnumList = firstGiftsSO->GiftEnumsList.at(static_cast<std::size_t>(list));
}

void CrownPrePlayController::SetCrownTexture(int crownNumber) {
    // Crown 3 looks up key 1 and gets "rewards/crown_2". A number without an entry leaves the
    // sprite as it is.
    const auto sprite = crownHatSprites.find(crownNumber - 2);
    if (sprite != crownHatSprites.end()) crownHatTopImage->Require<SpriteRenderer>().sprite = sprite->second;
}

void CrownPrePlayController::RunSequence() {
    // The state changes even when the step turns out to have nothing to do.
    if (gameplay::InGameManager::Instance)
        gameplay::InGameManager::Instance->SetCurrentGameState(gameplay::GameStatus::Crown);
    if (_crownNumber < 2 || RewardMapManager::IsOnRewardMap()) return OnSequenceElementNoAction();
    StartRoutine(HatRoutine());
}

// Runs over many frames, so the order of its waits is what keeps throw, flight and gifts apart.
// The icons are borrowed from PrePlayInOuts and have to be given back to it before the hat closes.
Routine CrownPrePlayController::HatRoutine() {
    Rooster& rooster = *Rooster::Instance;
    std::string idle, hat;
    switch (_crownNumber) {
        case 2: idle = rooster.Crown1_Idle, hat = rooster.Crown1_Hat; break;
        case 3: idle = rooster.Crown2_Idle, hat = rooster.Crown2_Hat; break;
        case 4: idle = rooster.Crown3_Idle, hat = rooster.Crown3_Hat; break;
        default: co_return;
    }
    Log::Info("CrownPrePlayController | PlayCrownAnimation");
    Log::Info("CrownPrePlayController | idleAnimation : " + idle);
    Log::Info("CrownPrePlayController | throwAnimation : " + hat);
    co_await WaitFor::Seconds(0.25);
    Figure& figure = rooster.skeletonAnimation();
    figure.PlayOnce(hat);
    // The throw plays once, and the queued loop takes over so that the launcher does not stop on
    // its last frame.
    figure.Queue(rooster.idleAnimation, {.loop = true});
    co_await WaitFor::Seconds(crownHatWaitCenterOfScreenDuration);

    // The gifts come out of the hat, each to a slot of its own.
    PrePlayInOuts& holder = *PrePlayInOuts::Instance;
    inOuts.clear();
    for (const shooting::PreGiftEnums kind : _crownGiftEnumList) {
        SceneObject& icon = holder.GetPreGiftInOutObjectByEnum(kind);
        // An animation still running on the icon would go on moving it after it has been placed in
        // the hat.
        Tween::CompleteAll(icon);
        icon.SetParent(rewardPosition.Get());
        icon.SetPosition(rewardPosition->Position());
        icon.SetLocalScale(0.4f);
        icon.SetActive(true);
        inOuts.emplace_back(&icon);
    }
    // Gifts beyond the slots get no flight, yet their own animations still play further down.
    const int shown = std::min(_crownGiftCount, rewardParentObject->ChildCount());
    for (int slot = 0; slot < shown; ++slot) {
        rewardParentObject->Child(slot).SetActive(true);
        co_await WaitFor::NextFrame();
    }
    // Centres the row under the hat: three slots stand at -1.45, 0 and 1.45, two at -0.725 and
    // 0.725, and a single one at 0.
    const float left = -SlotGap * static_cast<float>(shown - 1) / 2;
    for (int slot = 0; slot < shown; ++slot) {
        rewardParentObject->Child(slot).SetLocalPosition({left + SlotGap * static_cast<float>(slot), SlotY});
    }
    Tween flight = Tween::Sequence(this);
    for (std::size_t index = 0; index < inOuts.size(); ++index) {
        if (static_cast<int>(index) >= shown) break;
        SceneObject& icon = *inOuts[index];
        // Read only after the loop above has placed the slots, or the icons would fly to where the
        // slots were before.
        const Vec2 slotAt = rewardParentObject->Child(static_cast<int>(index)).Position();
        flight.Join(Tween::Move(icon, slotAt, crownHatRewardsFlyToTargetDuration).SetEase(Ease::OutBack));
        flight.Join(Tween::Scale(icon, 0.75f, crownHatRewardsFlyToTargetDuration));
    }
    AudioManager::PlaySound(GameAudioNames::CollectUISound);
    // Move and scale run side by side for this same duration, so one wait covers the whole flight.
    co_await WaitFor::Seconds(crownHatRewardsFlyToTargetDuration);
    // The icons hang under the hat's top, so closing the hat while they are still its children
    // would hide them with it. An icon may be gone by now, hence the check.
    for (const Ref<SceneObject>& icon : inOuts) {
        if (icon) icon->SetParent(&holder.Object());
    }
    co_await WaitFor::EndOfFrame();
    CloseCrownHat();

    // One gift after another, each awaited before the next begins; the wait that follows gives the
    // last one time to finish.
    for (const auto& gift : _crownGifts) co_await gift->PreGiftAnimationPlay();
    co_await WaitFor::Seconds(shooting::PrePlayGiftAnimation::AnimDuration);
    // A gift that found nothing to land on never set out: it must not stay hanging where the hat was.
    for (const Ref<SceneObject>& icon : inOuts) {
        if (!icon || !icon->IsActiveSelf()) continue;
        icon->SetActive(false);
        // Back to the menu position and full size, as the flight left the icon at a slot and at
        // 0.75.
        icon->SetPosition(holder.menuPlayInOutPos->Position());
        icon->SetLocalScale(1);
    }
    // Reported only when the icons are put away, since the sequence may move on from here.
    OnSequenceElementCompleted();
}

void CrownPrePlayController::OpenCrownHat() {
    SceneObject& hat = *crownHatParent;
    hat.SetActive(true);
    // Position, scale and turn are set before the tweens begin, so that each opening starts from
    // the launcher and not from where the last one ended. Without a launcher the hat starts at the
    // centre, and only the turn from -35 to 0 is seen.
    hat.SetPosition(Rooster::Instance ? Rooster::Instance->crownPosition() : HatCentre);
    hat.SetLocalScale(1);
    hat.SetLocalRotation(-35);
    Tween::Move(hat, HatCentre, 1);
    Tween::Rotate(hat, 0, 1);
    AudioManager::PlaySound(GameAudioNames::PopupOpenCloseSound);
}

void CrownPrePlayController::CloseCrownHat() {
    crownHatParent->SetActive(false);
}

}  // namespace glimmer::features
