/*
 * Runs components and turn steps that the usual test levels don't bring in, each put by hand into
 * a real level. The first test swaps the game loop for one built from such steps, the second
 * creates label objects under different languages, and the third throws a physical ball through a
 * trigger area. Results are read from the scene, the log and the game status.
 */
#include "gameplay/legacy/unused_components.h"
#include "gameplay/legacy/unused_steps.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/turn/game_loop_builder.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/physics.h"
#include "platform/runtime/scenes.h"
#include "platform/widgets/label.h"
#include "tests/gameplay/level_test.h"
#include "ui/tweens/tween_sequence.h"

namespace glimmer::gameplay {
namespace {

using GameplayLegacyTest = LevelTest;

// Supplies the object that the step shows. Its one tween sequence is empty.
struct Celebration : TickCelebrationAnimation {
    Celebration() {
        CelebrationTemplate = {"Celebration",
                               [](SceneObject& object) { object.Add<ui::TweenSequence>().sequences.emplace_back(); }};
    }
};

TEST_F(GameplayLegacyTest, UnusedStepsCheerButEndNothing) {
    Play({.mode = ModeGame::Vertical, .rows = {"b"}});
    GameLooperManager::Instance->SetGameLoop(LoopTemplate(
        [](GameLoopBuilder& loop) { loop.EachShot<TickCageCLE, TickCheckLevelEndTutorial, Celebration>(); }));
    // The mission has to be complete before the loop starts, so that the steps find a won level.
    // The status must still be Playing at the end: they log the win without ending the game.
    MissionManager::Instance->DebugCompleteMission();
    GameLooperManager::Instance->StartMainGameLoop();
    EXPECT_TRUE(Scenes::Find("Celebration"));
    FinishTurn();
    EXPECT_FALSE(Scenes::Find("Celebration"));
    EXPECT_EQ(Logged("WE WON WE WON"), 1);
    EXPECT_EQ(Status(), GameStatus::Playing);
}

TEST_F(GameplayLegacyTest, EndTargetPicksByLanguageAndMode) {
    Play({.mode = ModeGame::Animals, .rows = {"b"}});
    for (const auto& [language, shown] : {std::pair("German", "32"), std::pair("Italian", "")}) {
        Do(fmt::format("set GameLanguage text {}", language));
        SceneObject& object = SceneObject::Instantiate({"EndTarget", [](SceneObject& made) {
                                                            made.Add<Label>();
                                                            auto& labels = made.Add<EndTarget>().labels;
                                                            // Each label is its own index, so the text shown
                                                            // tells which one was picked: 32 for German in this
                                                            // mode, none for Italian.
                                                            for (int i = 0; i < 41; ++i) labels.push_back(ToText(i));
                                                        }});
        EXPECT_EQ(object.Require<Label>().Text(), shown);
    }
}

TEST_F(GameplayLegacyTest, AShotIsHiddenInsideAnOptimizationAreaAndStopsAtABall) {
    Play({.rows = {". . . . . b"}});
    SceneObject& area = SceneObject::Create("Area");
    area.Add<BoxCollider>(Vec2(4, 2), Layers::Border);
    area.Add<Optimization>();
    area.SetActive(true);

    const Ref<BallBase> shot = BallManager::SpawnBallByColor(BallColor::red, Layers::NewBall);
    shot->Object().SetPosition({0, -3});
    shot->Object().Add<OnCollisionNormalBall>();
    shot->NotifyOnThrown();
    // With no gravity, 0.3 seconds at speed 10 carry the shot from -3 to about 0, where the area
    // hides it. It flies on up the middle towards the blue ball in column 5.
    shot->Rigidbody->Configure({.gravityScale = 0, .continuous = true});
    shot->Rigidbody->SetVelocity({0, 10});
    Do("run 0.3");
    EXPECT_FALSE(shot->BallSR->IsEnabled());
    FinishTurn();
    EXPECT_TRUE(shot->BallSR->IsEnabled());
    EXPECT_EQ(Logged("Collided with : blue"), 1);
}

}  // namespace
}  // namespace glimmer::gameplay
