/*
 * Checks how an Animator moves a small tree of objects and how a Figure builds such a tree from a
 * data file. The animator tests share a chest with a lid two levels down and a set of four clips;
 * they step frames, sixty to a second, and read the pose, the current clip and the collected event
 * names. The figure tests play the shipped figures, follow a small doll written to the user folder
 * through its pose, and check the complaints about malformed files. Figures take their pose when
 * Screen::AboutToDraw is raised, so those tests raise it themselves.
 */
#include "platform/animation/animator.h"

#include <fstream>

#include "platform/animation/figure.h"
#include "platform/animation/figure_data.h"
#include "platform/animation/tween.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/storage/paths.h"
#include "platform/text/json_value.h"
#include "platform/widgets/rect_transform.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

constexpr float Near = 1e-3f;

// Idle loops and ticks at its start, Hop lifts the lid by 10 and returns to Idle, Opening turns
// the lid and half fades the chest, and Gone hides the lid after 0.1 seconds. The way back from
// Opening has atEnd set, so it waits until that clip is over. Tracks name the lid directly
// although it hangs under Box.
ClipSet ChestClips() {
    return {.clips = {Clip("Idle", 1).Loop().Raise(0, "tick"),
                      Clip("Hop", 0.5f).Move("Lid", {{0, {0, 0}}, {0.5f, {0, 10}, Ease::Linear}}).Then("Idle"),
                      Clip("Opening", 1).Rotate("Lid", {{0, 40}}).Fade("", {{0, 0.5f}}).Raise(0.5f, "creak"),
                      Clip("Gone", 0.25f).Show("Lid", {{0, true}, {0.1f, false}})},
            .transitions = {{.from = "Idle", .to = "Opening", .parameter = "open"},
                            {.from = "Opening", .to = "Idle", .parameter = "open", .value = 0, .atEnd = true},
                            {.from = "Idle", .to = "Gone", .trigger = "Vanish"}},
            .initial = "Idle"};
}

class AnimatorTest : public RuntimeTest {
protected:
    AnimatorTest() {
        animator.EventRaised.Subscribe(this, [this](const std::string& name) { events += name + " "; });
    }

    // The order of these members matters, since the lid and the animator are made from the chest.
    SceneObject& chest = SceneObject::Create("Chest");
    SceneObject& lid = chest.AddChild("Box").AddChild("Lid", {1, 2});
    Animator& animator = chest.Add<Animator>(ChestClips());
    std::string events;
};

TEST_F(AnimatorTest, AClipPlaysOnTopOfWhereTheObjectIsPut) {
    animator.SetTrigger("Hop");
    EXPECT_EQ(animator.CurrentLength(), 0.5f);
    Step(15);
    // Half of Hop has passed: the lid's own 2 plus half of the 10.
    EXPECT_NEAR(lid.LocalPosition().y, 7, Near);
    // Moves the lid in mid-clip. The clip's offset is added to this new place, so once Hop is over
    // exactly (3, 4) must remain.
    lid.SetLocalPosition({3, 4});
    Step(15);
    EXPECT_EQ(animator.CurrentClip(), "Idle");
    EXPECT_EQ(lid.LocalPosition(), Vec2(3, 4));
}

TEST_F(AnimatorTest, AWidgetLaidOutAnewInMidClipOrMidShakeEndsInItsPlace) {
    RectTransform& box = RectTransform::Of(*lid.Parent());
    SceneObject& latch = box.Object().AddChild("Latch");
    box.SetSize({100, 100});
    RectTransform::Of(lid).Place(Anchor::Top);
    RectTransform::Of(latch).Place(Anchor::Bottom);
    animator.Play("Hop");
    Tween::ShakePosition(latch, 20, 0.5f);
    Step(15);
    // Changes the layout halfway through both the clip and the shake. The edges move from 50 to
    // 166.65 from the middle, and a motion that restored the place it remembered from its start
    // would end at 50.
    box.SetSize({100, 333.3f});
    Step(20);
    EXPECT_NEAR(lid.LocalPosition().y, 166.65f, Near);
    EXPECT_NEAR(latch.LocalPosition().y, -166.65f, Near);
}

TEST_F(AnimatorTest, FlagsAndTriggersWaitForTheirTransitions) {
    animator.SetFlag("open", true);
    EXPECT_EQ(animator.CurrentClip(), "Opening");
    // The way back to Idle waits for the end of Opening, and no transition leads from Opening on
    // "Vanish", so the trigger has to be kept until Idle is reached.
    animator.SetFlag("open", false);
    animator.SetTrigger("Vanish");
    // One frame short of the clip's full second.
    Step(59);
    EXPECT_EQ(animator.CurrentClip(), "Opening");
    // Opening ends, Idle takes over and the waiting trigger leads straight on to Gone, which runs
    // out after a quarter of a second and does not loop.
    RunFor(1);
    EXPECT_EQ(animator.CurrentClip(), "Gone");
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FALSE(lid.IsActive());

    // Switching the object off and on returns to the initial clip. Idle has no track for the lid's
    // visibility, so the lid is seen again only if Gone's change is undone.
    chest.SetActive(false);
    chest.SetActive(true);
    Step();
    EXPECT_EQ(animator.CurrentClip(), "Idle");
    EXPECT_TRUE(lid.IsActive());
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromThePoseThatWasSeen) {
    animator.Play("Opening");
    Step();
    animator.CrossFade("Idle", 0.5f);
    Step(15);
    // Halfway through the fade the turn is half of 40, and the opacity lies midway between 0.5 and
    // 1.
    EXPECT_NEAR(lid.LocalRotation(), 20, Near);
    EXPECT_NEAR(chest.Require<OpacityGroup>().alpha, 0.75f, Near);
    // The second fade interrupts the first and starts from the blended 20 degrees, so its middle
    // is 10. Starting from the 40 of Opening would give 20.
    animator.CrossFade("Hop", 0.2f);
    Step(6);
    EXPECT_NEAR(lid.LocalRotation(), 10, Near);
}

TEST_F(AnimatorTest, EventsComeOncePerLoopAndTheQueueFollows) {
    Step(90);
    animator.Queue("Opening", {.speed = 2});
    // Idle's second loop ends at frame 120. At double speed the creak at 0.5 seconds comes 15
    // frames later, at frame 135, and this stops at 134.
    Step(44);
    EXPECT_EQ(events, "tick tick ");
    Step();
    EXPECT_EQ(events, "tick tick creak ");
}

TEST_F(AnimatorTest, AHandlerMayChangeTheClip) {
    // Stops the animator from inside its own event. The second loop would tick within the 120
    // frames if the stop were lost.
    animator.EventRaised.SubscribeOnce(this, [this](const std::string&) { animator.Stop(); });
    Step(120);
    EXPECT_EQ(events, "tick ");
}

TEST_F(AnimatorTest, AnUnknownClipIsAFaultThatChangesNothing) {
    expectedFaults = 1;
    animator.Play("Dance");
    EXPECT_EQ(Logged("Dance"), 1);
    EXPECT_EQ(animator.CurrentClip(), "Idle");
}

using FigureTest = RuntimeTest;

TEST_F(FigureTest, EveryShippedFigurePlaysAllItsClips) {
    int figures = 0;
    for (const auto& file : std::filesystem::directory_iterator(Paths::Assets() / "data/figures")) {
        SCOPED_TRACE(file.path());
        auto& figure = SceneObject::Instantiate(Figure::Make(file.path().stem())).Require<Figure>();
        for (const Clip& clip : figure.Clips().clips) {
            figure.Play(clip.name);
            Step(3);
            Screen::AboutToDraw.Raise();
        }
        ++figures;
    }
    // An empty folder would otherwise let the test pass without playing a figure.
    EXPECT_GT(figures, 0);
}

TEST_F(FigureTest, PartsHangOnTheirPivotsAndMoveOnlyWhenLookedAt) {
    const auto assets = userFolder.Path() / "assets";
    std::filesystem::create_directories(assets / "data/figures");
    // The hand is listed before the arm it hangs on, so the order of parts must not matter. Sway
    // borrows the tracks of lift and runs them twice as fast.
    std::ofstream(assets / "data/figures/doll.json") << R"({
        "art": "doll", "origin": [100, 300], "initial": "sway",
        "parts": [{"name": "hand", "parent": "arm", "picture": "", "at": [250, 100]},
                  {"name": "arm", "pivot": [10, 10], "at": [150, 100]}],
        "clips": {"lift": {"length": 2, "tracks": {"arm": {"rotation": [[0, 0], [2, 180, "Linear"]],
                                                           "position": [[0, [0, 50]]]}}},
                  "sway": {"like": "lift", "speed": 2, "loop": true}}})";
    // No picture file is written for the arm, so its picture of 100 x 40 is made here under the
    // name the doll uses.
    const Art arm =
        Art::FromSvg("doll/arm", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="40"></svg>)");
    Paths::SetAssets(assets);

    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.Add<CanvasSpace>();
    auto& figure = SceneObject::Instantiate(Figure::Make("doll")).Require<Figure>();
    auto& onCanvas = canvas.AddChild(Figure::Make("doll")).Require<Figure>();
    const SceneObject& hand = figure.Part("hand");
    // The file measures from the top left and the renderer from the bottom left: 10 / 100 = 0.1
    // and 1 - 10 / 40 = 0.75.
    EXPECT_EQ(figure.Part("arm").Require<SpriteRenderer>().pivot, Vec2(0.1f, 0.75f));

    Step(30);
    // Still the pose of the first moment: (250 - 100) / 100 = 1.5 across and (300 - 100) / 100 = 2
    // up, plus the track's 0.5.
    EXPECT_NEAR(glm::distance(hand.Position(), Vec2(1.5f, 2.5f)), 0, Near);
    Screen::AboutToDraw.Raise();
    // Half a second at double speed turns the arm by 90 degrees, which swings the hand from one
    // unit beside the arm to one unit above it. On the canvas the same place is counted in
    // hundredths.
    EXPECT_NEAR(glm::distance(hand.Position(), Vec2(0.5f, 3.5f)), 0, Near);
    EXPECT_NEAR(glm::distance(onCanvas.Part("hand").Position(), Vec2(50, 350)), 0, 0.01f);
}

TEST_F(FigureTest, AMalformedFileNamesThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"clips": {"a": {"lenght": 1}}})", "clips.a.lenght: unknown key"},
        {R"({"clips": {"a": {"length": 1, "next": "b"}}})", "clips.a.next: unknown clip"},
        {R"({"clips": {"a": {"length": 1, "tracks": {"x": {"alpha": [[1, 0], [0, 1]]}}}}})", "alpha[1]: keys out of"},
        {R"({"clips": {"a": {"length": 1, "tracks": {"x": {"alpha": [[0, 0, "Soft"]]}}}}})", "unknown ease"},
        {R"({"parts": [{"name": "nowhere"}]})", "parts[0]: there is no picture nowhere"},
        {R"({"parts": [{"name": "a", "picture": "", "parent": "b"}, {"name": "b", "picture": "", "parent": "a"}]})",
         "parts[1].parent: the part hangs on itself"},
    };
    for (const auto& [text, complaint] : cases) {
        try {
            FigureData::Parse(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const JsonError& error) {
            // A part of the message is enough, as long as it names the place or the fault.
            EXPECT_NE(std::string(error.what()).find(complaint), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace glimmer
