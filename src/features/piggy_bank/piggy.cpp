/*
 * Builds, dresses and animates the piggy bank's figure. Figure adds a Piggy to an object and lets
 * it build its own widgets, which bind themselves to its fields; the other methods rely on those
 * bindings. Dress turns a PiggyStage into a tint and a set of visible layers, while Picture draws
 * the same stage with no component or animation. The star gain and the current stage come from
 * PiggyBankManager, and callers decide when each animation runs.
 */
#include "features/piggy_bank/piggy.h"

#include <array>

#include "content/levels/level_system_finder.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "foundation/audio/audio_manager.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween.h"
#include "platform/graphics/particle_system.h"
#include "platform/runtime/log.h"
#include "ui/kit/kit.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::features {
namespace {

using ui::Theme;

// One for each bank of the shipped chain, each unlike the one before it; a longer chain wears the last.
constexpr std::array<PiggyStage, 10> piggyStages{{
    {"rewards/piggy", Color::Hex(0xff9ec2)},
    {"rewards/piggy_blue", Color::Hex(0x3fa9f5), true},
    {"rewards/piggy_violet", Color::Hex(0xa150e8), false, true},
    {"rewards/piggy_white", Color::Hex(0xeef0ff), false, true, true},
    {"rewards/piggy_gold", Color::Hex(0xffc93a), true, true, true},
    {"rewards/piggy_white", Color::Hex(0x6fe0a8), true, false, true, Color::Hex(0x5ee8a4)},
    {"rewards/piggy_white", Color::Hex(0xff9a4a), false, true, false, Color::Hex(0xffa040)},
    {"rewards/piggy_white", Color::Hex(0xff6b6b), true, true, false, Color::Hex(0xff5a5a)},
    {"rewards/piggy_white", Color::Hex(0x4fc9de), false, true, true, Color::Hex(0x40cdea)},
    {"rewards/piggy_gold", Color::Hex(0xff8fb0), true, true, true, Color::Hex(0xffb0a0)},
}};

constexpr float FullSeconds = 0.5f;

// Come starts 900 to the left and touches down at -340 and at 0 before Idle takes over.
// StarArrived ends at scale 1, where Idle begins, so the loop sets in without a jump. PiggyLeave
// draws back 40 and then runs off to the right; no clip follows it, so nothing here brings the
// body back.
ClipSet BodyClips() {
    const Clip come = Clip("Come", 0.5f)
                          .Move("", {{0, {-900, 0}},
                                     {0.12f, {-620, 110}, Ease::Linear},
                                     {0.24f, {-340, 0}, Ease::Linear},
                                     {0.36f, {-130, 90}, Ease::Linear},
                                     {0.5f, {0, 0}, Ease::InQuad}})
                          .Then("Idle");
    const Clip idle = Clip("Idle", 1.2f).Stretch("", {{0, {1, 1}}, {0.6f, {1.03f, 0.97f}}, {1.2f, {1, 1}}}).Loop();
    const Clip gulp = Clip("StarArrived", 0.4f)
                          .Stretch("", {{0, {1, 1}}, {0.08f, {1.2f, 0.82f}}, {0.22f, {0.94f, 1.1f}}, {0.4f, {1, 1}}})
                          .Then("Idle");
    const Clip leave = Clip("PiggyLeave", 0.45f)
                           .Move("", {{0, {0, 0}}, {0.1f, {-40, 0}}, {0.45f, {1100, 160}, Ease::InQuad}})
                           .Rotate("", {{0, 0}, {0.45f, 18}});
    return {.clips = {come, idle, gulp, leave}, .initial = "Come"};
}

/// A text that pops up when shown, and again at "Restart".
Widget Remark(Widget text, Ref<Animator>* animator) {
    const Clip show = Clip("Restart", 0.3f).Scale("", {{0, 0.2f}, {0.3f, 1, Ease::OutBack}});
    // This only shrinks the text: its object stays active until OnDisable hides it.
    const Clip leave = Clip("Leave", 0.2f).Scale("", {{0, 1}, {0.2f, 0, Ease::InBack}});
    return text.Hidden().Add<Animator>(ClipSet{.clips = {show, leave}, .initial = "Restart"}).Bind(animator);
}

}  // namespace

const PiggyStage& PiggyStage::OfBank(int index) {
    // The size is cast to int so that a negative index compares as signed: -1 gives the first
    // stage, 12 the tenth.
    return piggyStages.at(static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(piggyStages.size()) - 1)));
}

// Layers go from back to front in the same order as in Parts, so that the still picture and the
// figure match. Only what the stage wears is created.
Widget PiggyStage::Picture() const {
    Widgets layers;
    if (Wings) layers.push_back(Icon("rewards/piggy_wing_back").Stretch());
    layers.push_back(Icon(body).Stretch().Tinted(tint));
    if (Wings) layers.push_back(Icon("rewards/piggy_wing_front").Stretch());
    if (Glasses) layers.push_back(Icon("rewards/piggy_glasses").Stretch());
    if (Star) layers.push_back(Icon("rewards/piggy_star").Stretch());
    return Box(std::move(layers));
}

Widget Piggy::Figure() {
    // The component comes first, because Parts binds the widgets to its fields.
    return Box().Named("Piggy").Size(400, 360).Prepare(
        [](SceneObject& object) { object.Add<Piggy>().Parts().AddTo(object); });
}

// The wearable layers are all created hidden, whatever the stage, so that Dress can change the
// look later without building anything.
Widget Piggy::Parts() {
    const auto layer = [](Art art, Ref<SceneObject>* part) {
        return Icon(std::move(art)).Stretch().Hidden().Bind(part);
    };
    const Widget figure = Box({
        layer("rewards/piggy_wing_back", &backWing),
        Icon(piggyStages.front().body).Stretch().Bind(&body),
        layer("rewards/piggy_wing_front", &frontWing),
        layer("rewards/piggy_glasses", &glasses),
        layer("rewards/piggy_star", &badge),
        Box({ui::Shining(Icon("icons/coin", 130), 300)}).Offset({-20, 150}).Hidden().Bind(&star),
    });
    // The recipe has no colours here, since Dress sets them from the stage.
    const ParticleRecipe shards{.art = "rewards/piggy_shard",
                                .bursts = {{26}},
                                .life = {0.7f, 1.1f},
                                .speed = {600, 1400},
                                .radius = 90,
                                .gravity = 2200,
                                .size = {40, 90},
                                .rotation = {0, 360},
                                .spin = {-500, 500},
                                .playOnEnable = false};
    // Only "Body" carries the animator with the hops. The target and the texts are its siblings,
    // so they keep their place while it moves.
    return Box({
                   Widget(figure).Named("Body").Stretch().Add<Animator>(BodyClips()).Bind(&animator),
                   Box().Named("Target").Offset({-20, 100}).Bind(&inoutTarget),
                   Box().Add<ParticleSystem>(shards).Bind(&breakingParticle),
                   Remark(Text("", Theme::Banner).TextColor(Theme::Gold).OneLine().At(Anchor::Right, {130, 80}),
                          &piggyStarText),
                   Remark(ui::Tag(Phrase("FULL")).At(Anchor::Bottom, {0, 40}), &piggyFullText),
                   Remark(Text(Phrase("Your stars also fill the piggy bank!"), Theme::LightNote)
                              .Width(320)
                              .At(Anchor::Left, {-150, -80}),
                          &PiggyFirstTimeText),
               })
        .Stretch();
}

// Runs at each showing, so the text follows the multiplier in force: 12 with a RewardMultiplier of
// 2 reads "+24". Without a manager the text stays as it was.
void Piggy::OnEnable() {
    if (!PiggyBankManager::Instance) return;
    const int gain =
        PiggyBankManager::Instance->StarMultiplierForNormalLevels() * content::LevelSystemFinder::RewardMultiplier;
    piggyStarText->Object().Require<Label>().SetText(fmt::format("+{0}", gain));
}

// Hides the texts so that the next showing starts without them. A Ref that isn't bound is skipped.
void Piggy::OnDisable() {
    for (const Ref<Animator>& text : {piggyFullText, PiggyFirstTimeText, piggyStarText}) {
        if (text) text->Object().SetActive(false);
    }
}

// Needs the manager to exist. After bank 0 is broken, ClaimReward has set the level to 1, so
// outside a level the index is 0 again. With nothing broken yet it is -1, which OfBank turns into
// the first stage.
const PiggyStage& Piggy::CurrentPiggyStage() const {
    const PiggyBankManager& bank = *PiggyBankManager::Instance;
    Log::Info("CurrentLevel {}PiggyBankManager.Instance.banks.Count {}", bank.CurrentLevel(), bank.GetBankCount());
    return PiggyStage::OfBank(ui::SceneController::IsCurrentSceneGame() ? bank.CurrentLevel()
                                                                        : bank.CurrentLevel() - 1);
}

// Each layer is switched on or off outright, so a figure dressed again keeps nothing of its former
// stage.
void Piggy::Dress(const PiggyStage& stage) {
    body->SetSprite(stage.body);
    body->color = stage.tint;
    breakingParticle->recipe.colors = {stage.ParticleColor};
    glasses->SetActive(stage.Glasses);
    frontWing->SetActive(stage.Wings);
    backWing->SetActive(stage.Wings);
    badge->SetActive(stage.Star);
}

void Piggy::AnimatePiggyFull() {
    // The flag is never set back, so a second call leaves before the sound and the tween. The coin
    // stays shown, as OnDisable doesn't hide it.
    if (std::exchange(isPiggyFulllAnimated, true)) return;
    AudioManager::PlaySound(GameAudioNames::PiggyFull);
    star->SetActive(true);
    Tween::Scale(*star, 1, FullSeconds).From(Vec2(0)).SetEase(Ease::OutBack);
}

void Piggy::AnimatePiggyFullText() {
    piggyFullText->Object().SetActive(true);
}

void Piggy::AnimatePiggyFirstTimeText() {
    PiggyFirstTimeText->Object().SetActive(true);
}

void Piggy::AnimateStarMultiplierText() {
    // Activating an object that is already active wouldn't replay the pop, so the trigger does.
    if (piggyStarText->Object().IsActiveSelf()) return piggyStarText->SetTrigger("Restart");
    piggyStarText->Object().SetActive(true);
}

void Piggy::AnimatePiggyLeave() {
    Log::Info("piggy leave triggered piggy animattor object {}", animator->Object().name);
    animator->SetTrigger("PiggyLeave");
    for (const Ref<Animator>& text : {piggyFullText, PiggyFirstTimeText, piggyStarText}) {
        if (text->Object().IsActive()) text->SetTrigger("Leave");
    }
}

}  // namespace glimmer::features
