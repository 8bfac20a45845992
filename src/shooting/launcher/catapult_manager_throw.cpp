// The throw, and the volley that spends the moves left at a win.
#include "economy/lives/life_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/kinds/booster_balls.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/level/level_initializer.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/physics.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/widgets/pointer.h"
#include "services/analytics/event_analytics_manager.h"
#include "shooting/aim/glimmerdrop_aim.h"
#include "shooting/boosters/booster_manager.h"
#include "shooting/camera/game_camera_movement_manager.h"
#include "shooting/launcher/catapult_manager.h"
#include "shooting/launcher/rooster.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;

// Gravity scale for the balls of the win volley. An aimed ball flies with a scale of 0, so it
// keeps a straight line until it hits something.
constexpr float FlungBallGravity = 1.5f;
/// Seconds that the volley waits for a ball.
constexpr float StuckTimeOut = 3;

GameAudioNames ThrowSound(BallColor color) {
    if (color == BallColor::colorBall) return GameAudioNames::BoosterBallThrow;
    return color == BallColor::fireball ? GameAudioNames::FireBallSound : GameAudioNames::NormalBallThrow;
}

// Dynamite is not in this list, so it costs a move like a normal ball.
bool CostsAMove(BallColor color) {
    return color != BallColor::colorBall && color != BallColor::fireball;
}

// A normal ball matches none of the three tests and leaves no record. Dynamite passes a null event
// name, so its use goes to the log but not to analytics.
void RecordBoosterUse(BallColor color) {
    const auto record = [](const char* logName, const char* eventName) {
        const int level = StaticPlayerPref::OpenLevel();
        Log::Info("Booster <{}> used in level: {}", logName, level);
        if (eventName) services::EventAnalyticsManager::AnalyticsBoosterUsage(level, eventName);
    };
    if (color == BallColor::colorBall) record("Colorball", "ColorBall");
    if (color == BallColor::fireball) record("Fireball", "FireBall");
    if (color == BallColor::dynamite) record("Rewarded Video Bomb", nullptr);
}

}  // namespace

void CatapultManager::ThrowBallChecks(Vec2 AimVector) {
    if (IsInputForBallThrowValid() && CanBallBeThrown()) ThrowMainBall(AimVector);
}

bool CatapultManager::IsInputForBallThrowValid() const {
    return !GlimmerdropAim::Instance->isAimBlocked;
}

bool CatapultManager::CanBallBeThrown() {
    using Popups = ui::PopupReferenceHolderGame;
    const ui::Popup* top = ui::PopupManager::Instance->ActivePopup();
    // The null check on the top popup comes first. With no popup open, a holder that returned null
    // would otherwise compare equal and block the throw.
    if (top && (top == Popups::Settings() || top == Popups::Quit())) return false;
    return !InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Paused) && MainCatapultBall() &&
           !Pointer::IsOverUi();
}

void CatapultManager::ThrowMainBall(Vec2 AimVector) {
    // This gate is stricter than the one in CanBallBeThrown, which turns down only the Paused
    // state. Here any state but Playing stops the throw, before a life, a sound or a move is
    // spent.
    if (!IsMainBallAtRest() || !InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Playing)) return;
    if (const Ref<SceneObject> target = GlimmerdropAim::Instance->AimLastTouchedBallTransform) {
        GameCameraMovementManager::Instance->CheckAndStartCameraMovementIfSuitable(target->Position());
    }
    GameplayDataManager& data = *GameplayDataManager::Instance;
    // The first throw that passes the checks starts the level, so a rejected touch costs no life.
    if (!data.FirstInput) StartLevel();

    // The reference is to the ball, not to the launcher's slot, so its colour can still be read
    // below once the slot has been emptied.
    BallBase& ball = *MainCatapultBall();
    OnBallThrown.Raise(ball.Color);
    AudioManager::PlaySound(ThrowSound(ball.Color));
    // The rooster must be told before the move is counted. It takes a count of 1 to mean the last
    // throw; after AddMoves that same throw would read 0.
    Rooster::Instance->CheckForAimEnd();
    ball.NotifyOnThrown();
    // Reads the main ball from the slot, so it has to run before SetMainCatapultBall(nullptr).
    AddRelevantScriptsToBallBasedOnLevelType();
    ball.Rigidbody->Configure({.gravityScale = 0, .interpolate = true, .continuous = true});
    // Normalizing drops the length of the aim, so a long drag throws no harder than a short one.
    ball.Rigidbody->AddImpulse(Normalized(AimVector) * BallThrowForceMultiplier);

    BoosterManager::Instance->OnBallLeftLauncher(ball.Color);
    RecordBoosterUse(ball.Color);
    LastThrownBall = ball;
    SetMainCatapultBall(nullptr);
    if (CostsAMove(ball.Color)) data.AddMoves(-1);
}

// Runs once per level, as ThrowMainBall calls it only while FirstInput is unset. No life is spent
// when there is no LifeManager or while unlimited lives are active.
void CatapultManager::StartLevel() {
    using economy::LifeManager;
    OnLevelStarted.Raise();
    GameplayDataManager::Instance->FirstInput = true;
    if (LifeManager::Instance && !LifeManager::UnlimitedLifeActive()) LifeManager::Instance->SpendLife();
}

// The order of the tests matters. Side boosters come first and get only their explosion handler,
// even in Ghost mode. In Ghost mode the remaining colours share the normal handler and get nothing
// for the borders. In other modes a ball gets one handler for its hit and one for a border.
void CatapultManager::AddRelevantScriptsToBallBasedOnLevelType() {
    const BallColor color = MainCatapultBall()->Color;
    SceneObject& shot = MainCatapultBall()->Object();
    const ModeGame mode = LevelInitializer::Instance->levelInfo.GameMode;
    if (SideBoosterBalls.Contains(color)) {
        shot.Add<OnCollisionExplodeItself>();
        return;
    }
    if (mode == ModeGame::Ghost) {
        shot.Add<OnCollisionThrownNormalBall>();
        return;
    }
    // The fire ball brings its own handlers.
    if (color == BallColor::fireball) return;

    if (color == BallColor::colorBall) {
        shot.Add<OnCollisionThrownColorBall>();
    } else if (color == BallColor::dynamite) {
        shot.Add<OnCollisionThrownBombBallForCatapult>();
    } else {
        shot.Add<OnCollisionThrownNormalBall>();
    }

    // Round modes use the same border handler for the colours that get this far; elsewhere the
    // colour picks one of two top border handlers.
    if (IsRoundMode(mode)) {
        shot.Add<OnTriggerThrownBallRoundedBottomBorder>();
    } else if (color == BallColor::colorBall || color == BallColor::dynamite) {
        shot.Add<OnCollisionThrownSpecialBallTopBorder>();
    } else {
        shot.Add<OnCollisionThrowTopBorder>();
    }
}

// Uses up the main ball without flying it. The slot is emptied before the other balls move up, and
// a move is taken whatever the colour.
void CatapultManager::TestBallThrow() {
    if (SceneObject* ball = GetCatapultBallObj(0)) ball->Destroy();
    SetMainCatapultBall(nullptr);
    GameplayDataManager::Instance->AddMoves(-1);
    MoveCatapultBallsForward();
}

RoutineHandle CatapultManager::PushAllBallsOutOfCatapultAtWin(BallList PushedOutBalls) {
    return StartRoutine(PushOut(std::move(PushedOutBalls)));
}

Routine CatapultManager::PushOut(BallList PushedOutBalls) {
    CurrentMoveToPositionSpeed = MoveSpeedToPositionOnWin;
    float stuck = 0;
    // One ball goes out for each move left, so 3 moves give 3 balls. Each must first come to rest
    // in the main slot, and the loop looks again once per frame.
    while (GameplayDataManager::Instance->RemainingMoves() > 0) {
        if (IsMainBallAtRest()) {
            BallBase& ball = *MainCatapultBall();
            GameplayDataManager::Instance->AddMoves(-1);
            PushedOutBalls->push_back(ball.Serial());
            // The callback holds its own copy of the list handle, because a ball may be destroyed
            // long after this routine has ended. It leaves only the serials of living balls in the
            // list.
            ball.OnObjectDestroy.Subscribe(
                Forever(), [PushedOutBalls, serial = ball.Serial()] { std::erase(*PushedOutBalls, serial); });
            ApplyForceToLevelEndBalls(ball);
            SetMainCatapultBall(nullptr);
            MoveCatapultBallsForward();
            // Starting again from zero makes the limit count for each ball, not for the whole
            // volley. When it runs out, the routine ends with the remaining moves unspent.
            stuck = 0;
        } else if ((stuck += Time::Delta()) > StuckTimeOut) {
            Log::Info("Game win remaining ball stuck time out!!!!!");
            co_return;
        }
        co_await WaitFor::EndOfFrame();
    }
}

// Flings the ball up with a fixed force and a random sideways one; gravity then brings it down in
// an arc. Layer, flag and sorting order mark it as a falling ball.
void CatapultManager::ApplyForceToLevelEndBalls(BallBase& ball) const {
    ball.Rigidbody->Configure({.gravityScale = FlungBallGravity, .interpolate = true, .material = DropBallMaterial});
    ball.Rigidbody->AddImpulse({Random::Range(RandomXRange.x, RandomXRange.y), UpwardsForceValue});
    Physics::SetLayer(ball.Object(), Layers::FallingBall);
    ball.isFalling = true;
    ball.BallSR->sortingOrder = DrawOrder::FallingBall;
}

}  // namespace glimmer::shooting
