/*
 * Shows how to aim: a hand sweeps from side to side and the aim line follows it until the player
 * holds the pointer down. Start raises aimTutorialActive on GameTutorial and runs Sweep on
 * InGameManager; the loop lasts as long as that flag, so clearing it from elsewhere ends the sweep
 * too.
 */
#include "popups/tutorials/aim_demonstration.h"

#include "gameplay/level/in_game_manager.h"
#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/storage/preferences.h"
#include "popups/tutorials/game_tutorial.h"
#include "popups/tutorials/interactive_tutorials.h"
#include "shooting/aim/glimmerdrop_aim.h"
#include "shooting/launcher/catapult_manager.h"
#include "ui/kit/motion.h"

namespace glimmer::popups {
namespace {

using gameplay::InGameManager;

/// To either side, in world units.
constexpr float Reach = 3;
// The flag stays up this long after the player's first touch, although the hand is already hidden.
constexpr double HandOverSeconds = 0.5;

}  // namespace

Widget AimDemonstration::Layout() {
    const Widget glove = Icon("kit/hand").Pivot({0.39f, 0.97f}).Rotate(24);
    return Box({Box({Icon("effects/ring", 150).Add<ui::Pulse>(0.15f), glove})
                    .Named("Hand_01")
                    .At(Anchor::Bottom, {0, 900})
                    .Bind(&hand)})
        .Stretch();
}

void AimDemonstration::Start() {
    Object().SetActive(true);
    GameTutorial::Instance->aimTutorialActive = true;
    // The first throw hides the tutorial, and the sweep must still see itself out.
    InGameManager::Instance->StartRoutine(Sweep());
    LetPlayBegin();
}

Routine AimDemonstration::Sweep() {
    Log::Info("AimMousePos");
    const Ref<GameTutorial> tutorial = GameTutorial::Instance;
    float x = 0, direction = 1;
    co_await WaitFor::EndOfFrame();

    while (tutorial->aimTutorialActive) {
        // A touch counts only while the level is in play, so one made during a pause leaves the
        // demonstration running.
        if (Input::PointerHeld() && InGameManager::Instance->IsCurrentGameStateThis(gameplay::GameStatus::Playing)) {
            Preferences::SetInt("AimTutorialActive", 1);
            hand->SetActive(false);
            co_await WaitFor::Seconds(HandOverSeconds);
            tutorial->aimTutorialActive = false;
            break;
        }
        x += direction * changeAmount * Time::Delta();
        // The direction is set by the side, not flipped. After a long frame x may be 3.2 and then
        // 3.1, still beyond 3: both give -1, while a flip would send the hand outwards again.
        if (std::abs(x) > Reach) direction = x > 0 ? -1 : 1;
        hand->SetPosition({x, hand->Position().y});
        const Vec2 origin = shooting::CatapultManager::Instance->MainCatapult()->GetBallHolderPosition();
        shooting::GlimmerdropAim::Instance->CalculateAndDrawLineTowardsAim(Normalized(hand->Position() - origin));
        co_await WaitFor::EndOfFrame();
    }
    tutorial->SetActiveFalse();
}

}  // namespace glimmer::popups
