/*
 * Drives the small parts that screens are built from, such as tween sequences, the window queue,
 * timers, movers and a few older scripts, and checks what they leave in the scene. A test builds
 * its objects, sets their fields, where needed lets time pass with Step or RunFor, and then reads
 * positions, active flags or texts. Several parts are reached through statics, among them
 * WindowManager, PlayerStatics and GameBar, so the order in which objects are spawned and removed
 * matters. A Ref turns false once its object is destroyed, which tells removal apart from hiding.
 */
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/screen/level_effects.h"
#include "platform/animation/figure.h"
#include "platform/audio/audio_source.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/physics.h"
#include "platform/runtime/scenes.h"
#include "platform/widgets/layout_group.h"
#include "screens/legacy/fly_away.h"
#include "screens/legacy/older_screens.h"
#include "screens/legacy/scenery.h"
#include "tests/support/widget_test.h"
#include "ui/bars/player_statics.h"
#include "ui/bars/rect_visibility.h"
#include "ui/bars/template_referencer.h"
#include "ui/legacy/lifetimes.h"
#include "ui/scenes/loading_indicator_controller.h"
#include "ui/tweens/tween_sequence.h"
#include "ui/windows/window_manager.h"

namespace glimmer::ui {
namespace {

using ScreenParts = WidgetTest;

TEST_F(ScreenParts, TweenStepsAreAppendedJoinedAndInserted) {
    using enum TweenData::TweenType;
    SceneObject& object = Text("A", {}).At(Anchor::Center, {10, 0}).AddTo(*canvas);
    int calls = 0;
    auto& player = Spawn<TweenSequence>([&](TweenSequence& fresh) {
        fresh.sequences = {
            {"All",
             {
                 {.objectToTween = object, .tweenType = Rotate, .targetVector = {.z = 450}, .join = true},
                 {.objectToTween = object,
                  .moveType = TweenData::MoveType::Offset,
                  .targetVector = {5, 7},
                  .insert = true,
                  .insertPoint = 0.5f,
                  .callback = [&] { ++calls; }},
                 {.objectToTween = object,
                  .tweenType = Fade,
                  .targetVisual = TweenData::VisualType::TMP,
                  .join = true,
                  .insert = true,
                  .insertPoint = 9},
                 {.objectToTween = object, .tweenType = Color, .targetVisual = TweenData::VisualType::Sprite},
             }}};
    });
    Step();
    // Spawning starts nothing by itself: the sequence stays idle through a frame until
    // StartSequence is called, which also returns the length in seconds.
    EXPECT_FALSE(player.IsSequenceActive(0));
    EXPECT_FLOAT_EQ(player.StartSequence(0), 1.5f);
    RunFor(1.6);
    // The offset is added to the starting place, (10, 0) + (5, 7) = (15, 7), and not taken as the
    // place to go to.
    EXPECT_EQ(RectTransform::Of(object).AnchoredPosition(), Vec2(15, 7));
    // A turn of 450 degrees ends at 450 - 360 = 90, and fmod accepts a stored angle of either 450
    // or 90.
    EXPECT_NEAR(std::fmod(object.LocalRotation(), 360), 90, 0.01);
    EXPECT_EQ(object.Require<Label>().color.a, 0);

    player.StartSequenceAsLoop(0, 2);
    // Two rounds of 1.5 seconds make 3. The callback already ran once in the first playing, so two
    // more rounds bring its count to 3.
    EXPECT_FLOAT_EQ(player.GetSequenceDuration(0), 3);
    RunFor(3.1);
    EXPECT_EQ(calls, 3);
}

TEST_F(ScreenParts, WindowsQueueByPriorityAndShowOneAtATime) {
    using enum WindowManager::Priority;
    auto& manager = Spawn<WindowManager>();
    std::map<char, SceneObject*> windows;
    // The windows start hidden, so a star in the queue text can only mean that the manager has
    // shown that window.
    for (const char name : std::string("NT123")) (windows[name] = &SceneObject::Create({name}))->SetActive(false);
    const auto queue = [&] {
        std::string names;
        for (const auto& window : manager.Queue()) names += window->name + (window->IsActive() ? "*" : "");
        return names;
    };

    manager.EnqueueOnce(windows['N'], Normal);
    manager.EnqueueOnce(windows['T'], Top);
    // High goes behind Top but ahead of Normal, and equal priorities keep their order of arrival,
    // so N, T, 1, 2 is queued as T, 1, 2, N. The second 1 is refused with a log line instead of
    // being queued twice.
    for (const char name : std::string("121")) manager.EnqueueOnce(windows[name], High);
    EXPECT_EQ(queue(), "T*12N");
    EXPECT_EQ(Logged("1 is already enqueued. active window: T"), 1);
    // Taking 2 out of the middle leaves T on show, and 3 lines up behind 1. Taking out T then
    // hides it and brings up the next in line, hence 1*3N.
    manager.Dequeue(windows['2']);
    manager.EnqueueOnce(windows['3'], High);
    manager.Dequeue(windows['T']);
    EXPECT_EQ(queue(), "1*3N");
    EXPECT_FALSE(windows['T']->IsActive());

    manager.CloseAll();
    EXPECT_TRUE(windows['N']->IsActive()) << "a new player's last window stays";
    StaticPlayerPref::SetLastOpenedLevel(1);
    WindowManager::EnqueueStatic(windows['2']);
    WindowManager::DequeueStatic(windows['2']);
    EXPECT_FALSE(windows['2']->IsActive());
}

// The scope is one busy owner and the test object another. When the block ends, the scope lets go,
// yet Play stays hidden because the test object is still busy. Adding the same owner twice counts
// once, so a single RemoveBusy brings Play back.
TEST_F(ScreenParts, PlayShowsOnceTheLastBusyOwnerHasLeft) {
    auto& indicator = Spawn<LoadingIndicatorController>();
    indicator.playButton = SceneObject::Create("Play");
    indicator.loadingIndicator = SceneObject::Create("Spinner");
    {
        const LoadingIndicatorController::Scope download(&indicator);
        indicator.AddBusyOnce(this);
        indicator.AddBusyOnce(this);
    }
    Step();
    EXPECT_FALSE(indicator.playButton->IsActive());
    indicator.RemoveBusy(this);
    Step();
    EXPECT_TRUE(indicator.playButton->IsActive());
    EXPECT_FALSE(indicator.loadingIndicator->IsActive());
}

// The newest target is the instance. Removing the second leaves the third in place, and removing
// the third has to fall back to the first, passing over the second, which is already gone.
TEST_F(ScreenParts, FlightTargetsMayGoInAnyOrder) {
    const Ref<PlayerStatics> first = Spawn<PlayerStatics>(), second = Spawn<PlayerStatics>(),
                             third = Spawn<PlayerStatics>();
    second->Destroy();
    Step();
    EXPECT_EQ(PlayerStatics::Instance(), third);
    third->Destroy();
    Step();
    EXPECT_EQ(PlayerStatics::Instance(), first);
}

TEST_F(ScreenParts, ReferencersAreKeptAndRemovedByTag) {
    // Both share one tag, and the lookup below finds the canvas stored in the first, so a later
    // arrival does not replace the entry.
    auto& first = SceneObject::Create("First").Add<TemplateReferencer>("MenuPlay");
    auto& second = SceneObject::Create("Second").Add<TemplateReferencer>("MenuPlay");
    first.references["PlayButton"] = canvas;
    EXPECT_EQ(TemplateReferencerContainer::TryGetTemplateReferencer("MenuPlay")->TryGetTemplateReference("PlayButton"),
              canvas);
    EXPECT_FALSE(first.TryGetTemplateReference("Other"));
    // Lookups found the first, yet disabling the second clears the entry: removal goes by the tag
    // alone, and the first can no longer be found although it is still enabled.
    second.SetEnabled(false);
    EXPECT_FALSE(TemplateReferencerContainer::TryGetTemplateReferencer("MenuPlay"));
}

TEST_F(ScreenParts, VisibilityCountsCornersAndTellsOnlyOfChanges) {
    using enum Visibility;
    SceneObject& box = Box().Size(100, 100).Add<RectVisibility>().AddTo(*canvas);
    std::vector<Visibility> changes;
    // Subscribing has to come before the loop, because the opening FullyVisible is reported as a
    // change too.
    box.Require<RectVisibility>().VisibilityChanged.Subscribe(this,
                                                              [&](Visibility value) { changes.push_back(value); });
    // Four positions give three reports: going from 0 to 100 keeps the box wholly in view and is
    // not told, at 540 it lies across the edge, and at 700 it is out.
    for (const float x : {0, 100, 540, 700}) {
        RectTransform::Of(box).SetAnchoredPosition({x, 0});
        Step();
    }
    EXPECT_EQ(changes, (std::vector{FullyVisible, PartiallyVisible, NotVisible}));
}

TEST_F(ScreenParts, TimersHideOrRemoveAndStartOverWhenShownAgain) {
    const Ref<SceneObject> hides = Spawn<AutoDisable>().Object(), goes = Spawn<AutoDestroy>().Object();
    SceneObject& banner = Text("", {}).Add<gameplay::HotPot_fire>().AddTo(*canvas);
    EXPECT_EQ(banner.Require<Label>().Text(), "DOUBLE SCORE");
    RunFor(1.1);
    EXPECT_FALSE(hides->IsActive());
    EXPECT_FALSE(goes);

    banner.SetActive(false);
    banner.SetActive(true);
    // The banner had been up for 1.1 seconds before it was hidden. Had its timer merely gone on,
    // it would stand at 1.1 + 2.9 = 4 seconds here and the banner would be gone, so showing it
    // again must restart the count. It then ends between 2.9 and 3.1 seconds.
    RunFor(2.9);
    EXPECT_TRUE(banner.IsActive());
    RunFor(0.2);
    EXPECT_FALSE(banner.IsActive());
}

// Counted from the spawn, the mover is below -2 at 0.3 seconds although its target lies at 8,
// rests exactly on the target at 1.4, and is destroyed by 2.6.
TEST_F(ScreenParts, AMoverDipsThenRestsAtItsTargetBeforeItGoes) {
    const Ref<SceneObject> mover = Spawn<SmoothMove1>([](auto& move) { move.targetPos = {3, 8}; }).Object();
    RunFor(0.3);
    EXPECT_LT(mover->Position().y, -2);
    RunFor(1.1);
    EXPECT_EQ(mover->Position(), Vec2(3, 8));
    RunFor(1.2);
    EXPECT_FALSE(mover);
}

TEST_F(ScreenParts, AnEffectBesideTheCameraTakesItsParentAlong) {
    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.Add<Camera>();
    camera.AddChild("Change", {1, 2});
    const Ref<SceneObject> parent = SceneObject::Create("Effect");
    SceneObject& effect = parent->AddChild("Puff");
    effect.Add<Animator>(ClipSet{.clips = {Clip("Puff", 0.5f)}, .initial = "Puff"});
    effect.Add<SmoothMove2>();
    RunFor(0.4);
    // This is the place of the Change child, (1, 2), plus 0.7 on each axis. At 0.4 seconds the
    // clip of 0.5 is still playing; by 0.6 it is over and the parent goes too, not just the
    // effect.
    EXPECT_EQ(effect.Position(), Vec2(1.7f, 2.7f));
    RunFor(0.2);
    EXPECT_FALSE(parent);
}

TEST_F(ScreenParts, SceneryIsMadeOnceAndShownWhileTheCameraIsNear) {
    SceneObject& spot = SceneObject::Create("Spot");
    spot.Add<CircleCollider>(1.0f).SetTrigger(true);
    auto& spawner = spot.Add<AnimationSpawner>();
    spawner.obj = Figure::Make("chick");
    SceneObject& camera = SceneObject::Create("Main Camera");
    // A kinematic body is not pulled by gravity, so the camera stays where the loop puts it.
    camera.Add<RigidBody>(BodyType::Kinematic);
    camera.Add<CircleCollider>(1.0f);
    // The camera enters the trigger, leaves it and comes back. The single child counted afterwards
    // shows that the return reuses the first chick instead of making another.
    for (const float y : {0, 9, 0}) {
        camera.SetPosition({0, y});
        Step(3);
        EXPECT_EQ(spawner.instantiatedObject->IsActive(), y == 0);
    }
    EXPECT_EQ(spot.ChildCount(), 1);
    EXPECT_EQ(spawner.instantiatedObject->LocalScale(), Vec2(1));
}

TEST_F(ScreenParts, DecorationsPickTheirPicturesAndClips) {
    SceneObject& backdrop = SceneObject::Create("Backdrop");
    backdrop.Add<SpriteRenderer>();
    // With one picture in the list the result is certain, however the pick is made.
    backdrop.Add<Background>().pictures = {"backdrops/lake"};
    auto& chick = SceneObject::Instantiate(Figure::Make("chick")).Add<GameOverChick>();
    auto& heart = SceneObject::Instantiate(Figure::Make("heart")).Add<HearQuit>();
    heart.Object().SetPosition({0, 5});
    backdrop.Add<LookAtTargetin>().target = heart.Object();
    Step();
    EXPECT_EQ(backdrop.Require<SpriteRenderer>().sprite, Art("backdrops/lake"));
    // The heart is at (0, 5), straight above the backdrop at the origin, which is 90 degrees from
    // the x axis.
    EXPECT_NEAR(backdrop.Rotation(), 90, 0.01);
    EXPECT_EQ(chick.Object().Require<Animator>().CurrentClip(), "cry");
    EXPECT_FALSE(heart.Object().Require<Animator>().IsLooping());
}

TEST_F(ScreenParts, AnimationEventsHideShowAndRemoveTheRightObject) {
    const Ref<SceneObject> effect = SceneObject::Create("Effect");
    SceneObject& part = effect->AddChild("Body").AddChild("Part");
    part.Add<CloseObjectFromAnimation>().CloseObject();
    EXPECT_FALSE(part.IsActive());
    // The part is active as soon as Spawn returns, so the callback must have set double1 before
    // the component acts on it. Setting the field after Spawn could come too late.
    Spawn<gameplay::firedouble>([&](auto& fire) { fire.double1 = part; });
    EXPECT_TRUE(part.IsActive());
    Spawn<gameplay::GameBar>();
    gameplay::GameBar::Instance->DisableBar(part);
    EXPECT_FALSE(part.IsActive());
    gameplay::GameBar::Instance->EnableBar(part);
    EXPECT_TRUE(part.IsActive());

    // Part sits two levels below Effect, and the call removes that whole branch from its root, not
    // Part alone.
    part.Add<DestroyObjectFunc>().DestroyObject();
    Step();
    EXPECT_FALSE(effect);
}

TEST_F(ScreenParts, ClipsAndIconsArePickedFromTheirListsOnly) {
    SceneObject& figure = SceneObject::Create("Figure");
    auto& animator = figure.Add<Animator>(ClipSet{});
    auto& player = figure.Add<AnimatorRandomClipPlayer>();
    player.clipCount = 3;
    player.parameter = "clip";
    std::set<int> picks;
    // Sixty draws make a missed value very unlikely: if all three are equally likely, the chance
    // is below three times (2/3) to the 60th power, about 8 in 100,000,000,000.
    for (int i = 0; i < 60; ++i) {
        player.PlayRandomAnimationClip();
        picks.insert(animator.Number("clip"));
    }
    EXPECT_EQ(picks, (std::set{0, 1, 2}));

    auto& reward = Spawn<RewardIcon>();
    reward.sprites = {"icons/shop", "icons/tick"};
    reward.icon = Icon("icons/shop", 100).AddTo(*canvas).GetInChildren<Image>();
    reward.SetIconSprite(1);
    EXPECT_EQ(reward.icon->Sprite(), Art("icons/tick"));
    // Two sprites have the indexes 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(reward.SetIconSprite(2), std::out_of_range);
}

TEST_F(ScreenParts, OnlyAMeshHasItsGridSwitchedOff) {
    for (const std::string tag : {"Mesh", "Other"}) {
        SceneObject& grid = Row({}).Add<GridClose>().AddTo(*canvas);
        // The tag is set after GridClose has been added, so the component has to read it later
        // than that, by the Step below.
        grid.tag = tag;
        Step();
        EXPECT_EQ(grid.Require<LayoutGroup>().IsEnabled(), tag != "Mesh");
    }
}

TEST_F(ScreenParts, OlderScreensStillWork) {
    // Both preferences are written before the components that read them are spawned, since the
    // caption and the volume are checked without a frame in between. The caption shows the level
    // after the last opened one, 2 + 1 = 3.
    StaticPlayerPref::SetLastOpenedLevel(2);
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::Sound, 0);
    SceneObject& caption = Text("", {}).AddTo(*canvas);
    auto& screen = Spawn<LoadingScreen>([&](auto& fresh) { fresh.levelText = caption; });
    EXPECT_EQ(caption.Require<Label>().Text(), "LEVEL 3");
    auto& source = Spawn<AudioSource>();
    source.Object().Add<SoundBase>();
    EXPECT_EQ(source.volume, 0);
    const Ref<Component> counter = Spawn<LevelCounter>(), carrier = Spawn<SceneCarrier>(), twin = Spawn<SceneCarrier>();
    RunFor(1.1);
    EXPECT_FALSE(screen.Object().IsActive());
    EXPECT_FALSE(twin);

    // The new scene builds nothing, so the counter and the first carrier can only have been
    // carried over from before. The twin was already removed as a second carrier.
    Scenes::Register({"next", [](SceneObject&) {}});
    Scenes::LoadNow("next");
    EXPECT_TRUE(counter && carrier);
}

}  // namespace
}  // namespace glimmer::ui
