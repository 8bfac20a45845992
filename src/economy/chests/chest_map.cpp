/*
 * Builds the chest widget for a map button and answers taps on it. Layout wraps the chest as a
 * tappable widget and adds both components, so that OnStart finds the Button and the tap handler
 * finds the sounds it requires. Each tap goes to ChestManager, which decides between the claim
 * popup and the info popup.
 */
#include "economy/chests/chest_map.h"

#include "economy/chests/chest_manager.h"
#include "foundation/audio/audio_manager.h"
#include "ui/kit/kit.h"

namespace glimmer::economy {
namespace {

constexpr float ChestSide = 210, LidDelay = 0.4f;

}  // namespace

Widget ChestMap::Layout(const std::string& look, bool isEarned) {
    const Widget chest = Icon("rewards/chest_" + look, ChestSide).Add<ui::Pulse>(isEarned ? 0.08f : 0.03f);
    return ui::Tappable(isEarned ? ui::Shining(chest, 2 * ChestSide) : Stack({chest}))
        .Named("Chest")
        .At(Anchor::Center, {0, 16})
        .SortAt(SortingLayer::Foreground, 1)
        .Add<ChestAnimationEventTriggering>()
        .Add<ChestMap>();
}

void ChestMap::OnStart() {
    Object().Require<Button>().Clicked.Subscribe(this, [this] {
        auto& sounds = Object().Require<ChestAnimationEventTriggering>();
        // The result picks the sound: true means the claim popup is open, false that the chest
        // cannot be claimed yet.
        ChestManager::Instance->OpenClaimScreenOrPopup(true) ? sounds.PlayIdleSound() : sounds.PlayFailSound();
    });
}

void ChestAnimationEventTriggering::PlayFailSound() {
    AudioManager::PlaySound(MapAudioNames::ChestFail);
}

void ChestAnimationEventTriggering::PlayIdleSound() {
    AudioManager::PlaySound(MapAudioNames::ChesNewIdle);
}

void ChestAnimationEventTriggering::PlayCloseSound() {
    AudioManager::PlaySound(MapAudioNames::ChestClose);
}

void ChestAnimationEventTriggering::PlayOpenSound() {
    After(LidDelay, [] { AudioManager::PlaySound(MapAudioNames::BattlePass_ChestOpenMinimized); });
}

}  // namespace glimmer::economy
