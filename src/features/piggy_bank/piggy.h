#pragma once

#include "platform/widgets/widget.h"

namespace glimmer::inline platform {
class Animator;
class ParticleSystem;
}  // namespace glimmer::inline platform

namespace glimmer::features {

/// The look of one bank of the chain.
struct PiggyStage {
    const char* body;
    Color ParticleColor;
    bool Glasses = false, Wings = false, Star = false;
    /// Over the body's own colours: white keeps them.
    Color tint = Color::Hex(0xffffff);

    /// The nearest one for an index outside the chain.
    static const PiggyStage& OfBank(int index);
    /// The bank standing still, with all that it wears; size it as 400 x 360.
    Widget Picture() const;
};

/// The piggy bank as a figure: it hops in when shown, and catches stars.
class Piggy final : public Component {
public:
    /// The one created last.
    static inline Ref<Piggy> Instance;

    /// 400 x 360, with its texts above. Bind a `Ref<Piggy>`.
    static Widget Figure();

    /// The shards, for whoever breaks it to play.
    Ref<ParticleSystem> breakingParticle;

    /// In a level the bank being filled; elsewhere the one just broken.
    const PiggyStage& CurrentPiggyStage() const;
    void BuildPiggy() { Dress(CurrentPiggyStage()); }
    void Dress(const PiggyStage& stage);

    /// Once for each figure.
    void AnimatePiggyFull();
    void AnimatePiggyFullText();
    void AnimatePiggyFirstTimeText();
    void AnimateStarMultiplierText();
    void AnimatePiggyLeave();

    /// Where flying stars land.
    SceneObject& InOutTarget() const { return *inoutTarget; }
    /// Its triggers are "StarArrived" and "PiggyLeave".
    Animator& PiggyAnimator() const { return *animator; }

    void OnCreate() override { ClaimSlot(Instance, Duplicate::TakesOver); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Widget Parts();

    Ref<Image> body;
    Ref<SceneObject> frontWing, backWing, glasses, badge, star, inoutTarget;
    Ref<Animator> animator, piggyFullText, piggyStarText, PiggyFirstTimeText;
    bool isPiggyFulllAnimated = false;
};

}  // namespace glimmer::features
