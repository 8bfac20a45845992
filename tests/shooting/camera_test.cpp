#include "platform/graphics/camera.h"

#include "platform/graphics/screen.h"
#include "platform/runtime/time.h"
#include "shooting/camera/camera_zoom_manager.h"
#include "shooting/camera/game_camera_movement_manager.h"
#include "tests/shooting/shooting_test.h"

namespace glimmer::shooting {
namespace {

class GameCameraTest : public ShootingTest {
protected:
    static GameCameraMovementManager& Movement() { return *GameCameraMovementManager::Instance; }
    static float Height() { return Movement().MainCam().Position().y; }
    bool Arrives(const RoutineHandle& move, double seconds) {
        return Drive().RunUntil([&] { return !move.IsRunning(); }, seconds);
    }

    /// Seconds from the first step down.
    double TimeThePan(bool tap) {
        Load(gameplay::TestLevel{.rows = std::vector<std::string>(40, "b g r")}.Text());
        EXPECT_TRUE(Drive().RunUntil([] { return Height() > 0; }, 2));
        EXPECT_TRUE(Movement().CheckIfGivenHeightIsInView(Grid().GetFieldWorldPositionFromIndex({0, 0})));
        const float top = Height();
        EXPECT_TRUE(Drive().RunUntil([&] { return Height() < top; }, 3));
        const double start = Time::Scaled();
        if (tap) Do("press 270 400; release");
        Do("until status PreTutorial");
        EXPECT_EQ(Height(), 0);
        return Time::Scaled() - start;
    }
};

TEST_F(GameCameraTest, ATallLevelOpensAtItsTopAndATapHurriesThePan) {
    const double unhurried = TimeThePan(false);
    EXPECT_LT(TimeThePan(true), unhurried / 2);
    EXPECT_EQ(Moves(), 20);
}

TEST_F(GameCameraTest, FollowsWhatIsAboveTheTopBarAndComesBack) {
    Play({.rows = Stripe()});
    const float edge = Movement().GetCameraBoundsTop();
    EXPECT_FALSE(Movement().CheckAndStartCameraMovementIfSuitable({0, edge}));
    EXPECT_FALSE(Movement().ReturnGameCamToDefaultPos());

    // Whenever a short move is cut off, the long one that follows must not crawl.
    for (int frames = 1; frames < 16; ++frames) {
        Movement().StartCameraMoveToPos({0, edge - Movement().OvershootOffset + 0.2f});
        Drive().Step(frames);
        ASSERT_TRUE(Arrives(Movement().CheckAndStartCameraMovementIfSuitable({3, edge + 30}), 2)) << frames;
        EXPECT_NEAR(Movement().GetCameraBoundsTop(), edge + 30 + Movement().OvershootOffset, 0.001);
        ASSERT_TRUE(Arrives(Movement().ReturnGameCamToDefaultPos(), 2));
        EXPECT_EQ(Movement().MainCam().Position(), Vec2(0, 0));
    }
}

TEST_F(GameCameraTest, ZoomsOutByTheScreensShapeAndOnlyOneStep) {
    Play({.rows = Stripe()});
    CameraZoomManager& zoom = *CameraZoomManager::Instance;
    int finished = 0;
    zoom.OnZoomFinished.Subscribe(this, [&] { ++finished; });
    for (const auto& [zoomIn, size] : {std::pair(false, 11.6f), {false, 11.6f}, {true, 9.6f}}) {
        zoom.StartZoomCamera(5, zoomIn);
        Do("run 1");
        EXPECT_NEAR(Camera::Main()->OrthographicSize(), size, 0.001);
    }
    EXPECT_EQ(finished, 2);

    for (const auto& [height, amount] : {std::pair(800, 2.0f), {750, 1.3f}, {700, 0.9f}, {345, 0.9f}, {350, 0.5f}}) {
        Screen::SetSize({500, height});
        zoom.CalculateScreen();
        EXPECT_EQ(zoom.cameraZoomAmount, amount) << height;
    }
}

TEST_F(GameCameraTest, ALevelTakesTheWindowsNewShapeAsAStartAtThatShapeWould) {
    // In pixels: the top row and the top bar's edge from the top of the screen, the lowest row and the launcher
    // from its bottom, and the zoom's reference.
    const auto measure = [] {
        const Camera& camera = *Camera::Main();
        const auto fromTop = [&](float y) {
            return static_cast<float>(Screen::Height()) - camera.WorldToScreen({0, y}).y;
        };
        const auto fromBottom = [&](float y) { return camera.WorldToScreen({0, y}).y; };
        const auto rowHeight = [&](int row) { return Grid().GetFieldWorldPositionFromIndex({0, row}).y; };
        return std::vector<float>{fromTop(rowHeight(0)), fromBottom(rowHeight(Grid().LowestBallIndexInGameField.y)),
                                  fromTop(Movement().GetCameraBoundsTop()),
                                  fromBottom(Launcher().MainCatapult()->BallHolder->Position().y)};
    };
    // The first command starts the game at this size, and a level loaded later keeps the screen's size.
    options.size = {420, 990};
    for (const int rows : {1, 40}) {
        const gameplay::TestLevel level{.rows = std::vector<std::string>(rows, "b g r")};
        Screen::SetSize({420, 990});
        Play(level);
        const std::vector<float> fresh = measure();
        const float size = Camera::Main()->OrthographicSize();

        Screen::SetSize({504, 896});
        Play(level);
        Screen::SetSize({420, 990});
        Do("run 0.1");
        EXPECT_THAT(measure(), testing::Pointwise(testing::FloatNear(1), fresh)) << rows;
        EXPECT_FALSE(Movement().CheckIfGivenHeightIsInView({0, Movement().GetCameraBoundsTop() + 0.01f}));
        // Out and back in again.
        CameraZoomManager::Instance->StartZoomCamera(5, false);
        CameraZoomManager::Instance->StartZoomCamera(5, true);
        Do("run 1");
        EXPECT_NEAR(Camera::Main()->OrthographicSize(), size, 0.001) << rows;
    }
}

TEST_F(GameCameraTest, ALevelLeavesTheBandAtTheFootOfTheScreenFreeAndTakesItBack) {
    // In pixels: the top row from the top of the screen, and the launcher and the lowest row from its bottom.
    const auto measure = [] {
        const Camera& camera = *Camera::Main();
        const auto rowHeight = [&](int row) { return Grid().GetFieldWorldPositionFromIndex({0, row}).y; };
        return std::vector<float>{static_cast<float>(Screen::Height()) - camera.WorldToScreen({0, rowHeight(0)}).y,
                                  camera.WorldToScreen({0, rowHeight(Grid().LowestBallIndexInGameField.y)}).y,
                                  camera.WorldToScreen(Launcher().MainCatapult()->BallHolder->Position()).y};
    };
    constexpr float Band = 120;
    const float pixels = Band * Screen::PixelsPerCanvasUnit();
    // A short field hangs from the ceiling; a tall one keeps its lowest row as far above the launcher.
    for (const auto& [rows, fieldRise] : {std::pair(1, 0.0f), {40, pixels}}) {
        const gameplay::TestLevel level{.rows = std::vector<std::string>(rows, "b g r")};
        Screen::SetBottomBand(0);
        Play(level);
        const std::vector<float> whole = measure();
        Screen::SetBottomBand(Band);
        Play(level);
        const std::vector<float> banded = measure();
        EXPECT_THAT(banded, testing::Pointwise(testing::FloatNear(1),
                                               {whole[0] - fieldRise, whole[1] + fieldRise, whole[2] + pixels}))
            << rows;

        // The band taken and given back in the middle of a level moves things as a start would place them.
        Screen::SetBottomBand(0);
        Do("run 0.1");
        EXPECT_THAT(measure(), testing::Pointwise(testing::FloatNear(1), whole)) << rows;
        Screen::SetBottomBand(Band);
        Do("run 0.1");
        EXPECT_THAT(measure(), testing::Pointwise(testing::FloatNear(1), banded)) << rows;
    }
    Screen::SetBottomBand(0);
}

}  // namespace
}  // namespace glimmer::shooting
