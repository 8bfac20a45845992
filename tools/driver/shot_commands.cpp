#include "tools/driver/shot_commands.h"

#include "platform/graphics/camera.h"
#include "platform/input/input.h"
#include "shooting/aim/glimmerdrop_aim.h"
#include "shooting/launcher/catapult_ball_swapper.h"
#include "shooting/launcher/catapult_manager.h"
#include "tools/driver/commands.h"
#include "tools/driver/level_view.h"

namespace glimmer::driver {
namespace {

using namespace shooting;

/// How far from the launcher the finger may go, in world units, to find a spot that no widget covers.
constexpr float Reaches[] = {4, 3, 2, 5, 7, 9};
constexpr double LongestHold = 1;

void RequireLevel() {
    if (!IsInLevel()) throw std::runtime_error("no level is being played");
}

Vec2 FingerFor(float degrees) {
    const View view = View::Current();
    const auto at = [&](float reach) {
        return GlimmerdropAim::Instance->AimingFromTransform->Position() + Rotated({0, reach}, -degrees);
    };
    for (const float reach : Reaches) {
        const Vec2 pixel = view.WorldToScreen(at(reach));
        if (view.world.Contains(at(reach)) && !Pointer::HitTest(pixel)) return pixel;
    }
    return view.WorldToScreen(at(Reaches[0]));
}

void Release(Driver& driver) {
    Input::Post(InputEvent::Release(Input::PointerPosition()));
    driver.DeliverInput();
}

void ShootCommand(Driver& driver, Arguments& arguments, Json& answer) {
    const auto degrees = static_cast<float>(arguments.Number("DEGREES"));
    arguments.End();
    answer.Set("thrown", Shoot(driver, degrees));
}

}  // namespace

void Aim(Driver& driver, float degrees) {
    RequireLevel();
    Input::Post(InputEvent::Press(FingerFor(degrees)));
    driver.DeliverInput();
    const Ref<GlimmerdropAim> aim = GlimmerdropAim::Instance;
    // A ball may still be rolling into place. If the aim stays blocked, the release throws nothing.
    (void)driver.RunUntil([&] { return !aim || !aim->isAimBlocked; }, LongestHold);
}

bool Shoot(Driver& driver, float degrees) {
    Aim(driver, degrees);
    const Ref<CatapultManager> launcher = CatapultManager::Instance;
    const Ref<gameplay::BallBase> ball = launcher ? launcher->MainCatapultBall() : nullptr;
    Release(driver);
    return ball && launcher->LastThrownBall == ball;
}

void Swap(Driver& driver) {
    RequireLevel();
    Input::Post(InputEvent::Press(View::Current().WorldToScreen(CatapultBallSwapper::Instance->Object().Position())));
    driver.DeliverInput();
    Release(driver);
}

Commands ShotCommands() {
    return {{"shoot", ShootCommand}};
}

}  // namespace glimmer::driver
