/*
 * Fills a flight player with what it needs before it can fly anything: the assets, the pacing, one
 * hidden visual per picture, the particle templates and a corner marker. `DressFlightPlayer` walks
 * the `Visuals` table and lets `AddVisual` build each entry as a child of the player, so the
 * pictures live and die with it. `AddPicture` and `Sparkles` are the shared building blocks, open
 * to other code too.
 */
#include "claim/flights/flight_visuals.h"

#include "claim/flights/claim_manager.h"
#include "claim/flights/flight_catalogue.h"
#include "claim/flights/in_out_object.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/text_renderer.h"
#include "platform/runtime/enum.h"
#include "platform/widgets/widget.h"
#include "ui/kit/theme.h"

namespace glimmer::claim {
namespace {

// Decides which parts a visual gets. `Stack` has a pool of equal pictures, and the others have a
// single one: `Timed` adds an infinity sign and a text, `Counted` a text, `Plain` nothing.
enum class Form { Stack, Timed, Counted, Plain };

struct Visual {
    InOutImage image;
    const char* art;
    Form form;
    float width = 130;
};

using enum InOutImage;

// Rows may stand in any order, since each names its key, but a new `InOutImage` needs a row here
// to get a visual. Art paths don't follow the enum names: `GamePlayFox` shows "goals/animals".
constexpr Visual Visuals[] = {
    {Star, "icons/coin", Form::Stack, 104},
    {FireBall, "icons/fireball", Form::Stack},
    {ColorBall, "icons/color_ball", Form::Stack},
    {Life, "icons/heart", Form::Stack, 116},
    {ExtraSwitch, "icons/extra_switch", Form::Stack},
    {AimBoost, "icons/aim", Form::Stack},
    {Key, "icons/key", Form::Stack, 110},
    {UnlimitedAim, "icons/aim", Form::Timed, 150},
    {UnlimitedExtraSwitch, "icons/extra_switch", Form::Timed, 150},
    {UnlimitedLife, "icons/heart", Form::Timed, 150},
    {SingleStar, "icons/coin", Form::Stack, 116},
    {StarPile, "rewards/coins_2", Form::Counted, 220},
    {PlusFiveBall, "icons/five_balls", Form::Plain, 160},
    {GamePlayGrape, "goals/vertical", Form::Plain},
    {GamePlayFox, "goals/animals", Form::Plain},
    {GamePlayWorm, "goals/rounded", Form::Plain},
    {GamePlayTarsier, "goals/cage", Form::Plain},
    {GamePlayMushroom, "goals/egg", Form::Plain},
    {GamePlaySnail, "goals/giant_ball", Form::Plain},
    {GamePlayRabbit, "goals/spider_web", Form::Plain},
    {GamePlayKey, "goals/key", Form::Plain},
    {GamePlayMonkey, "goals/chameleon", Form::Plain},
};

InOutObject& AddVisual(SceneObject& parent, const Visual& look) {
    SceneObject& object = parent.AddChild(std::string(EnumName(look.image)));
    auto& visual = object.Add<InOutObject>();
    visual.isStackable = look.form == Form::Stack;
    visual.isUnlimited = look.form == Form::Timed;

    if (visual.isStackable) {
        // The pool is built up front, with `MostCopies` pictures. `inoutImage` isn't set for a
        // stack.
        for (int i = 0; i < InOutObject::MostCopies; ++i) AddPicture(object, "Copy", look.art, look.width);
    } else {
        visual.inoutImage = AddPicture(object, "Icon", look.art, look.width).Get<Drawable>();
    }
    if (visual.isUnlimited) {
        // The sign scales with its icon: a width of 150 gives 82.5.
        visual.inoutUnlimitedIcon =
            AddPicture(object, "Unlimited", "icons/infinity", look.width * 0.55f).Get<Drawable>();
    }
    if (visual.isUnlimited || look.form == Form::Counted) {
        visual.inoutText = object.AddChild("Amount", {0, -75}).Add<TextRenderer>("", ui::Theme::Number);
        visual.inoutText->sortingOrder = 0;
    }
    // Comes last, when all the parts exist, so that a new visual starts out hidden.
    visual.SetActiveInOut(false);
    return visual;
}

// The builder keeps its own copy of the recipe, so the template can be used long after the
// caller's recipe is gone.
Template Particles(std::string name, ParticleRecipe recipe, int order) {
    return {std::move(name),
            [recipe, order](SceneObject& object) { object.Add<ParticleSystem>(recipe, SortingLayer::Effects, order); }};
}

ParticleRecipe Trail() {
    // A count of 0 empties the burst, and the sparks come from the steady rate instead. At 36 a
    // second and 0.2 to 0.36 s of life, about 7 to 13 are alive at a time.
    ParticleRecipe trail = Sparkles(0, {10, 70}, {26, 52});
    trail.rate = 36;
    // In world space the sparks stay where they were shed and form a tail; otherwise they would
    // travel along with the copy.
    trail.loop = trail.worldSpace = true;
    trail.life = {0.2f, 0.36f};
    trail.radius = {0, 26};
    trail.destroyWhenDone = false;
    return trail;
}

}  // namespace

SceneObject& AddPicture(SceneObject& parent, std::string name, Art art, float width, Vec2 position) {
    SceneObject& object = parent.AddChild(std::move(name), position);
    // Must be read before `art` is moved into the renderer.
    const Vec2 natural = art.Size();
    // Keeps the proportions: art of 200 by 100 at a width of 130 becomes 130 by 65. The natural
    // width must not be 0.
    object.Add<SpriteRenderer>(std::move(art)).size = natural * (width / natural.x);
    return object;
}

ParticleRecipe Sparkles(int count, Between speed, Between size) {
    return {.art = "kit/sparkle",
            .bursts = {{count}},
            .duration = 0.1f,
            .life = {0.3f, 0.55f},
            .speed = speed,
            .drag = 4,
            .size = size,
            .spin = {-180, 180},
            .colors = {Color::White(), ui::Theme::Gold, Color::Hex(0xffb830)},
            .sizeOverLife = {1, 0.9f, 0},
            .destroyWhenDone = true};
}

void DressFlightPlayer(ClaimManager& player) {
    player.savedInOuts = FlightCatalogue();
    player.delayBetweenStars = 0.08f;
    player.spawnParticleCoolDown = 0.2f;
    player.enterParticleCoolDown = 0.12f;
    for (const Visual& look : Visuals) player.inOutObjectDictionary[look.image] = AddVisual(player.Object(), look);
    // Order -1 puts the trail and the spawn sparks below the order 1 of the arrival sparks, which
    // therefore draw on top of them.
    player.particleTemplateDictionary = {
        {AnimateParticle::Trail, Particles("Trail", Trail(), -1)},
        {AnimateParticle::Spawn, Particles("Spawn", Sparkles(10, {400, 900}, {36, 72}), -1)},
        {AnimateParticle::Reach, Particles("Reach", Sparkles(9, {350, 750}, {30, 60}), 1)},
    };
    // An empty box that only marks a place, 100 units off the corner on both axes.
    Box()
        .Named("BottomRightCorner")
        .At(Anchor::BottomRight, {100, -100})
        .Bind(&player.bottomRightCorner)
        .AddTo(player.Object());
}

}  // namespace glimmer::claim
