/*
 * Times one step of a sixtieth of a second, or a single circle cast, with the same 300 kinematic
 * balls in place. Each benchmark builds a fresh field and adds its own load before the timed loop,
 * so setup isn't counted; the still field gives the figure to compare the others with.
 */
#include <benchmark/benchmark.h>

#include "platform/animation/figure.h"
#include "platform/animation/tween.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"

namespace glimmer {
namespace {

constexpr float Radius = 0.45f;

/// 300 balls between two walls, over a sensor.
struct Field {
    Field() {
        // Eleven to a row, x from -5 to 5, rows rising from y = 3: ball 299 lies at (-3, 30).
        // Centres 1 apart leave a gap of 0.1 between balls.
        for (int i = 0; i < 300; ++i) AddBall(root.AddChild("Ball", {i % 11 - 5, 3 + i / 11}), BodyType::Kinematic);
        SceneObject& borders = SceneObject::Create("Borders");
        for (float x : {-5.5f, 5.5f}) borders.Add<EdgeCollider>(Vec2(x, -20), Vec2(x, 40));
        borders.Add<BoxCollider>(Vec2(11, 0.1f), "Default", Vec2(0, -9)).SetTrigger(true);
    }

    static RigidBody& AddBall(SceneObject& ball, BodyType type) {
        ball.Add<CircleCollider>(Radius);
        return ball.Add<RigidBody>(type);
    }

    void Run(benchmark::State& state) {
        for (auto _ : state) runtime.Step(1.0 / 60);
    }

    // Declaration order matters: the runtime takes the clock, and the root is created once the
    // runtime exists.
    const VirtualClock clock{{}};
    Runtime runtime{clock, {.repeatable = true}};
    SceneObject& root = SceneObject::Create("Field");
};

void StillField(benchmark::State& state) {
    Field().Run(state);
}
BENCHMARK(StillField)->Unit(benchmark::kMicrosecond);

void ScrollingField(benchmark::State& state) {
    Field field;
    // Endless, so the field keeps moving however many iterations are run.
    Tween::MoveY(field.root, 5, 1).SetLoops(Tween::Endless, LoopType::Yoyo);
    field.Run(state);
}
BENCHMARK(ScrollingField)->Unit(benchmark::kMicrosecond);

void ShotUnderField(benchmark::State& state) {
    Field field;
    RigidBody& shot = Field::AddBall(SceneObject::Create("Shot"), BodyType::Dynamic);
    shot.Configure({.gravityScale = 0, .interpolate = true, .continuous = true});
    // That is 0.83 units a step, nearly the ball's diameter of 0.9.
    shot.SetVelocity({50, 0});
    field.Run(state);
}
BENCHMARK(ShotUnderField)->Unit(benchmark::kMicrosecond);

void LooseBallsUnderField(benchmark::State& state) {
    Field field;
    SceneObject::Create("Floor").Add<EdgeCollider>(Vec2(-6, -5), Vec2(6, -5));
    for (int i = 0; i < 10; ++i) {
        SceneObject& ball = SceneObject::Create("Loose");
        ball.SetPosition({i - 5, -i * 0.3f});
        Field::AddBall(ball, BodyType::Dynamic).SetMaterial(PhysicsMaterial::Elastic());
    }
    field.Run(state);
}
BENCHMARK(LooseBallsUnderField)->Unit(benchmark::kMicrosecond);

void CastIntoField(benchmark::State& state) {
    Field field;
    // No step runs here. Ten up and three across leads from (0, -7) to (3, 3), where ball 8 was
    // placed.
    for (auto _ : state) benchmark::DoNotOptimize(Physics::CircleCast({0, -7}, Radius, {0.3f, 1}, 999));
}
BENCHMARK(CastIntoField)->Unit(benchmark::kMicrosecond);

void TenUndrawnFigures(benchmark::State& state) {
    Field field;
    for (int i = 0; i < 10; ++i) SceneObject::Instantiate(Figure::Make("rooster"));
    field.Run(state);
}
BENCHMARK(TenUndrawnFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glimmer
