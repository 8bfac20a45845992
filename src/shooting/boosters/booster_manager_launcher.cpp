// Loading, cancelling and throwing boosters.
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/storage/preferences.h"
#include "shooting/boosters/boost_shop.h"
#include "shooting/boosters/booster_bar.h"
#include "shooting/boosters/booster_manager.h"
#include "shooting/launcher/catapult_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/played_map.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;

constexpr int ExtraMoves = 5;
constexpr const char* FreeFiveUsedKey = "FiveBallTutorial";

CatapultManager& Launcher() {
    return *CatapultManager::Instance;
}

bool IsState(GameStatus status) {
    return InGameManager::Instance->IsCurrentGameStateThis(status);
}

// Empty for a type that puts no ball in the launcher, which is how `SpendBoost` tells the ball
// boosters from the rest.
std::optional<BallColor> BallOf(BoostType type) {
    if (type == BoostType::ColorBallBoost) return BallColor::colorBall;
    if (type == BoostType::FireBallBoost) return BallColor::fireball;
    if (type == BoostType::RewardedDynamite) return BallColor::dynamite;
    return std::nullopt;
}

/// False if it wasn't showing.
bool HideTutorial() {
    const Ref<SceneObject> tutorial = GameUIManager::Instance->GameTutorial;
    if (!tutorial || !tutorial->IsActiveSelf()) return false;
    tutorial->SetActive(false);
    return true;
}

void MoveBall(CatapultBallHolder& from, CatapultBallHolder& to) {
    BallBase* ball = from.Ball.Get();
    from.SetBall(nullptr);
    if (ball) ball->Object().SetPosition(to.GetBallHolderPosition());
    to.SetBall(ball);
    to.SetBallLayer();
}

}  // namespace

bool BoosterManager::IsFirstFiveBallsUse() {
    return Preferences::GetInt(FreeFiveUsedKey) == 0;
}

void BoosterManager::OnClickPlayOnBoost(BoostType boostType) {
    const BallBase* ball = Launcher().MainCatapultBall();
    // `PrepareTutorial` comes last because it may hide the tutorial, which shouldn't happen while
    // a gift is loaded or the main slot is empty.
    if (isPlayOnBoosterActive || !ball || PrepareTutorial(BoosterUnlocks::LevelOf(boostType))) return;
    if (!IsState(GameStatus::Playing) && !IsState(GameStatus::GameTutorial)) return;

    // With a colour ball loaded, pressing its button cancels it and pressing the fire ball's does
    // nothing. A side booster's ball in the main slot keeps a new booster from being loaded over
    // it.
    if (!boostActivated && !SideBoosterBalls.Contains(ball->Color)) {
        TrySpendBoost(boostType);
    } else if (ball->Color == BallOf(boostType)) {
        CancelBoost();
    }
}

// On the booster's own tutorial level a press closes the tutorial, if it is showing, and goes on;
// otherwise the `GameTutorial` state blocks the press. Reward maps skip all this.
bool BoosterManager::PrepareTutorial(int tutorialLevel) {
    if (ui::PlayedMap::OnRewardMap()) return false;
    if (tutorialLevel == StaticPlayerPref::OpenLevel() && HideTutorial()) return false;
    return IsState(GameStatus::GameTutorial);
}

void BoosterManager::TrySpendBoost(BoostType boostType) {
    const Ref<BallBase> shot = Launcher().LastThrownBall;
    if ((shot && shot->Color == BallColor::fireball && shot->IsInFlight()) || !IsState(GameStatus::Playing)) return;
    if (GetBoosterAmount(boostType) > 0) {
        LoadIntoLauncher(boostType);
    } else {
        OpenBoostShop(boostType);
    }
}

void BoosterManager::OpenBoostShop(BoostType boostType) {
    const ui::Popup* shop = ui::PopupReferenceHolderGame::BoostShop();
    if (ui::PopupManager::Instance->OpenPopup(shop)) shop->Content<BoostShop>()->SetBoost(boostType);
}

void BoosterManager::LoadIntoLauncher(BoostType boostType) {
    Launcher().isBallSwapAllowed = false;
    // Moves the queue back first, so that `SpendBoost` fills an empty main slot instead of
    // replacing a ball the player should get back.
    StoreBallColor();
    SpendBoost(boostType);
}

void BoosterManager::CancelBoost() {
    Launcher().isBallSwapAllowed = true;
    boostActivated = false;
    // The booster must go before `RestoreBallColor` moves the next ball into its slot. The stock
    // needs no refund, since it is charged on the throw.
    Launcher().MainCatapultBall()->Object().Destroy();
    RestoreBallColor();
    BoosterBar::LightUp();
}

// The ball farthest back gives way, and just its colour is kept. With A, B and C in slots 0 to 2,
// C is destroyed, B goes to 2 and A to 1; with slot 2 empty, B is destroyed and A goes to 1.
void BoosterManager::StoreBallColor() {
    backupBall.reset();
    if (!Launcher().MainCatapultBall()) return;
    std::vector<CatapultBallHolder>& slots = Launcher().BallHolders;
    const int last = slots.at(2).Ball ? 2 : 1;
    if (const Ref<BallBase> displaced = slots[last].Ball) {
        backupBall = displaced->Color;
        displaced->Object().Destroy();
    }
    // Runs from the back, so that each ball enters a slot already vacated.
    for (int index = last; index > 0; --index) MoveBall(slots[index - 1], slots[index]);
}

void BoosterManager::RestoreBallColor() {
    std::vector<CatapultBallHolder>& slots = Launcher().BallHolders;
    // Read before the shift, which empties the last slot for the ball that comes back.
    const int last = slots.at(2).Ball ? 2 : 1;
    for (int index = 0; index < last; ++index) MoveBall(slots[index + 1], slots[index]);
    // The exchange empties `backupBall`, so one stored colour can't be spawned twice.
    if (const std::optional<BallColor> color = std::exchange(backupBall, {})) Launcher().SpawnInto(slots[last], *color);
}

void BoosterManager::SetBoost(BoostType boostType) {
    if (const std::optional<BallColor> color = BallOf(boostType)) Launcher().ReplaceMainBall(*color);
}

// Extra balls take effect and leave the stock at once. A booster ball is just loaded, with its
// stock settled in `OnBallLeftLauncher`; the other types do nothing here.
void BoosterManager::SpendBoost(BoostType boostType) {
    if (boostType == BoostType::FiveBallsBoost) {
        GameplayDataManager::Instance->AddMoves(ExtraMoves);
        boostActivated = false;
        SetBoosterAmount(boostType, 0);
        BoosterBar::HideExtraFiveBalls();
        Launcher().MoveCatapultBallsForward();
    } else if (BallOf(boostType)) {
        SetBoost(boostType);
        boostActivated = true;
        BoosterBar::DimAllBut(boostType);
    }
}

void BoosterManager::FiveBallsBoost() {
    constexpr BoostType type = BoostType::FiveBallsBoost;
    // With the main slot empty a turn is under way, and advancing the queue would let a second ball into it.
    const BallBase* ball = Launcher().MainCatapultBall();
    if (!IsState(GameStatus::Playing) || boostActivated || isPlayOnBoosterActive) return;
    if (!ball || SideBoosterBalls.Contains(ball->Color)) return;

    if (IsFirstFiveBallsUse()) {
        Preferences::SetInt(FreeFiveUsedKey, 1);
        HideTutorial();
        SpendBoost(type);
        showPurchase(type, 1);
    } else if (GetBoosterAmount(type) > 0) {
        SpendBoost(type);
    } else {
        OpenBoostShop(type);
    }
}

RoutineHandle BoosterManager::LockCatapultAndGiveBooster(BoostType boostType) {
    return Launcher().StartRoutine(GiveWhenAtRest(boostType));
}

Routine BoosterManager::GiveWhenAtRest(BoostType boostType) {
    // Waits at least one frame, even when the main ball is already at rest.
    do {
        co_await WaitFor::EndOfFrame();
    } while (!Launcher().IsMainBallAtRest());
    Launcher().isBallSwapAllowed = false;
    isPlayOnBoosterActive = true;
    // `SetBoost` replaces the main ball with no backup and bypasses `SpendBoost`, so
    // `boostActivated` stays as it was. The flag set above is what makes the bar's buttons refuse
    // presses.
    SetBoost(boostType);
}

void BoosterManager::OnBallLeftLauncher(BallColor color) {
    boostActivated = false;
    if (color == BallColor::colorBall) DecreaseColorBallBoost(1);
    if (color == BallColor::fireball) DecreaseFireBallBoost(1);
    // Cleared after both decreases, which read it: with 2 fire balls in stock, throwing a gift one
    // leaves 2 and throwing one's own leaves 1.
    isPlayOnBoosterActive = false;
    if (!PlainBalls.Contains(color)) BoosterBar::LightUp();
}

}  // namespace glimmer::shooting
