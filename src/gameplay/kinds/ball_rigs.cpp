/*
 * Builds the child objects and the clips of the balls that are made of several pictures. The clips
 * address children by name, and an empty name means the object that carries the animator, so the
 * names in the clips must match those given to `AddChild`.
 */
#include "gameplay/kinds/ball_rigs.h"

#include "gameplay/effects/ball_effects.h"
#include "gameplay/grid/field_layers.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/kinds/line_balls.h"
#include "platform/animation/animator.h"
#include "platform/graphics/sprite_renderer.h"

namespace glimmer::gameplay {
namespace {

// `state` names both the clip and its picture. The jaws squash to 1.12 by 0.84 within 0.06 s and
// spring back by 0.24 s.
Clip Jaws(const std::string& state, BallColor color) {
    return Clip(state, 0.24f)
        .Swap("", {{0, fmt::format("balls/eat_ball_{}_{}", color, state)}})
        .Stretch("", {{0, {1, 1}}, {0.06f, {1.12f, 0.84f}}, {0.24f, {1, 1}, Ease::OutBack}});
}

/// `side` is -1 for the left and 1 for the right.
Clip VineGrowth(std::string name, float side) {
    // A `side` of -1 makes the x scale negative, which mirrors the picture. The event is raised at
    // 0.3 s, when the vine is fully grown and has not begun to fade.
    return Clip(std::move(name), 0.6f)
        .Show("Vine", {{0, true}})
        .Move("Vine", {{0, {side * FieldLayout::BallDiameter / 4, 0}}})
        .Stretch("Vine", {{0, {side * 0.6f, 0}}, {0.3f, {side * 1.3f, 0.92f}, Ease::OutCubic}})
        .Fade("Vine", {{0.42f, 1}, {0.6f, 0}})
        .Raise(0.3f, IvyAnimatorListener::EventName);
}

}  // namespace

void AddCageRig(BallBase& ball) {
    SceneObject& cage = ball.BallSR->Object();
    ball.BallSR->sprite = "balls/cage_back";
    SceneObject& prisoner = cage.AddChild("Tarsiyer");
    prisoner.SetLocalScale(0.76f);
    prisoner.Add<SpriteRenderer>("balls/freed_tarsier", SortingLayer::Default, DrawOrder::LargeBall);
    cage.AddChild("Bars").Add<SpriteRenderer>("balls/cage_front", SortingLayer::Default, DrawOrder::LargeBall);

    const Clip idle = Clip("Idle", 2.4f).Rotate("Tarsiyer", {{0, -5}, {1.2f, 5}, {2.4f, -5}}).Loop();
    // The bars rattle until 0.4 s. At 0.45 s they open just as the prisoner vanishes, and then the
    // whole cage shrinks away.
    const Clip escape = Clip("Escape", 0.9f)
                            .Rotate("Bars", {{0, 0}, {0.1f, 9}, {0.2f, -9}, {0.3f, 9}, {0.4f, 0}})
                            .Swap("Bars", {{0, "balls/cage_front"}, {0.45f, "balls/cage_open"}})
                            .Show("Tarsiyer", {{0, true}, {0.45f, false}})
                            .Scale("", {{0, 1}, {0.45f, 1.2f}, {0.65f, 1.2f}, {0.9f, 0, Ease::InBack}});
    cage.Add<Animator>(ClipSet{.clips = {idle, escape}, .initial = "Idle"});
}

Animator& AddJawsRig(BallBase& ball, BallColor color) {
    auto& animator = ball.BallSR->Object().Add<Animator>(
        ClipSet{.clips = {Jaws("open", color), Jaws("closed", color)},
                .transitions = {{.from = "open", .to = "closed", .parameter = "open", .value = 0},
                                {.from = "closed", .to = "open", .parameter = "open"}},
                .initial = "open"});
    // Agrees with the initial state, since a flag of 0 would send the jaws to "closed".
    animator.SetFlag("open", true);
    return animator;
}

Animator& AddVineRig(BallBase& ball) {
    SceneObject& rig = ball.Object().AddChild("Ivy");
    SceneObject& vine = rig.AddChild("Vine");
    // With the pivot at the bottom edge, the stretch from height 0 grows the vine upwards.
    vine.Add<SpriteRenderer>("balls/ivy_vine", SortingLayer::Effects, Effects::SparkOrder).pivot = {0.5f, 0};
    vine.SetActive(false);
    rig.Add<IvyAnimatorListener>();
    return rig.Add<Animator>(ClipSet{.clips = {VineGrowth("OnHitLeft", -1), VineGrowth("OnHitRight", 1)}});
}

}  // namespace glimmer::gameplay
