/*
 * Checks which animation clip the rooster, its companion and the decorations show after given
 * commands and stretches of time. The launcher tests compare a pair of clip names, the rooster's
 * first, so the length of each run matters: a little more or less time would catch a different
 * clip. The decorations are driven directly, without a level.
 */
#include "gameplay/level/in_game_manager.h"
#include "platform/animation/figure.h"
#include "shooting/launcher/level_companions.h"
#include "shooting/launcher/rooster.h"
#include "tests/shooting/shooting_test.h"
#include "ui/characters/decorations.h"
#include "ui/legacy/older_animations.h"

namespace glimmer::shooting {
namespace {

class CharactersTest : public ShootingTest {
protected:
    /// The rooster's and its companion's, once the commands have run.
    std::string ClipsAfter(std::string_view commands) {
        Do(commands);
        // The companion is looked up as "hero" first and as "cow" when there is none, so one
        // helper serves every level here.
        const SceneObject* hero = Launcher().Object().Find("hero");
        return Rooster::Instance->skeletonAnimation().CurrentClip() + " " +
               (hero ? hero : Launcher().Object().Find("cow"))->Require<Figure>().CurrentClip();
    }
};

TEST_F(CharactersTest, TheyAimWorryAndGrieveWithThePlayer) {
    Play({.rows = Stripe(), .moves = 7});
    EXPECT_EQ(ClipsAfter("press 270 400"), "aim nisan");
    EXPECT_EQ(ClipsAfter("release"), "throw hit");
    // The first throw leaves 6 of the 7 moves and the rooster idle; the second leaves 5, and from
    // then on it plays its worried clips.
    EXPECT_EQ(ClipsAfter("run 0.8"), "idle endise");
    EXPECT_EQ(ClipsAfter("press 270 780; release"), "swap endise");
    EXPECT_EQ(ClipsAfter("run 0.6; shoot 30; run 0.8"), "worry endise");
    EXPECT_EQ(ClipsAfter("press 270 780; release"), "worry_swap endise");
    // With one move left the next release is the last throw, after which both grieve.
    SetMoves(1);
    EXPECT_EQ(ClipsAfter("run 5; press 150 400"), "worry_aim endise");
    EXPECT_EQ(ClipsAfter("release; run 0.55"), "sad uzuntu");
}

TEST_F(CharactersTest, TheRoosterGetsBoredAndRejoicesOnce) {
    Play({.rows = Stripe()});
    Do("run 7");
    Rooster::Instance->FireEffect = SceneObject::Create("Fire");
    EXPECT_EQ(ClipsAfter("shoot 0; run 1.6"), "joy idle");
    // A second shot brings no joy, and only a longer wait without input makes the rooster bored.
    EXPECT_EQ(ClipsAfter("run 3; shoot 30; run 1.6"), "idle idle");
    EXPECT_EQ(ClipsAfter("run 8.6"), "bored idle");

    int crowns = 0;
    Rooster::Instance->OnCrownThrown.Subscribe(this, [&] { ++crowns; });
    // Playing the clip is enough to raise the event, once for one run of it.
    Rooster::Instance->skeletonAnimation().PlayOnce(Rooster::Instance->Crown2_Hat);
    Do("run 1");
    EXPECT_EQ(crowns, 1);
}

TEST_F(CharactersTest, TheCowTellsAnAimFromATapAndKeepsCheeringAfterAWin) {
    levelNumber = 24;
    Play({.rows = Stripe()});
    Do("run 7");  // The greeting and its return to idle would cut in.
    EXPECT_EQ(ClipsAfter("press 270 780; release"), "swap swap");
    EXPECT_EQ(ClipsAfter("run 1.1; press 270 400"), "aim aim");
    // The state is set by hand, so the win needs no cleared field.
    gameplay::InGameManager::Instance->SetCurrentGameState(gameplay::GameStatus::Win);
    EXPECT_EQ(ClipsAfter("run 1.5"), "win joy");
}

TEST_F(CharactersTest, DecorationsKeepTheirOwnTime) {
    Do("start; run 0.1");
    const auto make = [](const char* name) -> Figure& { return SceneObject::Create(name).Add<Figure>(name); };
    Figure &chick = make("chick"), &fox = make("fox"), &bee = make("bee");
    chick.Object().Add<ui::ChickenAnim>().wait_time = 2;
    fox.Object().Add<ui::AnimalAnim>().wait_time = 2;
    auto& squashed = bee.Object().Add<ui::SkeletalBee>();
    // The times add up: the checks fall at about 0.1, 0.8, 2.3 and 2.8 seconds, on both sides of
    // the 2 second waits.
    const auto clipsAfter = [&](double seconds) {
        Drive().RunFor(seconds);
        return chick.CurrentClip() + " " + fox.CurrentClip() + " " + bee.CurrentClip();
    };
    EXPECT_EQ(clipsAfter(0.1), "cry idle idle");
    squashed.AnimationPlay = true;
    squashed.Squash();
    EXPECT_EQ(clipsAfter(0.7), "cry push squash");
    EXPECT_EQ(clipsAfter(1.5), "idle push idle");
    // AnimationPlay is not set again, and this time the bee stays idle.
    squashed.Squash();
    EXPECT_EQ(clipsAfter(0.5), "idle idle idle");

    SceneObject& doll = SceneObject::Create("Doll");
    Animator& animator = doll.Add<Animator>(ClipSet{.clips = {Clip("Alice_idle", 1)}});
    doll.Add<ui::AliceAnim>().Idle();
    doll.Add<ui::EatBallAnimationController>().ToggleState();
    EXPECT_EQ(animator.CurrentClip(), "Alice_idle");
    EXPECT_TRUE(animator.Flag("open"));
}

}  // namespace
}  // namespace glimmer::shooting
