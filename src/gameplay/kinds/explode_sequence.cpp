/*
 * Plays a ball's elements as nested routines. `PlayElements` walks the list on the ball and starts
 * one `DestroyOthers` per element, which lasts as long as the element's effect. That in turn
 * starts a `DestroySequence` on the grid, which hits the cells. `lastDestroySequence` is shared by
 * all elements and overwritten by each, so it ends up naming the sequence that started last.
 * `GetExplodeArea` takes its cells from the same `GetBallIndices` as the explosion, so the aim and
 * the blast agree.
 */
#include "gameplay/kinds/explode_sequence.h"

#include "gameplay/effects/ball_effects.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/kinds/blast.h"
#include "gameplay/turn/interaction_lock.h"
#include "platform/animation/animator.h"
#include "platform/graphics/particle_system.h"

namespace glimmer::gameplay {
namespace {

constexpr double EffectSeconds = 3;
constexpr int SnailColumnsBeyondTheField = 2;

Cell OriginOf(const OnExplodeSequenceElement& element, Cell ball) {
    return {ball.x + element.offSet.x, ball.y + element.offSet.y};
}

/// The effect's length in seconds.
float ShowElement(const OnExplodeSequenceElement& element, Cell origin) {
    if (!element.spawnObject) return 0;
    const BallManager& grid = *BallManager::Instance;
    // Only the column is replaced, so the effect keeps the row of the ball plus `offSet`. With a
    // right index of 10 it starts in column 12.
    if (element.effectShape == EffectShape::Snail) origin.x = grid.Borders.RightIndex + SnailColumnsBeyondTheField;
    SceneObject& effect = ShowEffect(element.spawnObject, grid.GetFieldWorldPositionFromIndex(origin), EffectSeconds);
    // A round field may have turned, and the shape with it.
    effect.SetRotation(grid.GetBallParent().Rotation());
    // An animator takes precedence over a particle system. An effect with neither counts as 0
    // seconds long.
    if (const auto* animator = effect.Get<Animator>()) return animator->CurrentLength();
    const auto* system = effect.Get<ParticleSystem>();
    return system ? system->recipe.duration : 0;
}

// The parameters are copies on purpose: the routine runs on after `DestroyOthers` and its local
// `cells` are gone.
Routine DestroySequence(OnExplodeSequenceElement element, CellSet cells, Cell ownCell, BallExplosionData hit) {
    const bool oneByOne = element.activateDestroySequence;
    const BallDestroySequence timing = element.destroySequence;
    if (oneByOne && timing.offSet > 0) co_await WaitFor::Seconds(timing.offSet);
    for (const Cell cell : cells) {
        // A shape contains its origin, which without an offset is the exploding ball itself.
        // `PlayElements` brings that ball to its end in `Finish`.
        if (cell != ownCell) ExplodeBallAt(cell, hit);
        // The wait also follows the last cell and a skipped own cell, so the sequence fills its
        // whole duration: 0.3 s over 9 cells is about 0.033 s each.
        if (oneByOne) co_await WaitFor::Seconds(timing.duration / static_cast<float>(cells.size()));
    }
}

}  // namespace

void OnExplodeSequence::GetBallIndices(const OnExplodeSequenceElement& element, Cell origin, CellSet& cells) {
    using Shape = BallIndicesOfShape;
    switch (element.effectShape) {
        case EffectShape::Horizontal: return Shape::GetBallIndicesWithHorizontalShape(origin, element.range, cells);
        case EffectShape::Vertical: return Shape::GetBallIndicesWithVerticalShape(origin, element.range, cells);
        case EffectShape::VShape: return Shape::GetBallIndicesWithVShape(origin, element.range, cells);
        case EffectShape::Circular: return Shape::GetBallIndicesWithCircularShape(origin, element.range, cells);
        case EffectShape::Snail: return;
        case EffectShape::LowestNthLine: break;
    }
    throw std::invalid_argument(fmt::format("the shape {} has no cells", element.effectShape));
}

int OnExplodeSequence::FindYPointOfFirstNthLine(int offSet) {
    return BallManager::Instance->LowestBallIndexInGameField.y + offSet;
}

CellSet& OnExplodeSequence::GetExplodeArea(Cell origin, CellSet& cells) const {
    // All elements add to one set, so a cell covered by two shapes is shown once. In the explosion
    // each element has a set of its own, and such a cell is hit once for each.
    for (const auto& element : explodeSequence) GetBallIndices(element, OriginOf(element, origin), cells);
    return cells;
}

Routine OnExplodeSequence::PlayElements(BallExplosionData data) {
    const InteractionLock lock;
    Mark();
    Hide();
    for (const Ref<ParticleSystem>& system : particles) system->Stop();
    FollowWithCamera();
    QueueCell();

    RoutineHandle previous;
    for (const OnExplodeSequenceElement& element : explodeSequence) {
        // `previous` covers the effect of the element directly before, not its cells, which may
        // still be going one by one.
        if (element.animationType == AnimationType::Append && previous.IsRunning()) co_await previous;
        const Cell origin = OriginOf(element, Ball().Index);
        const float duration = ShowElement(element, origin);
        if (element.audioName != GameAudioNames::Blank) AudioManager::PlaySound(element.audioName);
        previous = StartRoutine(DestroyOthers(element, origin, duration));
    }
    // The order matters: an element with `isAnimationFirst` sets `lastDestroySequence` only after
    // its effect, so the handle is not final until `previous` has ended.
    if (previous.IsRunning()) co_await previous;
    if (lastDestroySequence.IsRunning()) co_await lastDestroySequence;

    Finish(data);
}

Routine OnExplodeSequence::DestroyOthers(OnExplodeSequenceElement element, Cell origin, float duration) {
    // The effect's time is waited out either here or at the end, so the routine lasts `duration`
    // in both cases.
    if (element.isAnimationFirst) co_await WaitFor::Seconds(duration);
    CellSet cells;
    GetBallIndices(element, origin, cells);
    // On the grid, since it may outlast the ball.
    lastDestroySequence =
        BallManager::Instance->StartRoutine(DestroySequence(element, cells, Ball().Index, BlastFrom(Ball())));
    if (!element.isAnimationFirst) co_await WaitFor::Seconds(duration);
}

}  // namespace glimmer::gameplay
