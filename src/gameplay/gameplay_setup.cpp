#include "gameplay/gameplay_setup.h"

#include "foundation/preferences/static_player_pref.h"
#include "gameplay/effects/object_pooling.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/screen/border_collision_check.h"
#include "gameplay/screen/debug_inputs_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "gameplay/screen/level_backdrop.h"
#include "gameplay/screen/screen_edge.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/physics.h"
#include "ui/special_days/special_days.h"

namespace glimmer::gameplay {
namespace {

/// Thick enough that nothing falls through, and taller than the tallest field.
constexpr Vec2 WallSize{4, 800};
constexpr Vec2 BorderSize{16, 4};
/// Lying down, as its picture does.
constexpr Vec2 PostSize{216, 0.6f};
constexpr float PostX = 5.7f;
constexpr int PopsInALargeCascade = 60;

void SetUpPhysicsLayers() {
    Physics::CollideOnlyWith(Layers::Ball, Layers::NewBall);
    Physics::CollideOnlyWith(Layers::NewBall,
                             {Layers::Ball, Layers::Border, Layers::TopBorder, Layers::RoundedLevelBottomBorder});
    Physics::CollideOnlyWith(Layers::FallingBall, {Layers::Border, Layers::Props, PhysicsLayer()});
}

/// Marks a wall on screens wider than 9:16; on the others it stands just out of sight.
void AddWallPost(SceneObject& borders, float side) {
    SceneObject& post = borders.AddChild("Post", {side * PostX, PostSize.x / 2 - 2 * FieldLayout::ScreenTop()});
    post.SetLocalRotation(-90 * side);
    auto& picture = post.Add<SpriteRenderer>("field/ceiling", SortingLayer::Default, DrawOrder::BehindField);
    picture.size = PostSize;
    picture.tiled = true;
    ui::AddDressing<ui::SpecialDayMaterial>(post, "wall");
}

void AddBorders(SceneObject& borders) {
    for (const float side : {-1.0f, 1.0f}) {
        SceneObject& wall = borders.AddChild(side < 0 ? "LeftBorder" : "RightBorder",
                                             {side * (FieldLayout::WallX + WallSize.x / 2), 0});
        wall.Add<BoxCollider>(WallSize, Layers::Border).SetMaterial(PhysicsMaterial::Elastic());
        wall.Add<BorderCollisionCheck>();
        AddWallPost(borders, side);
    }
    const float under = FieldLayout::MissLine() - FieldLayout::BallColliderRadius - BorderSize.y / 2;
    SceneObject& bottom = borders.AddChild("BottomBorder", {0, under});
    bottom.Add<BoxCollider>(BorderSize, Layers::RoundedLevelBottomBorder).SetTrigger(true);
    bottom.Add<KeepsToScreenEdge>(KeepsToScreenEdge::Edge::Bottom);
}

SceneObject& AddCeiling(SceneObject& field) {
    SceneObject& ceiling = field.AddChild("TopBorder");
    ceiling.Add<RigidBody>(BodyType::Kinematic);
    // Lowered by what a ball's collider lacks, so that a shot stops at the height of the top row.
    const float face = FieldLayout::BallColliderRadius - FieldLayout::BallSpawnAnchorPointYOffset;
    ceiling.Add<BoxCollider>(BorderSize, Layers::TopBorder, Vec2(0, face + BorderSize.y / 2))
        .SetMaterial(PhysicsMaterial::Elastic());
    SceneObject& bough = ceiling.AddChild("Bough");
    bough.Add<SpriteRenderer>("field/ceiling", SortingLayer::Default, DrawOrder::Ceiling).pivot = {0.5f, 0.2f};
    ui::AddDressing<ui::SpecialDaySpriteRenderer>(bough, "bough");
    // Nothing hangs from it on an ordinary day. On a holiday small ornaments sit on the bough itself, over the dips
    // between the top row's balls: hung lower, or as big as a ball, one would be taken for a ball.
    for (const float x : {-3.5f, -1.5f, 1.5f, 3.5f}) {
        SceneObject& ornament = bough.AddChild("Ornament", {x * FieldLayout::BallDiameter, 0.1f});
        ornament.Add<SpriteRenderer>(Art{}, SortingLayer::Default, DrawOrder::Ceiling).size = Vec2(0.42f, 0.49f);
        ui::AddDressing<ui::SpecialDayRandomSpriteRenderer>(ornament, "ornament");
    }
    return ceiling;
}

void AddGrid(SceneObject& root) {
    SceneObject& field = root.AddChild("GameField", {0, FieldLayout::Ceiling()});
    BallManager& grid = field.Add<BallManager>();
    grid.GameFieldParent = field;
    grid.LevelTopBorderObj = AddCeiling(field);
    grid.BallParentTransform = field.AddChild("Balls");
}

}  // namespace

Task<> PrepareGameField() {
    return Art::Preload({LandscapeOfLevel(StaticPlayerPref::OpenLevel()).backdrop});
}

void AddGameField(SceneObject& root, LevelInitializer::Source source) {
    SetUpPhysicsLayers();
    root.AddChild("Main Camera").Add<Camera>();
    root.AddChild("Background").Add<LevelBackdrop>(LandscapeOfLevel(StaticPlayerPref::OpenLevel()));
    AddBorders(root.AddChild("Borders"));
    AddGrid(root);
    root.AddChild("EffectPools").Add<ObjectPooling>().startInstantiateBallExplCount = PopsInALargeCascade;

    root.AddChild("GameUIManager").Add<GameUIManager>();
    root.AddChild("DebugInputs").Add<DebugInputsManager>();
    root.AddChild("MissionManager").Add<MissionManager>();
    root.AddChild("GameLooperManager").Add<GameLooperManager>();
    // These start in this order, each reading what the one before has set.
    root.AddChild("LevelInitializer").Add<LevelInitializer>(std::move(source));
    root.AddChild("GameplayDataManager").Add<GameplayDataManager>();
    root.AddChild("InGameManager").Add<InGameManager>();
}

}  // namespace glimmer::gameplay
