/*
 * Builds the whole table of flight assets out of a few timing recipes. `Make` turns a recipe, a
 * picture, a target and a sound into the three phases of one flight. `MakeAll` runs it for each
 * reward in each variant, then adds the flights that belong to no reward block. `FlightCatalogue`
 * does this once, on its first call, and hands out the same vector afterwards. Recipes are shared
 * between flights, so a changed number shows in several of them.
 */
#include "claim/flights/flight_catalogue.h"

namespace glimmer::claim {

using enum InOutName;
using enum economy::GiftType;
using Aim = AnimateTargets;
using Look = InOutImage;
using Sound = AudioEffect;

// A row gives its picture and sound to all seven variants, which differ in their recipe; `MakeAll`
// swaps the target for `StarMap`. The key stands for no gift, hence the empty optional.
const std::array<RewardFlights, 10> Rewards{{
    {StarFly, Coin, Look::Star, Aim::Star, Sound::Star},
    {FireBallFly, GamePlayBooster_Fireball, Look::FireBall, Aim::BottomBar_FireBall, Sound::Key},
    {ColorBallFly, GamePlayBooster_ColorBall, Look::ColorBall, Aim::BottomBar_ColorBall, Sound::Key},
    {LifeFly, SingleLife, Look::Life, Aim::Life, Sound::Life},
    {ExtraSwitchFly, MenuPlayBooster_ExtraSwitchBall, Look::ExtraSwitch, Aim::BottomBar_ExtraSwitch, Sound::Key},
    {AimBoostFly, MenuPlayBooster_AimBoost, Look::AimBoost, Aim::BottomBar_AimBoost, Sound::Key},
    {KeyFly, std::nullopt, Look::Key, Aim::BattlePassMapButton, Sound::Key},
    {UnlimitedAimBoostFly, Unlimited_MenuplayBooster_AimBoost, Look::UnlimitedAim, Aim::BottomBar_AimBoost, Sound::Key},
    {UnlimitedExtraSwitchFly, Unlimited_MenuplayBooster_ExtraSwitchBall, Look::UnlimitedExtraSwitch,
     Aim::BottomBar_ExtraSwitch, Sound::Key},
    {UnlimitedLifeFly, UnlimitedLife, Look::UnlimitedLife, Aim::Life, Sound::Life},
}};

namespace {

/// A copy swells out of nothing as it hops, arcs to its target with a trail, and sinks into it.
struct Recipe {
    float popSeconds, popScale;
    /// World units.
    float hop;
    // The arc, the shrinking and the turn all take this long, so they end together at the target.
    float travelSeconds;
    /// The most that the arc swings to either side, and the turn on the way; degrees.
    float swing, turn = 0;
};

// A whole `Burst` lasts 0.87 s: 0.18 to pop, 0.6 to travel and 0.09 to sink.
constexpr Recipe Burst{.popSeconds = 0.18f, .popScale = 1.25f, .hop = 0.35f, .travelSeconds = 0.6f, .swing = 32};
/// With a pause in which a gift that no popup has shown can be seen.
constexpr Recipe Rise{.popSeconds = 0.45f, .popScale = 1.45f, .hop = 1.1f, .travelSeconds = 0.6f, .swing = 24};
constexpr Recipe Showcase{.popSeconds = 0.55f, .popScale = 2.3f, .hop = 0.6f, .travelSeconds = 0.5f, .swing = 16};
constexpr Recipe Dart{.popSeconds = 0.15f, .popScale = 1.1f, .hop = 0.25f, .travelSeconds = 0.42f, .swing = 20};

/// By `FlightVariant`.
constexpr std::array VariantRecipes{Burst, Burst, Rise, Burst, Rise, Dart, Showcase};

// A copy arrives at scale 0.85 and sinks to 0.4, while the target swells from 1 to 1.28.
constexpr float ArrivalScale = 0.85f, SinkSeconds = 0.09f, TargetSwell = 1.28f;

InOutSequence Step(AnimateType type, float endValue, float seconds, Ease ease,
                   AnimateParticle particle = AnimateParticle::None) {
    // Every start value is applied before the first step, so all scales must start from nothing.
    return {.Ease = ease,
            .AnimationType = type,
            .StartValue = type == AnimateType::Scale ? 0.0f : 1.0f,
            .EndValue = endValue,
            .Duration = seconds,
            .Particle = particle};
}

InOutAsset Make(InOutName name, Look image, Aim target, Sound sound, const Recipe& recipe) {
    using enum AnimateType;
    InOutSequence arc = Step(Move, 0, recipe.travelSeconds, Ease::InSine, AnimateParticle::Trail);
    arc.CurveAngles = {-recipe.swing, recipe.swing};
    // The sink goes on from `ArrivalScale`: the start value of 0 that `Step` writes plays no part,
    // as `Enter` steps have none. The values after the step describe the target's bump.
    EnterSequence sink{Step(Scale, 0.4f, SinkSeconds, Ease::InQuad, AnimateParticle::Reach), Scale, 1, TargetSwell};
    sink.Sound = sound;

    // Only the first step of each phase carries a particle, so a phase has one effect and not one
    // per step.
    return {name,
            target,
            image,
            {Step(Scale, recipe.popScale, recipe.popSeconds, Ease::OutBack, AnimateParticle::Spawn),
             Step(LocalMove, recipe.hop, recipe.popSeconds, Ease::OutCubic)},
            {arc, Step(Scale, ArrivalScale, recipe.travelSeconds, Ease::InQuad),
             Step(Rotate, recipe.turn, recipe.travelSeconds, Ease::InOutSine)},
            {sink}};
}

constexpr Recipe Spinning(Recipe recipe) {
    // A full turn, so the copy lands upright. The recipe came in by value, so the shared constant
    // keeps its own turn.
    recipe.turn = -360;
    return recipe;
}

/// The moves go to no counter that a flight can aim at, so the sign floats up and melts away.
InOutAsset PlusFive() {
    InOutAsset asset = Make(PlusFiveBallBasic, Look::PlusFiveBall, Aim::None, Sound::None, Showcase);
    asset.Spawn.front().Sound = Sound::Key;
    // Heights count from where the sign appeared: the hop ends at 0.6 and this step goes on to
    // 1.8, a further 1.2. The fade is equally long, so the sign vanishes as the climb ends.
    asset.Move = {Step(AnimateType::LocalMove, 1.8f, 0.6f, Ease::InSine),
                  Step(AnimateType::Fade, 0, 0.6f, Ease::InCubic)};
    // Without `Enter` steps there is no sink, no `Reach` sparks and no bump.
    asset.Enter.clear();
    return asset;
}

std::vector<InOutAsset> MakeAll() {
    std::vector<InOutAsset> assets;
    for (const RewardFlights& reward : Rewards) {
        for (int variant = 0; variant < FlightVariantCount; ++variant) {
            const InOutName name = InVariant(reward.fly, static_cast<FlightVariant>(variant));
            const Recipe& recipe = VariantRecipes[variant];
            // An empty gift never equals `Coin`, so the key doesn't spin.
            assets.push_back(Make(name, reward.image, name == StarMap ? Aim::PiggyMapButton : reward.target,
                                  reward.sound, reward.gift == Coin ? Spinning(recipe) : recipe));
        }
    }
    assets.push_back(Make(StarPiggyGamePlay, Look::SingleStar, Aim::PiggyBank, Sound::Star, Spinning(Dart)));
    assets.push_back(Make(StarPileChest, Look::StarPile, Aim::Star, Sound::Star, Rise));
    assets.push_back(Make(StarBounceGamePlay, Look::SingleStar, Aim::BottomRightCorner, Sound::None, Spinning(Rise)));
    assets.push_back(PlusFive());
    // A goal finds its picture by its distance from the grape, so both enums must list the goals
    // in the same order without gaps. The bound includes the monkey.
    for (int goal = 0; goal <= static_cast<int>(GamePlayTargetMonkey) - static_cast<int>(GamePlayTargetGrape); ++goal) {
        assets.push_back(Make(static_cast<InOutName>(static_cast<int>(GamePlayTargetGrape) + goal),
                              static_cast<Look>(static_cast<int>(Look::GamePlayGrape) + goal), Aim::TopBarImage,
                              Sound::Key, Dart));
    }
    return assets;
}

}  // namespace

const std::vector<InOutAsset>& FlightCatalogue() {
    static const std::vector<InOutAsset> assets = MakeAll();
    return assets;
}

}  // namespace glimmer::claim
