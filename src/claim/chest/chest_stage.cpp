/*
 * Builds the stage on which a chest opens or an object breaks, and makes its noise and debris.
 * Stage assembles the picture, an Animator with three clips and a hidden grid of places for the
 * gifts, then wires them into a GenericChestOpen on the root. The opening clip raises a burst
 * event halfway through, to which two listeners respond: ChestEffects plays the sound and throws
 * the particles, and ChestEventListener starts the flight of the gifts. ChestStage and
 * BreakingStage differ in the pictures, the debris, the sound and whether the closed picture
 * returns.
 */
#include "claim/chest/chest_stage.h"

#include <optional>

#include "claim/chest/generic_chest_open.h"
#include "claim/flights/flight_visuals.h"
#include "claim/flow/gift_cells.h"
#include "foundation/audio/audio_manager.h"
#include "platform/animation/animator.h"
#include "ui/kit/kit.h"

namespace glimmer::claim {
namespace {

// Four cells of 215 take 860 of the stage's width of 900, which leaves 40 for the gaps between
// them. A wider cell or a fifth one in the row has to be weighed against that.
constexpr Vec2 StageSize{900, 1150};
constexpr float ChestSide = 500, ChestHeight = 270, GiftsHeight = 560, CellSide = 215;
/// One for each kind of gift.
constexpr int PlaceCount = 12, PlacesInARow = 4;
/// Seconds into the opening; it ends as the gifts come to rest.
constexpr float Crouch = 0.6f, BurstTime = 0.74f, OpeningSeconds = 1.76f;
// The slam has to leave room before the end of the clip: the squash that follows it peaks at 0.2 s
// and has until 0.5 s to settle.
constexpr float SlamTime = 0.16f, ClosingSeconds = 0.5f;
// The clips raise these names and the listeners compare against them, so both sides must use the
// constants.
constexpr const char *BurstEvent = "Burst", *SlamEvent = "Slam";

/// "Body" pivots on the ground, and holds "Closed" and "Open".
ClipSet Clips(bool closesAgain) {
    // The body breathes, crouches at 1.2 s, hops 34 units by 1.42 s and is down again at 1.62 s.
    // From 1.7 s it rests until the loop restarts at 2.2 s, and since the last keys equal the
    // first there is no jump.
    Clip idle("Idle", 2.2f);
    idle.Stretch("Body",
                 {{0, {1, 1}}, {0.9f, {1.02f, 0.98f}}, {1.2f, {1.07f, 0.92f}}, {1.38f, {0.96f, 1.05f}}, {1.7f, {1, 1}}})
        .Move("Body", {{1.2f, {}}, {1.42f, {0, 34}, Ease::OutQuad}, {1.62f, {}, Ease::InQuad}})
        .Loop();

    // The shaking swings from side to side, growing from 3 to 10, and stops at the crouch. The
    // body is flattest at 0.71 s, just before the pictures are swapped at 0.74 s, which hides the
    // cut. The burst event is raised at that same time, so sound, debris and gifts start with the
    // open picture.
    Clip open("TapToOpen", OpeningSeconds);
    open.Rotate("Body", {{0, 0},
                         {0.08f, 3},
                         {0.17f, -4},
                         {0.25f, 6},
                         {0.33f, -7},
                         {0.4f, 9},
                         {0.47f, -10},
                         {0.54f, 8},
                         {Crouch, 0}})
        .Stretch("Body", {{0, {1, 1}},
                          {Crouch, {1.08f, 1.08f}},
                          {BurstTime - 0.03f, {1.24f, 0.8f}},
                          {BurstTime + 0.08f, {0.9f, 1.2f}, Ease::OutQuad},
                          {BurstTime + 0.7f, {1, 1}, Ease::OutElastic}})
        .Show("Closed", {{0, true}, {BurstTime, false}})
        .Show("Open", {{0, false}, {BurstTime, true}})
        .Scale("Light", {{0, 1}, {Crouch, 0.7f}, {BurstTime, 0.7f}, {BurstTime + 0.4f, 1.9f, Ease::OutBack}})
        .Raise(BurstTime, BurstEvent);

    // The light starts at 1.9, the size at which the opening clip leaves it, so that one clip
    // follows the other without a jump.
    Clip close("CloseChest", ClosingSeconds);
    close.Show("Closed", {{0, false}, {SlamTime, closesAgain}})
        .Show("Open", {{0, true}, {SlamTime, false}})
        .Stretch("Body", {{0, {1, 1}},
                          {0.1f, {0.95f, 1.08f}},
                          {SlamTime + 0.04f, {1.14f, 0.86f}},
                          {ClosingSeconds, {1, 1}, Ease::OutBack}})
        .Scale("Light", {{0, 1.9f}, {ClosingSeconds, 0.8f}});
    // Something broken doesn't shut: with closesAgain false both pictures stay hidden after the
    // slam time, and no event is raised that would play the closing sound.
    if (closesAgain) close.Raise(SlamTime, SlamEvent);

    return {.clips = {idle, open, close}, .initial = "Idle"};
}

// One burst of 36 pieces, thrown in a fan 90 degrees wide and pulled back by gravity. The system
// destroys itself when the last piece is gone.
ParticleRecipe Fountain(Art art, std::vector<Color> colors, Between size) {
    return {.art = std::move(art),
            .bursts = {{36}},
            .duration = 0.1f,
            .life = {0.9f, 1.5f},
            .speed = {900, 2100},
            .direction = {45, 135},
            .area = {220, 40},
            .gravity = 2400,
            .drag = 1.2f,
            .size = size,
            .rotation = {0, 360},
            .spin = {-500, 500},
            .colors = std::move(colors),
            .destroyWhenDone = true};
}

/// The noise and the mess of the clips.
class ChestEffects final : public Component {
public:
    ChestEffects(ParticleRecipe debris, std::optional<MapAudioNames> sound) : debris(std::move(debris)), sound(sound) {}

    // Requires the Animator on the same object, which is why Stage adds the Animator before this
    // component.
    void OnCreate() override { Object().Require<Animator>().EventRaised.Subscribe(this, &ChestEffects::OnClipEvent); }

private:
    void OnClipEvent(const std::string& name) {
        if (name == SlamEvent) {
            // Here the value of sound only says whether to make noise at all; the closing sound is
            // the same for each stage.
            if (sound) AudioManager::PlaySound(MapAudioNames::ChestClose);
            return;
        }
        if (name != BurstEvent) return;
        if (sound) AudioManager::PlaySound(*sound);
        // A fresh child for each burst, so that a second opening doesn't depend on a system which
        // has already destroyed itself.
        Object().AddChild("Debris").Add<ParticleSystem>(debris);
        Object().AddChild("Sparks").Add<ParticleSystem>(Sparkles(26, {900, 2200}, {60, 130}));
    }

    ParticleRecipe debris;
    /// None when the clips' own events make the sounds.
    std::optional<MapAudioNames> sound;
};

Widget Stage(Widget closed, Widget open, bool closesAgain, const ParticleRecipe& debris,
             std::optional<MapAudioNames> sound, const ChestClips& adjust = {}) {
    // The caller's changes are made before the clips are moved into the Animator. An empty adjust
    // leaves them as built.
    ClipSet clips = Clips(closesAgain);
    if (adjust) adjust(clips);
    const Widget visual = Box({
                                  ui::Shining(Box(), 760).Named("Light").At(Anchor::Center),
                                  Icon("kit/shadow").Size(ChestSide, 110).At(Anchor::Bottom, {0, 24}),
                                  Stack({closed.Named("Closed"), open.Named("Open").Hidden()})
                                      .Named("Body")
                                      .Size(ChestSide, ChestSide)
                                      .Pivot(Anchor::Bottom)
                                      .At(Anchor::Bottom),
                              })
                              .Named("Chest")
                              .Size(ChestSide, ChestSide)
                              .At(Anchor::Bottom, {0, ChestHeight})
                              .Add<Animator>(std::move(clips))
                              .Add<ChestEffects>(debris, sound)
                              .Add<ChestEventListener>();
    // The places are hidden and only mark where gifts come to rest, in 3 rows of 4.
    const Widget places = Grid(PlacesInARow, Widgets(PlaceCount, Box().Size(CellSide, CellSide).Hidden()), 10)
                              .Named("Places")
                              .Pivot(Anchor::Bottom)
                              .At(Anchor::Bottom, {0, GiftsHeight});

    // Runs on the finished object, because the chest and the places are found by the names given
    // above. Renaming one of them means changing the lookup too.
    return Box({visual, places}).Named("ChestStage").Size(StageSize.x, StageSize.y).Then([](SceneObject& stage) {
        auto& chest = stage.Add<GenericChestOpen>();
        const std::vector<SceneObject*>& slots = stage.Find("Places")->Children();
        chest.SetGiftPlaces({slots.begin(), slots.end()});
        chest.chestVisual = stage.Find("Chest");
        // Uses the same side as the places, so that a gift fills its cell exactly.
        chest.giftTemplate = SingleGift::Layout(CellSide).AsTemplate();
        chest.inOutDelay = 0.35f;
    });
}

}  // namespace

Widget ChestStage(const std::string& chest) {
    return ChestStage(chest, {});
}

Widget ChestStage(const std::string& chest, const ChestClips& clips) {
    // A chest named "x" needs three pictures: rewards/chest_x for the closed state, and the same
    // name with _lid_open and _base for the open one.
    const std::string art = "rewards/chest_" + chest;
    const std::vector confetti{ui::Theme::Gold, Color::Hex(0xff5c9a), Color::Hex(0x4cc3ff), Color::Hex(0x8be04a)};
    // A caller that adjusts the clips brings its own sounds, so both the opening and the closing
    // sound are left out. Without clips the burst plays ChestOpen.
    const std::optional<MapAudioNames> sound = clips ? std::nullopt : std::optional(MapAudioNames::ChestOpen);
    return Stage(Icon(art, ChestSide), Stack({Icon(art + "_lid_open", ChestSide), Icon(art + "_base", ChestSide)}),
                 true, Fountain("effects/confetti", confetti, {28, 48}), sound, clips);
}

Widget BreakingStage(Art whole, Art shard, Color shardColor) {
    return BreakingStage(Icon(std::move(whole), ChestSide), std::move(shard), shardColor);
}

Widget BreakingStage(Widget whole, Art shard, Color shardColor) {
    // The open picture is an empty box: at the burst the whole object vanishes and only the shards
    // are left.
    return Stage(std::move(whole), Box(), false, Fountain(std::move(shard), {shardColor}, {50, 120}),
                 MapAudioNames::PiggyBreak);
}

void ChestEventListener::OnCreate() {
    Object().Require<Animator>().EventRaised.Subscribe(this, [this](const std::string& name) {
        // The slam is raised on the same Animator, so the name has to be checked, or closing the
        // chest would send the gifts out again.
        if (name == BurstEvent) SpawnGenericGiftObject();
    });
}

void ChestEventListener::SpawnGenericGiftObject() {
    // Looked up at the burst and not in OnCreate, since Stage adds GenericChestOpen to the root
    // only after the chest below it has been laid out. Without one above it, nothing flies.
    if (auto* chest = Object().GetInParents<GenericChestOpen>()) chest->PerformFlyAnimation();
}

}  // namespace glimmer::claim
