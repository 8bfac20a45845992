#pragma once

#include "foundation/audio/audio_manager.h"
#include "gameplay/balls/ball_handlers.h"
#include "gameplay/kinds/explode_area.h"

namespace glimmer::inline platform {
class ParticleSystem;
}

namespace glimmer::gameplay {

/// `LowestNthLine` has no cells and is refused. `Snail` only shows its effect, from beyond the right wall.
enum class EffectShape { Horizontal, Vertical, VShape, Circular, LowestNthLine, Snail };
/// Whether an element starts after the one before it, or with it.
enum class AnimationType { Append, Join };

struct BallDestroySequence {
    /// Seconds, spread over all the cells.
    float duration = 0;
    /// Seconds before the first cell.
    float offSet = 0;
};

struct OnExplodeSequenceElement {
    AnimationType animationType = AnimationType::Join;
    EffectShape effectShape = EffectShape::Horizontal;
    /// From the ball to the shape's origin.
    Cell offSet;
    int range = 0;
    /// May be empty. The element lasts as long as this effect's clip or emission.
    Template spawnObject;
    GameAudioNames audioName = GameAudioNames::Blank;
    /// The cells go when the effect is over, not as it begins.
    bool isAnimationFirst = false;
    /// The cells go one by one, by `destroySequence`, not all at once.
    bool activateDestroySequence = false;
    BallDestroySequence destroySequence;
};

/// Clears an area that is put together from shapes. The turn waits only for the element and the cells that start last,
/// so those must also be the last to end.
class OnExplodeSequence : public BallOnExplodeBase, public IExplodeArea {
public:
    explicit OnExplodeSequence(std::vector<OnExplodeSequenceElement> elements) : explodeSequence(std::move(elements)) {}

    std::vector<OnExplodeSequenceElement> explodeSequence;
    /// Stopped when the ball explodes.
    std::vector<Ref<ParticleSystem>> particles;

    static void GetBallIndices(const OnExplodeSequenceElement& element, Cell origin, CellSet& cells);
    static int FindYPointOfFirstNthLine(int offSet);
    CellSet& GetExplodeArea(Cell origin, CellSet& cells) const override;
    void Explode(const BallExplosionData& data) override { StartRoutine(PlayElements(data)); }

private:
    Routine PlayElements(BallExplosionData data);
    Routine DestroyOthers(OnExplodeSequenceElement element, Cell origin, float duration);

    RoutineHandle lastDestroySequence;
};

}  // namespace glimmer::gameplay
