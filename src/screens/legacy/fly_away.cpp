/*
 * Moves objects along a dipping path or places them for one animation, then destroys them. The two
 * flights build a DippingPath from the current position to targetPos and let EachFrameFor pose the
 * object frame by frame, while SmoothMove2 stands still and removes its parent when its animation
 * ends.
 */
#include "screens/legacy/fly_away.h"

#include "gameplay/missions/mission_manager.h"
#include "platform/animation/animator.h"
#include "platform/animation/curve.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"

namespace glimmer::ui {
namespace {

constexpr float DipTime = 0.2f;

class DippingPath {
public:
    // Only the height has a third key: from a height of 10 with a dip of 4 it passes 6 at 0.2
    // seconds. The arrival must be later than DipTime for the dip to come on the way.
    DippingPath(Vec2 from, Vec2 to, float arrival, float dip)
        : x{{0, from.x}, {arrival, to.x}}, y{{0, from.y}, {arrival, to.y}} {
        y.AddKey(DipTime, from.y - dip);
    }

    Vec2 At(float time) const { return {x.Evaluate(time), y.Evaluate(time)}; }

private:
    Curve x, y;
};

/// Calls `pose` with the seconds gone at the end of each frame, the last time with `seconds` or more.
Routine EachFrameFor(float seconds, std::function<void(float)> pose) {
    // Scaled time makes the flight slow down or stop along with the game's clock.
    const double start = Time::Scaled();
    for (float elapsed = 0; elapsed < seconds;) {
        co_await WaitFor::EndOfFrame();
        elapsed = static_cast<float>(Time::Scaled() - start);
        pose(elapsed);
    }
}

}  // namespace

Routine SmoothMove1::Fly() {
    constexpr float Arrival = 0.5f, Dip = 4, Slowest = 0.4f, Fastest = 0.6f;
    const DippingPath path(Object().Position(), targetPos, Arrival, Dip);
    // The speed scales the path's time: at 0.5 the flight lasts 2 seconds and reaches the arrival
    // key after 1.
    const float speed = Random::Looks().Range(Slowest, Fastest);
    co_await EachFrameFor(1 / speed, [&](float elapsed) { Object().SetPosition(path.At(elapsed * speed)); });
    Object().Destroy();
}

void SmoothMove2::OnStart() {
    constexpr Vec2 Offset{0.7f, 0.7f};
    const Ref<SceneObject> change = Camera::Main()->Object().Find("Change");
    Object().SetPosition(change->Position() + Offset);
    // The wait is the animation's own length. The parent goes, and this object with it as its
    // child.
    After(Object().Require<Animator>().CurrentLength(), [parent = Ref(Object().Parent())] { parent->Destroy(); });
}

Routine SmoothMoveForSkeleton::Fly() {
    constexpr float Pause = 0.5f, Seconds = 2, Dip = 2, FinalScale = 0.14f;
    const Ref<Animator> figure = Object().Child(0).Require<Animator>();
    isPlaying = true;
    co_await WaitFor::Seconds(Pause);
    // The figure's animation gets its normal speed only after the pause, and is then given its
    // full length before the flight.
    figure->speed = 1;
    co_await WaitFor::Seconds(figure->CurrentLength());

    figure->PlayLoop("flying");
    const DippingPath path(Object().Position(), targetPos, Seconds, Dip);
    const Curve scale{{0, figure->Object().LocalScale().x}, {Seconds, FinalScale}};
    co_await EachFrameFor(Seconds, [&](float elapsed) {
        Object().SetPosition(path.At(elapsed));
        figure->Object().SetLocalScale(scale.Evaluate(elapsed));
    });
    // The mission reacts once the flight is over, and isPlaying drops before the object is
    // destroyed.
    gameplay::MissionManager::Instance->PlayHappyAnimation();
    isPlaying = false;
    Object().Destroy();
}

}  // namespace glimmer::ui
