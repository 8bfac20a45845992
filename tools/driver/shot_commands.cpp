/*
 * Plays the launcher the way a finger would: an angle becomes a press, a hold and a release. Shoot
 * calls Aim, which passes tutorials, waits for the ball and presses, and then lets go. Autoplay
 * repeats WaitToShoot and TakeShot, in which the bot looks at the field, chooses a ball and an
 * angle, and has them carried out by Swap and Shoot. Posted input is followed by DeliverInput
 * before anything reads its effect. The state lives in the game's singletons, so Aim, Swap and
 * Autoplay first insist on a level in play.
 */
#include "tools/driver/shot_commands.h"

#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/time.h"
#include "shooting/aim/glimmerdrop_aim.h"
#include "shooting/launcher/catapult_ball_swapper.h"
#include "shooting/launcher/catapult_manager.h"
#include "tools/driver/commands.h"
#include "tools/driver/level_view.h"
#include "tools/driver/tutorial_view.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::driver {
namespace {

using namespace gameplay;
using namespace shooting;

/// How far from the launcher the finger may go, in world units, to find a spot that no widget covers.
constexpr float Reaches[] = {4, 3, 2, 5, 7, 9};
// Limits for RunUntil. Running out of LongestHold at most costs a shot, while running out of
// LongestTurn throws.
constexpr double LongestHold = 1, LongestTurn = 60;
// Counted in a row: a ball that flies sets the count back to 0.
constexpr int MostRefusedShots = 3;

void RequireLevel() {
    if (!IsInLevel()) throw std::runtime_error("no level is being played");
}

// Goes through the reaches in their order of preference, 4 units first, and takes the first point
// that is in view and under no widget. The angle stays the same for all of them, so the choice
// doesn't alter the shot.
Vec2 FingerFor(float degrees) {
    const View view = View::Current();
    const auto at = [&](float reach) {
        // Starts straight up and negates the angle, since the aim counts positive to the right: 90
        // degrees at reach 4 gives the offset (4, 0).
        return GlimmerdropAim::Instance->AimingFromTransform->Position() + Rotated({0, reach}, -degrees);
    };
    for (const float reach : Reaches) {
        const Vec2 pixel = view.WorldToScreen(at(reach));
        if (view.world.Contains(at(reach)) && !Pointer::HitTest(pixel)) return pixel;
    }
    // With no clear spot, the first reach is used all the same, and a widget there may take the
    // press.
    return view.WorldToScreen(at(Reaches[0]));
}

// Lets go where the pointer already is, so that the aim doesn't shift at the last moment.
void Release(Driver& driver) {
    Input::Post(InputEvent::Release(Input::PointerPosition()));
    driver.DeliverInput();
}

// The level is checked first, because the game state is read from its manager. A popup ends play
// too, whatever the status says.
bool IsPlayOver() {
    if (!IsInLevel() || ui::PopupManager::Instance->ActivePopup()) return true;
    const GameStatus status = InGameManager::Instance->GetCurrentGameState();
    return status == GameStatus::Win || status == GameStatus::Lose;
}

/// False if play is over instead.
bool WaitToShoot(Driver& driver) {
    // The end of play also stops the wait. Otherwise a level won by the last shot would run into
    // the limit and throw.
    if (!driver.RunUntil([] { return IsPlayOver() || IsLevelWaitingForShot(); }, LongestTurn)) {
        throw std::runtime_error("the level takes no shot; its status is " +
                                 EnumName(InGameManager::Instance->GetCurrentGameState()));
    }
    return !IsPlayOver();
}

/// Watches for a frame, to see whether the field turns.
bot::Sight Watch(Driver& driver) {
    const Ref<SceneObject> field = BallManager::Instance->GetBallParent();
    const float before = field->Rotation();
    driver.Step();
    bot::Sight sight = bot::Sight::Look();
    // The remainder takes the short way round: from 359 to 1 degree the difference is -358, which
    // becomes 2. Dividing by the frame's time gives degrees per second, and a frame of no length
    // leaves the spin as Look gave it.
    if (Time::Delta() > 0) sight.spin = std::remainder(field->Rotation() - before, 360.0f) / Time::Delta();
    return sight;
}

bool TakeShot(Driver& driver, bot::Bot& player) {
    bot::Sight sight = Watch(driver);
    bot::Choice choice = player.Choose(sight);
    // The choice's ball is the number of swaps that bring it up, so ball 2 takes two taps, each
    // with its own wait.
    for (int swap = 0; swap < choice.ball; ++swap) {
        if (!driver.RunUntil([] { return CatapultBallSwapper::Instance->canSwap; }, LongestHold)) return false;
        Swap(driver);
        if (!WaitToShoot(driver)) return false;
    }
    // Meanwhile a round field has turned on, and mirror balls have taken the new colour.
    if (choice.ball > 0) {
        sight = Watch(driver);
        // The swaps are done, so the bot has to settle for the loaded ball. Only the angle of this
        // second choice is used.
        sight.canSwap = false;
        choice = player.Choose(sight);
    }
    return Shoot(driver, choice.degrees);
}

void AutoplayCommand(Driver& driver, Arguments& arguments, Json& answer) {
    const int mostShots = arguments.AtEnd() ? std::numeric_limits<int>::max() : arguments.Integer("SHOTS");
    arguments.End();
    bot::Bot player;
    answer.Set("shots", Autoplay(driver, player, mostShots));
    answer.Set("status", IsInLevel() ? Json(EnumName(InGameManager::Instance->GetCurrentGameState())) : Json());
}

void ShootCommand(Driver& driver, Arguments& arguments, Json& answer) {
    const auto degrees = static_cast<float>(arguments.Number("DEGREES"));
    arguments.End();
    answer.Set("thrown", Shoot(driver, degrees));
}

}  // namespace

void Aim(Driver& driver, float degrees) {
    RequireLevel();
    PassTutorials(driver);
    const Ref<GlimmerdropAim> aim = GlimmerdropAim::Instance;
    // A ball may still be rolling into place. If the aim stays blocked, the release throws nothing.
    (void)driver.RunUntil([&] { return !aim || CatapultManager::Instance->IsMainBallAtRest(); }, LongestHold);
    // The finger's place is worked out after the wait, as view, launcher and widgets may have
    // changed during it.
    Input::Post(InputEvent::Press(FingerFor(degrees)));
    driver.DeliverInput();
    (void)driver.RunUntil([&] { return !aim || !aim->isAimBlocked; }, LongestHold);
}

bool Shoot(Driver& driver, float degrees) {
    Aim(driver, degrees);
    const Ref<CatapultManager> launcher = CatapultManager::Instance;
    // Noted before the release, because the throw may put another ball in its place. Comparing
    // with this one also keeps an earlier throw from passing for a new one.
    const Ref<BallBase> ball = launcher ? launcher->MainCatapultBall() : nullptr;
    Release(driver);
    return ball && launcher->LastThrownBall == ball;
}

void Swap(Driver& driver) {
    RequireLevel();
    // Doesn't wait for `canSwap`; TakeShot does that before it calls.
    Input::Post(InputEvent::Press(View::Current().WorldToScreen(CatapultBallSwapper::Instance->Object().Position())));
    driver.DeliverInput();
    Release(driver);
}

int Autoplay(Driver& driver, bot::Bot& player, int mostShots) {
    RequireLevel();
    PassTutorials(driver);
    int shots = 0, refused = 0;
    // Waiting comes before the count, so the last shot's turn is played out before the loop ends.
    // Even with `mostShots` at 0 it waits for the first turn.
    while (WaitToShoot(driver) && shots < mostShots) {
        if (TakeShot(driver, player)) {
            ++shots;
            refused = 0;
        } else if (++refused == MostRefusedShots) {
            throw std::runtime_error("the launcher throws nothing; is the field covered?");
        }
    }
    return shots;
}

Commands ShotCommands() {
    return {{"shoot", ShootCommand}, {"autoplay", AutoplayCommand}};
}

}  // namespace glimmer::driver
