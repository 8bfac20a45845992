/*
 * Turns a gift kind into a routine that picks a target, sends an icon there and applies the effect
 * on landing. What a kind does is laid down in GiftRule rows, which ChooseTarget, Play and Apply
 * read, while Gift puts a copy of one row behind IPreGameGift. GiveInTurn spaces the gifts so that
 * one has landed before the next chooses its target. The managers behind a gift's target must
 * exist by the time it plays.
 */
#include "shooting/gifts/pre_game_gift.h"

#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "shooting/boosters/booster_manager.h"
#include "shooting/gifts/pre_play_gift_animation.h"
#include "shooting/gifts/swapp_ball_manager.h"
#include "shooting/launcher/catapult_manager.h"

namespace glimmer::shooting {
namespace {

using gameplay::BallBase;
using gameplay::BallColor;

enum class Target { MainSlot, LauncherCenter, FieldBall };

struct GiftRule {
    PreGiftEnums kind;
    Target target;
    /// What the target ball becomes, or what goes in front of the queue.
    BallColor ball = gameplay::NoBall;
    bool logsLanding = false;
    /// The pre-level booster that it is: such a gift shows itself before it flies, and is taken from the stock.
    std::optional<BoostType> booster;
};

// A row leaves out what it does not need: without a ball, Apply goes by the kind, and without a
// booster nothing is taken from a stock.
constexpr GiftRule Rules[] = {
    {PreGiftEnums::FireBall, Target::MainSlot, BallColor::fireball},
    {PreGiftEnums::ColorBall, Target::MainSlot, BallColor::colorBall},
    {PreGiftEnums::AimBoost, Target::MainSlot, gameplay::NoBall, true},
    {PreGiftEnums::ExtraSwitch, Target::LauncherCenter, gameplay::NoBall, true, BoostType::ExtraSwitchBallsBoost},
    {PreGiftEnums::ExtraBall1, Target::LauncherCenter},
    {PreGiftEnums::ExtraBall2, Target::FieldBall, BallColor::extra2Ball, true},
    {PreGiftEnums::ExtraBall3, Target::FieldBall, BallColor::extra3Ball, true},
    {PreGiftEnums::Dynamite1, Target::FieldBall, BallColor::Bomb},
    {PreGiftEnums::Dynamite2, Target::FieldBall, BallColor::Bomb2},
    {PreGiftEnums::Dynamite3, Target::FieldBall, BallColor::Bomb3},
    {PreGiftEnums::LightBall, Target::FieldBall, BallColor::light},
};
// Kept out of the table because ExtraBall3 is already there as a plain gift, and a search by kind
// could not tell the two apart.
constexpr GiftRule AimBoosterRule{PreGiftEnums::ExtraBall3, Target::FieldBall, BallColor::extra3Ball, true,
                                  BoostType::AimBoost};
constexpr int EagleShots = 5;

// An empty result means that the field has no suitable ball, and Play then ends without any
// effect.
Ref<SceneObject> ChooseTarget(const GiftRule& rule) {
    if (rule.target == Target::MainSlot) return CatapultManager::Instance->MainCatapult()->BallHolder;
    if (rule.target == Target::LauncherCenter) return CatapultManager::Instance->catapultCenter;
    const BallBase* ball = SwappBallManager::Instance->GetSwappableBall();
    if (!ball) {
        Log::Info("PrePlayGift: {} | Target ball not found !", rule.kind);
        return {};
    }
    if (rule.kind == PreGiftEnums::LightBall) Log::Info("Target ball {}", ball->Object().name);
    return ball->Object();
}

void Apply(const GiftRule& rule, SceneObject& target) {
    // The field is tested first because its rows name a ball too: the Bomb of Dynamite1 would
    // otherwise go to the catapult.
    if (rule.target == Target::FieldBall) {
        gameplay::BallManager::Instance->ChangeBallWithGivenType(rule.ball, target.Require<BallBase>(), true);
    } else if (rule.ball != gameplay::NoBall) {
        CatapultManager::Instance->GiveBallToCatapultByGivenBallColorType(rule.ball, true);
    } else if (rule.kind == PreGiftEnums::AimBoost) {
        Preferences::SetInt("EagleActive", EagleShots);
    } else if (rule.kind == PreGiftEnums::ExtraBall1) {
        gameplay::GameplayDataManager::Instance->AddMoves(1);
    }
    // The stock is charged on landing, so a gift that found no target costs nothing. Nor does one
    // whose booster is unlimited at that moment.
    if (rule.booster && !BoosterManager::IsUnlimetedBoosterExisted(*rule.booster).Existed) {
        BoosterManager::AddBoosterAmount(*rule.booster, -1);
    }
    if (rule.logsLanding) Log::Info("PreGift || {}", rule.kind);
}

Routine Play(GiftRule rule) {
    const Ref<SceneObject> target = ChooseTarget(rule);
    if (!target) co_return;
    const auto fly = rule.booster ? PrePlayGiftAnimation::ScaleAndFlyMenuPlayGift : PrePlayGiftAnimation::RunAnimation;
    co_await fly(rule.kind, target, [rule, target] {
        // The callback runs after the flight and holds its own copy of the rule. The target is
        // tested again because it may be gone by then.
        if (target) Apply(rule, *target);
    });
    // Goes by the kind, so the gift from AimBoosterGift, an ExtraBall3, does not raise it.
    if (rule.kind == PreGiftEnums::AimBoost) OnAimBoostActivated.Raise();
}

class Gift final : public IPreGameGift {
public:
    explicit Gift(const GiftRule& rule) : rule(rule) {}

    PreGiftEnums GiftTypeEnum() const override { return rule.kind; }
    Routine PreGiftAnimationPlay() const override { return Play(rule); }

private:
    GiftRule rule;
};

}  // namespace

std::shared_ptr<const IPreGameGift> GetPreGameGiftByEnum(PreGiftEnums kind) {
    const auto* rule = std::ranges::find(Rules, kind, &GiftRule::kind);
    // Dynamite1 has a row of its own, so the fallback calls itself only once.
    return rule == std::end(Rules) ? GetPreGameGiftByEnum(PreGiftEnums::Dynamite1) : std::make_shared<Gift>(*rule);
}

std::shared_ptr<const IPreGameGift> AimBoosterGift() {
    return std::make_shared<Gift>(AimBoosterRule);
}

// The list is taken by value, so the routine keeps the gifts alive across its waits whatever the
// caller does with its own list.
Routine GiveInTurn(PreGameGifts gifts, std::function<void(PreGiftEnums)> report) {
    for (const auto& gift : gifts) {
        co_await gift->PreGiftAnimationPlay();
        report(gift->GiftTypeEnum());
        // The wait also follows the last gift, so the routine does not end before that one has
        // landed.
        co_await WaitFor::Seconds(PrePlayGiftAnimation::AnimDuration);
    }
}

}  // namespace glimmer::shooting
