/*
 * Two ball handlers follow launcher events while they are enabled: one turns its ball into the
 * chameleon of a random field colour, the other remembers the announced colour and shows it. Both
 * ask `LauncherLinks` for the event on enabling and again on disabling, and skip the step when
 * they get null.
 */
#include "gameplay/balls/type_changers.h"

#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/launcher_links.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/random.h"

namespace glimmer::gameplay {

void ChangeChameleonBallType::OnEnable() {
    if (Event<>* advancing = LauncherLinks::queueAdvancing()) {
        advancing->Subscribe(this, &ChangeChameleonBallType::ChangeType);
    }
}

void ChangeChameleonBallType::OnDisable() {
    if (Event<>* advancing = LauncherLinks::queueAdvancing()) advancing->Unsubscribe(this);
}

void ChangeChameleonBallType::ChangeType() {
    if (BallManager::AvailableColorsList().empty()) return;
    const BallColor color = Random::Rules().Pick(BallManager::AvailableColorsList());
    if (!PlainBalls.Contains(color)) return;

    // Carries the colour's place within `PlainBalls` over to `NewChameleonBalls`, so both ranges
    // must keep the colours in the same order. The third plain colour has offset 2 and gives the
    // third chameleon.
    const int offset = static_cast<int>(color) - static_cast<int>(PlainBalls.first);
    const auto chameleon = static_cast<BallColor>(static_cast<int>(NewChameleonBalls.first) + offset);
    BallManager::Instance->ChangeBallWithGivenTypeWithOutDestroying(chameleon, Ball());
    Ball().BallSR->sprite = fmt::format("balls/chameleon_new_{}", color);
}

void ChangeMirrorBallType::OnEnable() {
    if (Event<BallColor>* changing = LauncherLinks::mainBallChanging()) {
        changing->Subscribe(this, &ChangeMirrorBallType::ChangeType);
    }
}

void ChangeMirrorBallType::OnDisable() {
    if (Event<BallColor>* changing = LauncherLinks::mainBallChanging()) changing->Unsubscribe(this);
}

void ChangeMirrorBallType::ChangeType(BallColor newColor) {
    currentMirrorBallColor = newColor;
    // A booster has no colour to show, so the mirror keeps the last one.
    if (PlainBalls.Contains(newColor)) Ball().BallSR->sprite = fmt::format("balls/mirror_{}", newColor);
}

}  // namespace glimmer::gameplay
