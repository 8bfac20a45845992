/*
 * Builds in code the scene objects that the older flights and the sprite flights work with, and
 * hands them to the two managers. Most start hidden and are there to be switched on by a flight.
 * Names of children, clips and triggers are a contract: `InOutManager` finds labels, booster slots
 * and counters by them, so renaming one here breaks the lookup there. The templates at the end
 * make the short-lived pieces.
 */
#include "claim/flights/older_flights_stage.h"

#include "claim/flights/flight_visuals.h"
#include "claim/flights/in_out_manager.h"
#include "claim/flights/in_out_move_manager.h"
#include "platform/animation/animator.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/text_renderer.h"
#include "ui/bars/player_statics.h"
#include "ui/kit/kit.h"

namespace glimmer::claim {
namespace {

constexpr float IconSide = 160, PopSide = 340, ChestIconGap = 140;
constexpr int AboveTheFlights = 21;

/// Stands on whichever coin or lives counter is the flights' target.
class CounterMarker final : public Component {
public:
    // Holds a pointer to a member and not an object, so it follows whatever object that member
    // refers to at the moment.
    explicit CounterMarker(Ref<SceneObject> ui::PlayerStatics::* target) : target(target) {}

    // Looks the counter up anew each time, since either the counters or the target may be absent;
    // the marker then stays where it last stood.
    void LateUpdate() override {
        const Ref<ui::PlayerStatics> counters = ui::PlayerStatics::Instance();
        if (counters && (*counters).*target) Object().SetPosition(((*counters).*target)->Position());
    }

private:
    Ref<SceneObject> ui::PlayerStatics::* target;
};

SceneObject& Hidden(SceneObject& object) {
    object.SetActive(false);
    return object;
}

// The text starts empty, to be filled with an amount. The name matters because the label is found
// by it.
SceneObject& WithCount(SceneObject& object, const char* name = "Count") {
    object.AddChild(name, {0, -100}).Add<TextRenderer>("", ui::Theme::Number);
    return object;
}

// The icon springs up in 0.3 s, holds until 0.8 and is gone at 1, which fits the second that
// `boosterBuy` shows it for. The clip reaches the picture by its name, "Icon".
SceneObject& AddPop(SceneObject& parent, std::string name, Art art) {
    SceneObject& pop = Hidden(parent.AddChild(std::move(name)));
    AddPicture(pop, "Icon", std::move(art), PopSide);
    Clip clip("Pop", 1);
    clip.Scale("Icon", {{0, 0}, {0.3f, 1, Ease::OutBack}, {0.8f, 1}, {1, 0, Ease::InBack}});
    pop.Add<Animator>(ClipSet{.clips = {clip}, .initial = "Pop"});
    return pop;
}

// The slots and "CloseBar" carry the names that `InOutManager` expects of its `bottomBoosterBar`.
SceneObject& AddBoosterBar(SceneObject& canvas) {
    constexpr Vec2 lowered{0, -320};
    const ClipSet clips{.clips = {Clip("Open", 0.3f).Move("", {{0, lowered}, {0.3f, {}, Ease::OutBack}}),
                                  Clip("CloseBar", 0.3f).Move("", {{0, {}}, {0.3f, lowered, Ease::InBack}})},
                        .initial = "Open"};
    return Row({Icon("icons/five_balls").Named("5BallsBoost"), Icon("icons/color_ball").Named("ColorBallBoost"),
                Icon("icons/fireball").Named("FireBallBoost")})
        .Named("BottomBar")
        .Background("kit/bar")
        .Padding(40)
        .Dock(Anchor::Bottom, {0, 24})
        .Hidden()
        .Add<Animator>(clips)
        .AddTo(canvas);
}

// The references in `Kind` point at the manager's own fields, so the assignments in the loop fill
// the manager. Lives differ from the rest in the name of their label's child.
void AddChestGifts(InOutManager& manager) {
    struct Kind {
        const char* art;
        Ref<SceneObject>&icon, &label;
        const char* countName = "Count";
    };
    const Kind kinds[] = {
        {"icons/heart_infinite", manager.chestLife, manager.lifeAnim, "Count (1)"},
        {"icons/fireball", manager.chestFireball, manager.fireballAnim},
        {"icons/color_ball", manager.chestColorball, manager.colorballAnim},
        {"icons/five_balls", manager.chestFiveMoves, manager.fiveMovesAnim},
        {"icons/aim", manager.chestAim, manager.aimAnim},
        {"icons/extra_switch", manager.chestExtraSwitch, manager.extraSwitchAnim},
    };
    SceneObject& gifts = manager.Object().AddChild("ChestGifts");
    // Seven icons in a centred row: the coin stands at -3 * 140 = -420, the heart at -280, and so
    // on to the extra switch at 420. Another kind would need a new start to stay centred.
    Vec2 place{-3 * ChestIconGap, 0};
    manager.chestStar = Hidden(AddPicture(gifts, "Icon", "icons/coin", IconSide, place));
    for (const Kind& kind : kinds) {
        place.x += ChestIconGap;
        kind.icon = Hidden(AddPicture(gifts, "Icon", kind.art, IconSide, place));
        // The label is a sibling of its icon at the same place, so the two can be shown and moved
        // apart.
        kind.label = WithCount(Hidden(gifts.AddChild("Label", place)), kind.countName);
    }
}

}  // namespace

// The manager's own object serves as the canvas, so the paths documented for `canvas` must start
// directly below it.
void DressOlderFlights(InOutManager& manager) {
    SceneObject& canvas = manager.Object();
    manager.canvas = canvas;
    manager.maskAnim =
        Solid(ui::Theme::Dim.WithAlpha(0.35f)).Named("Mask").Stretch().BlocksPointer().Hidden().AddTo(canvas);
    manager.bottomBoosterBar = AddBoosterBar(canvas);

    // Built link by link to satisfy the path "Gems/Image/star". Its marker keeps it on the real
    // coin counter, so a flight aimed here lands there, and both star bars share it.
    SceneObject& coinCounter = canvas.AddChild("Gems").AddChild("Image").AddChild("star");
    coinCounter.Add<CounterMarker>(&ui::PlayerStatics::starTarget);
    manager.starBar = manager.inLevelStarBar = coinCounter;
    manager.lifeBar = canvas.AddChild("Lives");
    manager.lifeBar->Add<CounterMarker>(&ui::PlayerStatics::lifeTarget);
    // An empty object that lets the path "GemsShop/Gems" resolve.
    canvas.AddChild("GemsShop").AddChild("Gems");
    // Hearts start from one spot whatever the number of lives, so the three fields share an
    // object.
    manager.unlimitedlife = manager.twolife = manager.fivelife = canvas.AddChild("HeartSource");

    manager.starAnim = WithCount(Hidden(AddPicture(canvas.AddChild("Reward"), "Star", "icons/coin", IconSide)));
    AddChestGifts(manager);
    manager.plusFive = AddPop(canvas, "PlusFive", "icons/five_balls");
    manager.plusThree = AddPop(canvas, "PlusThree", "icons/extra_move3");
    manager.fireballGame = AddPop(canvas, "Fireball", "icons/fireball");
    manager.colorballGame = AddPop(canvas, "Colorball", "icons/color_ball");
}

void DressSpriteFlights(InOutMoveManager& manager) {
    // This name is neither of the two hearts, so the template shows a coin; `SpawnPiece` replaces
    // the picture when a flight brings its own.
    manager.InOutTemplate = FlyingIconTemplate("inoutstar2");
    // A hop, a fall and one small bounce: up to 0.4, down to -1 at 0.65, back to -0.8 and to rest
    // at -1. `Drop` multiplies this, so a `DropYMultiplier` of 1.5 lifts a piece by about 0.6 and
    // lands it 1.5 below its start.
    manager.DropAnimCurveY = {{0, 0, 0, 3}, {0.25f, 0.4f}, {0.65f, -1, -5, 2}, {0.82f, -0.8f}, {1, -1, -2, 0}};
}

// The text is left empty for whoever spawns it. It rises for the full 0.8 s, while the whole fades
// over the last 0.3.
Template CoinGainTemplate() {
    return {"RewardAnimation", [](SceneObject& root) {
                AddPicture(root, "Glow", "kit/glow", PopSide).Require<Drawable>().color = ui::Theme::Gold;
                root.AddChild("Text").Add<TextRenderer>("", ui::Theme::Title);
                Clip gain("Gain", 0.8f);
                gain.Scale("Glow", {{0, 0.2f}, {0.3f, 1, Ease::OutQuad}})
                    .Move("Text", {{0, {}}, {0.8f, {0, -130}, Ease::OutCubic}})
                    .Fade("", {{0.5f, 1}, {0.8f, 0}});
                root.Add<Animator>(ClipSet{.clips = {gain}, .initial = "Gain"});
            }};
}

// Any name other than the two hearts gives a coin. The builder captures a pointer to a string
// literal, so it stays valid after `name` is gone.
Template FlyingIconTemplate(const std::string& name) {
    const char* art = name == "HeartIcon1"           ? "icons/heart"
                      : name == "HeartIconUnlimited" ? "icons/heart_infinite"
                                                     : "icons/coin";
    return {name, [art](SceneObject& root) {
                root.Add<SpriteRenderer>(art, SortingLayer::Popup, AboveTheFlights).overrideSorting = true;
                // A straight flight keeps this scale; `Drop` and `FlyCurved` overwrite it with the
                // flight's own.
                root.SetLocalScale(0.7f);
            }};
}

}  // namespace glimmer::claim
