/*
 * Builds the launcher with its characters, the aim and the camera controls under one root, and
 * gives the level's rules their hooks into them. `AddShooting` runs the steps in a fixed order,
 * because the aim starts from the main slot that `AddLauncher` makes. The onlooker comes later,
 * once the level has been read, since it depends on the game mode. The hooks look up the launcher
 * or the camera at each call, so they can be set before either exists.
 */
#include "shooting/shooting_setup.h"

#include "foundation/preferences/static_player_pref.h"
#include "gameplay/grid/field_layers.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/level/launcher_links.h"
#include "gameplay/level/level_initializer.h"
#include "gameplay/screen/screen_edge.h"
#include "platform/animation/figure.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/sprite_renderer.h"
#include "shooting/aim/aim_highlight_manager.h"
#include "shooting/aim/aim_manager.h"
#include "shooting/aim/glimmerdrop_aim.h"
#include "shooting/camera/camera_zoom_manager.h"
#include "shooting/camera/game_camera_movement_manager.h"
#include "shooting/camera/game_start_camera_span.h"
#include "shooting/launcher/catapult_ball_swapper.h"
#include "shooting/launcher/catapult_manager.h"
#include "shooting/launcher/level_companions.h"
#include "shooting/launcher/moves_counter.h"
#include "shooting/launcher/queue_look.h"
#include "shooting/launcher/rooster.h"
#include "shooting/launcher/rooster_hat.h"
#include "shooting/turn_steps.h"
#include "ui/characters/decorations.h"

namespace glimmer::shooting {
namespace {

using gameplay::DrawOrder;

/// Around the middle of the ring, in world units.
struct LauncherLayout {
    static constexpr float RingRadius = 0.95f;
    /// Counter-clockwise from the main slot at the top.
    static constexpr float SlotAngles[] = {0, -120, 120};
    static constexpr Vec2 Cup{0, -0.35f}, Stand{0, -1.42f}, Counter{-0.04f, -0.1f};
    static constexpr Rect TapArea{{-1.4f, -1.4f}, {1.4f, 1.45f}};
    static constexpr Vec2 RoosterFeet{-2.35f, -1.5f}, CompanionFeet{-4.38f, -1.4f}, OnlookerFeet{4.4f, -1.45f};
    static constexpr float CompanionScale = 0.62f;
    /// The hero and the cow take turns at keeping the rooster company.
    static constexpr int LevelsPerCompanion = 20;
};

struct AimLook {
    static constexpr int Segments = 3;
    static constexpr float DotSize = 0.3f, DotSpacing = 0.52f, MarkerScale = 0.7f;
};

// `picture` is both the name of the new object and, behind "field/", the path of its sprite.
SpriteRenderer& AddProp(SceneObject& parent, const std::string& picture, Vec2 position, int order) {
    return parent.AddChild(picture, position).Add<SpriteRenderer>("field/" + picture, SortingLayer::Default, order);
}

// Fills `BallHolders`, which must be empty at the start, in the order of `SlotAngles`. The place
// in the list is also the slot's `CatapultIndex`, so changing the order of the angles changes
// which slot is the main one.
void AddSlots(CatapultManager& launcher) {
    for (const float angle : LauncherLayout::SlotAngles) {
        const int index = static_cast<int>(launcher.BallHolders.size());
        const bool isMain = index == 0, isExtra = index == 2;
        // Turns a point at the top of the ring around its middle. Angle 0 gives (0, 0.95), -120
        // gives about (0.82, -0.48) at the lower right, and 120 the same height at the lower left.
        SceneObject& anchor =
            launcher.Object().AddChild(fmt::format("Slot{}", index), Rotated({0, LauncherLayout::RingRadius}, angle));
        // One step below the balls, so that a loaded ball covers its cup. As a child of the
        // anchor, the cup shrinks together with a waiting slot.
        AddProp(anchor, "launcher_slot", LauncherLayout::Cup, DrawOrder::Ball - 1);
        anchor.SetLocalScale(isMain ? 1 : QueueLook::WaitingScale);
        // The extra slot starts switched off. The object's state and `isCatapultSlotActive` below
        // are set from the same value and have to agree.
        anchor.SetActive(!isExtra);
        // The main slot's ball is drawn one step above those in the other slots, so it stays in
        // front where they overlap.
        launcher.BallHolders.push_back({.CatapultIndex = index,
                                        .isCatapultSlotActive = !isExtra,
                                        .BallHolder = anchor,
                                        .SpriteLayerOrder = DrawOrder::Ball + (isMain ? 1 : 0)});
    }
}

CatapultManager& AddLauncher(SceneObject& root) {
    // The launcher's origin is the middle of the ring. Placing it one radius below the field's
    // launcher point puts the main slot, one radius up, exactly on that point.
    SceneObject& object =
        root.AddChild("Catapult", gameplay::FieldLayout::Launcher() - Vec2(0, LauncherLayout::RingRadius));
    object.Add<gameplay::KeepsToScreenEdge>(gameplay::KeepsToScreenEdge::Edge::Bottom);
    CatapultManager& launcher = object.Add<CatapultManager>();
    launcher.MoveSpeedToPositionGameplay = 14;
    launcher.DropBallMaterial = {.friction = 0, .bounciness = 0.45f};
    launcher.RandomXRange = {-3.2f, 3.2f};
    launcher.UpwardsForceValue = 11;
    object.Add<QueueLook>();

    AddProp(object, "launcher_stand", LauncherLayout::Stand, DrawOrder::BehindField);
    SpriteRenderer& ring = AddProp(object, "launcher_ring", {}, DrawOrder::BehindField + 1);
    ring.flipX = true;
    // The ring is added at the launcher's own origin, so its object marks the middle that the
    // slots are arranged around.
    launcher.catapultCenter = ring.Object();
    object.AddChild("CanvasMoves", LauncherLayout::Counter).Add<MovesCounter>();
    AddSlots(launcher);

    SceneObject& swapper = object.AddChild("Swap");
    swapper.Add<HitArea>(LauncherLayout::TapArea);
    swapper.Add<CatapultBallSwapper>();
    return launcher;
}

// Two steps above `BehindField` puts a figure in front of the launcher's stand and its ring, which
// take the two steps below. `name` serves for the object and the figure alike.
SceneObject& AddFigure(SceneObject& parent, const std::string& name, Vec2 feet) {
    SceneObject& object = parent.AddChild(name, feet);
    object.Add<Figure>(name, SortingLayer::Default, DrawOrder::BehindField + 2);
    return object;
}

void AddCharacters(SceneObject& launcher) {
    // Whole-number division groups the levels by twenty. Levels 1 to 20 give 0 and the hero, 21 to
    // 40 give 1 and the cow, and 41 gives 2 and the hero again. Without the subtraction, level 20
    // would already belong to the cow.
    const bool isHero = (StaticPlayerPref::OpenLevel() - 1) / LauncherLayout::LevelsPerCompanion % 2 == 0;
    SceneObject& companion = AddFigure(launcher, isHero ? "hero" : "cow", LauncherLayout::CompanionFeet);
    companion.SetLocalScale(LauncherLayout::CompanionScale);
    if (isHero) {
        companion.Add<CoHeroAnimation>();
    } else {
        companion.Add<Cow>();
    }
    SceneObject& rooster = AddFigure(launcher, "rooster", LauncherLayout::RoosterFeet);
    rooster.Add<Rooster>();
    RoosterHat::AddTo(rooster);
}

/// One of those that the level is about waits at the far right.
void AddOnlooker(SceneObject& launcher) {
    using gameplay::ModeGame;
    // Valid only after the level has been read, which is why `AddShooting` calls this from
    // `OnLevelInitialized`. Modes not named below get no onlooker.
    const ModeGame mode = gameplay::LevelInitializer::Instance->levelInfo.GameMode;
    if (mode == ModeGame::Animals || mode == ModeGame::Ghost) {
        AddFigure(launcher, "fox", LauncherLayout::OnlookerFeet).Add<ui::AnimalAnim>();
    } else if (mode == ModeGame::Vertical) {
        auto& chick = AddFigure(launcher, "chick", LauncherLayout::OnlookerFeet).Add<ui::ChickenAnim>();
        gameplay::InGameManager::OnCurrentGameStateChange.Subscribe(&chick, [&chick](gameplay::GameStatus status) {
            if (status != gameplay::GameStatus::Win) return;
            // Or it would go back to crying under the banner.
            chick.StopAllRoutines();
            chick.win();
        });
    }
}

// Makes one line and one marker for each segment of the aim, in matching order under two separate
// parents. `origin` is the main slot's holder, so the aim starts where the loaded ball sits.
void AddAim(SceneObject& root, SceneObject& origin) {
    SceneObject& object = root.AddChild("Aim");
    object.Add<AimManager>();
    GlimmerdropAim& aim = object.Add<GlimmerdropAim>();
    aim.AimingFromTransform = origin;
    aim.lineObject = object.AddChild("Lines");
    aim.intersectionObject = object.AddChild("Markers");
    for (int segment = 0; segment < AimLook::Segments; ++segment) {
        LineRenderer& line = aim.lineObject->AddChild("Line").Add<LineRenderer>();
        // One step below the slots' cups and two below the balls, so the dots pass behind both.
        line.SetSorting(SortingLayer::Default, DrawOrder::Ball - 2);
        line.art = "effects/aim_dot";
        line.width = AimLook::DotSize;
        line.dotSpacing = AimLook::DotSpacing;
        // The size is set on an inner picture, which leaves the scale of the marker object itself
        // untouched.
        SceneObject& picture = aim.intersectionObject->AddChild("Marker").AddChild("Picture");
        picture.Add<SpriteRenderer>("effects/hit_marker", SortingLayer::Default, DrawOrder::PoppingBall);
        picture.SetLocalScale(AimLook::MarkerScale);
    }
    // Has to follow the loop and the two assignments above, since it is given the full count of
    // segments and works on the objects just made.
    aim.ChangeActivityOfRendererObjects(false, AimLook::Segments);
    object.AddChild("Highlights").Add<AimHighlightManager>();
}

void AddCameraControls(SceneObject& root) {
    auto& movement = root.AddChild("CameraMovement").Add<GameCameraMovementManager>();
    movement.OvershootOffset = 2;
    movement.moveMaxSpeed = 32;
    movement.cameraSpeedAdjustmentSpeedUpCoEff = 12;
    // Gentle, or the camera runs out of speed before it arrives.
    movement.cameraSpeedAdjustmentSlowDownCoEff = 0.8f;

    auto& span = root.AddChild("CameraSpan").Add<GameStartCameraSpan>();
    span.WaitBeforeMovement = 0.5f;
    span.MoveSpeed = 13;
    span.SkipMoveSpeed = 50;

    root.AddChild("CameraZoom").Add<CameraZoomManager>();
}

/// The level's rules reach the launcher and the camera only through these.
void LinkToLevel() {
    using Links = gameplay::LauncherLinks;
    // The camera is looked up when the hook is called, not when it is set. With no camera the
    // request is dropped.
    Links::followWithCamera = [](Vec2 position) {
        if (const auto camera = GameCameraMovementManager::Instance)
            camera->CheckAndStartCameraMovementIfSuitable(position);
    };
    // Without a camera the answer is false, the same as for one that rests at its default
    // position.
    Links::isCameraAway = [] {
        const auto camera = GameCameraMovementManager::Instance;
        return camera && !camera->CheckIfGameMainCamOnDefaultPos();
    };
    // Hands out the launcher's own event, not a copy. It is null while there is no launcher, so a
    // caller has to check before it subscribes.
    Links::queueAdvancing = []() -> Event<>* {
        const auto launcher = CatapultManager::Instance;
        return launcher ? &launcher->OnMoveCatapultBallsForwardStart : nullptr;
    };
    // This event belongs to the main slot and not to the launcher as a whole, so both must exist
    // or the result is null.
    Links::mainBallChanging = []() -> Event<gameplay::BallColor>* {
        const auto launcher = CatapultManager::Instance;
        return launcher && launcher->MainCatapult() ? &launcher->MainCatapult()->OnCatapultBallChange : nullptr;
    };
    // The list is taken by value and moved on to the launcher. With no launcher the caller gets an
    // empty handle and the list is dropped.
    Links::flingLeftBalls = [](CatapultManager::BallList flung) {
        const auto launcher = CatapultManager::Instance;
        return launcher ? launcher->PushAllBallsOutOfCatapultAtWin(std::move(flung)) : RoutineHandle{};
    };
    // Compares addresses, so another ball of the same colour does not count as the last one
    // thrown.
    Links::isLastThrown = [](const gameplay::BallBase& ball) {
        const auto launcher = CatapultManager::Instance;
        return launcher && launcher->LastThrownBall == &ball;
    };
    // Only the main slot counts: balls that wait in the other slots do not make the launcher
    // loaded.
    Links::isLoaded = [] {
        const auto launcher = CatapultManager::Instance;
        return launcher && launcher->MainCatapultBall() != nullptr;
    };
    Links::advanceQueue = [] {
        if (const auto launcher = CatapultManager::Instance) launcher->MoveCatapultBallsForward();
    };
}

}  // namespace

void AddShooting(SceneObject& root) {
    LinkToLevel();
    AddCameraControls(root);
    CatapultManager& launcher = AddLauncher(root);
    AddCharacters(launcher.Object());
    // The game mode is not known while the scene is being built, so the onlooker is added when the
    // level reports that it is ready.
    gameplay::LevelInitializer::OnLevelInitialized.Subscribe(&launcher,
                                                             [&launcher] { AddOnlooker(launcher.Object()); });
    // `MainCatapult()` is dereferenced without a check. That holds because `AddLauncher` has
    // already added the slots, so this line must stay after it.
    AddAim(root, *launcher.MainCatapult()->BallHolder);
    AddTurnSteps(root);
}

}  // namespace glimmer::shooting
