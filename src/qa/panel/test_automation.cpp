/*
 * Plays levels without a player and compares granted purchases with expected totals. While the
 * stored automatedTest value is 1, Update calls DriveAutomatedLevel every frame in the game scene;
 * it launches AutoWin once to win the level and LevelEnd once to leave it. A reward run is marked
 * in Preferences, so the mark outlives scene loads, and LevelEnd reads it to choose between
 * loading the next reward level and pressing the popup's next button. InAppTest stands apart: it
 * zeroes the counters and has CheckInAppCount report on them a second later.
 */
#include <cmath>

#include "economy/wallet/gem_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/level/level_initializer.h"
#include "gameplay/score/canvas_score_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/time.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/button.h"
#include "popups/tutorials/game_tutorial.h"
#include "popups/tutorials/pre_level/pre_tutorial.h"
#include "popups/win/menucomptuto.h"
#include "qa/panel/test_manager.h"
#include "qa/panel/test_panel.h"
#include "shooting/boosters/booster_manager.h"
#include "shooting/launcher/catapult_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::qa {

using namespace ui;
using Holder = PopupReferenceHolderGame;

namespace {

constexpr float AutomatedTimeScale = 5;
// A reward run starts at index 1, and thirty steps of 3 land exactly on 91. LevelEnd tests for
// equality with the last index, so a changed start or step must still hit it, or the run would go
// past its end.
constexpr int LastRewardIndex = 91, RewardIndexStep = 3;
constexpr int ExpectedCoins = 49640, ExpectedColorBalls = 14, ExpectedFireballs = 22;
constexpr int ExpectedLifeHours = 66;
// These are 66 and 67 hours in seconds, and the upper bound is excluded: 241199 still passes,
// 241200 is reported as too much. Change them together with ExpectedLifeHours.
constexpr int LifeSecondsFrom = 237600, LifeSecondsTo = 241200;

bool IsRewardRun() {
    return Preferences::GetInt(TestManager::RewardAutomationKey) == 1;
}

// A missing manager counts as over, so that StartWinActions does nothing outside a running level.
bool IsLevelOver() {
    if (!gameplay::InGameManager::Instance) return true;
    const gameplay::GameStatus state = gameplay::InGameManager::Instance->GetCurrentGameState();
    return state == gameplay::GameStatus::Win || state == gameplay::GameStatus::Lose;
}

void StartWinActions() {
    // The thrown ball may have ended the level already.
    if (!IsLevelOver() && gameplay::GameLooperManager::Instance)
        gameplay::GameLooperManager::Instance->StartWinActions();
}

/// On the reward map a won level shows its own completion popup.
bool IsLevelComplete(const Popup* popup) {
    // The null check matters: a holder entry may be null too, and without the check having no
    // popup would compare equal to it.
    return popup && (popup == Holder::MenuComplete() || popup == Holder::RewardMenuComplete());
}

// The difference is worded by direction: 49000 against 49640 gives "640 adet eksik", and 49700
// gives "60 fazla".
std::string CompareCount(int actual, int expected) {
    if (actual == expected) return "OK";
    return actual < expected ? fmt::format("{} adet eksik", expected - actual)
                             : fmt::format("{} fazla", actual - expected);
}

}  // namespace

// Runs every frame, so whatever must happen once is guarded by a flag that is set before its
// routine starts. These methods do not clear the flags again.
void TestManager::DriveAutomatedLevel() {
    PopupManager* popups = PopupManager::Instance.Get();
    if (!popups) return;
    const Popup* top = popups->ActivePopup();
    // Two paths below can end the level, in different frames, and the flags let only the first of
    // them start LevelEnd.
    const auto finishLevel = [this] {
        if (backToMenuCalled || levelEndStarted) return;
        levelEndStarted = true;
        StartRoutine(LevelEnd());
    };
    // These popups wait for a person and would hold the run up, so they are swapped for the
    // ordinary completion popup and the level is taken as finished.
    if (top && (top == Holder::PreGameOver() || top == Holder::RateUs() || top == Holder::RateFeedback())) {
        popups->CloseThenOpenPopup(top, Holder::MenuComplete());
        finishLevel();
        return;
    }
    if (popups::PreTutorial::Instance) popups::PreTutorial::Instance->ClosePopup();
    if (!autoWinLaunched) {
        autoWinLaunched = true;
        StartRoutine(AutoWin());
    }
    // Uses the popup read at the top of this call, so one opened during this frame is noticed in
    // the next.
    if (IsLevelComplete(top)) finishLevel();
}

Routine TestManager::AutoWin() {
    co_await WaitFor::Seconds(3);
    shooting::CatapultManager* launcher = shooting::CatapultManager::Instance.Get();
    // No launcher and an empty launcher are treated alike: in both cases there is nothing to throw
    // and the level is reported as broken.
    gameplay::BallBase* ball = launcher ? launcher->MainCatapultBall() : nullptr;
    if (!ball) {
        co_await BrokenLevelReport();
    } else if (const gameplay::BallBase* target = gameplay::BallManager::Instance
                                                      ? gameplay::BallManager::Instance->TryGetRandomBallInGameField()
                                                      : nullptr) {
        // The throw takes a direction, so the holder's position is subtracted from the target's.
        // Aim and throw happen before the next wait, because the target ball may be gone
        // afterwards.
        const Vec2 aim = target->Object().Position() - launcher->MainCatapult()->GetBallHolderPosition();
        launcher->TestThrowMainBall(aim);
        co_await WaitFor::Seconds(2);
    }
    if (popups::GameTutorial::Instance && popups::GameTutorial::Instance->aimTutorialActive) {
        co_await WaitFor::Seconds(2);
    }
    // Fetched again after the waits, during which the level may have ended and its manager gone.
    const gameplay::BallManager* field = gameplay::BallManager::Instance.Get();
    const bool vertical = gameplay::LevelInitializer::Instance &&
                          gameplay::LevelInitializer::Instance->levelInfo.GameMode == gameplay::ModeGame::Vertical;
    // Any mode needs balls in play, and Vertical also needs GetCheckConnectionFromBalls() to be
    // non-empty. Twelve balls with none connected are thus reported in Vertical but won in another
    // mode.
    if (field && field->GetGameBalls().Count() > 0 && (!vertical || field->GetCheckConnectionFromBalls().Count() > 0)) {
        StartWinActions();
    } else {
        co_await BrokenLevelReport();
    }
}

// Shows the notice for two seconds and then wins the level anyway, so that one unplayable level
// does not stop the run.
Routine TestManager::BrokenLevelReport() {
    if (bugReport) bugReport->SetActive(true);
    co_await WaitFor::Seconds(2);
    if (bugReport) bugReport->SetActive(false);
    StartWinActions();
}

Routine TestManager::LevelEnd() {
    if (IsRewardRun()) backToMenuCalled = true;
    co_await WaitFor::Seconds(0.1);
    PopupManager* popups = PopupManager::Instance.Get();
    if (IsRewardRun()) {
        features::RewardMapManager& rewards = *features::RewardMapManager::Instance();
        // A reference, so the changes below go straight into the manager's model and carry over to
        // the next level.
        features::RewardMapModel& data = rewards.RewardMapData();
        if (popups && popups->ActivePopup() == Holder::RewardMenuComplete())
            popups->ClosePopup(Holder::RewardMenuComplete());
        // Progress runs 1, 3, 5, 7, 9; the win after 9 puts it back to 1 and raises the index by
        // 3. The steps count on an odd value, since only exactly 9 moves the index.
        if (data.progress <= 8) {
            data.progress += 2;
        } else if (data.progress == 9) {
            data.progress = 1;
            data.rewardIndex += RewardIndexStep;
        }
        // Until the last index is reached, the game scene is loaded again and the routine ends
        // here. What follows in this block is the end of the whole run.
        if (data.rewardIndex != LastRewardIndex) {
            co_await RewardStartCor();
            co_return;
        }
        if (popups) popups->OpenPopup(Holder::MenuComplete());
        data.rewardIndex = 1;
        // The mark is cleared before the next button is pressed below, so the following level is
        // no longer treated as part of a reward run.
        Preferences::SetInt(RewardAutomationKey, 0);
        rewards.ResetProgress();
        // Gives the popup opened above a frame to appear before ActivePopup() is read.
        co_await WaitFor::NextFrame();
    }
    const Popup* complete = popups ? popups->ActivePopup() : nullptr;
    if (!complete || !complete->ObjectInScene) co_return;
    if (auto* next = complete->ObjectInScene->GetInChildren<popups::menucomptuto>()) {
        next->MenuComplete_Next();
    } else {
        // The reward map's own completion, which stands above this folder.
        for (Button* button : complete->ObjectInScene->GetAllInChildren<Button>()) {
            // Found by its object name, so renaming that button would leave the run standing on
            // the popup. The first match ends the search.
            if (button->Object().name == "Next") co_return button->Click();
        }
    }
}

void TestManager::StartAutomatedTest() {
    StaticPlayerPref::SetRemoveAdsActive(true);
    // A run lasts hours, with nobody touching the screen.
    Screen::SetNeverSleep(true);
    sceneName = SceneController::ActiveScene();
    // Turning ads off and keeping the screen awake apply in any scene; the run itself starts only
    // from the reward map.
    if (sceneName != SceneNames::RewardMap) return;
    StartRoutine(AutomatedTestStart());
}

Routine TestManager::AutomatedTestStart() {
    // Update reads this stored value and not the field, so it has to be set before the level
    // opens.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::automatedTest, 1);
    automatedTest = 1;
    Time::SetScale(AutomatedTimeScale);
    Close();
    co_await WaitFor::Seconds(0.5);
    // Continues one past the last opened level, 13 after 12, and begins at 1 when nothing has been
    // stored yet.
    const int level = Preferences::HasKey("lastOpenedLevel") ? StaticPlayerPref::LastOpenedLevel() + 1 : 1;
    Map.openLevelForAutomatedTest(level);
    co_await WaitFor::Seconds(2);
}

void TestManager::ResetAutomatedTest() {
    StaticPlayerPref::SetRemoveAdsActive(false);
    // Clearing the stored value is what stops Update from driving levels.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::automatedTest, 0);
    automatedTest = 0;
    Time::SetScale(1);
}

void TestManager::StartRewardAutomation() {
    features::RewardMapManager& rewards = *features::RewardMapManager::Instance();
    rewards.ResetProgress();
    // Set after ResetProgress, so the run begins at 1 whatever the reset leaves behind. The mark
    // on the next line must be stored before the game scene loads, because LevelEnd looks for it
    // there.
    rewards.RewardMapData().rewardIndex = 1;
    Preferences::SetInt(RewardAutomationKey, 1);
    Close();
    StartRoutine(RewardStartCor());
}

Routine TestManager::RewardStartCor() {
    // The curtain is looked up by name in two steps; if either object is missing, the scene still
    // loads, just without it.
    if (SceneObject* canvas = Scenes::Find("Canvas")) {
        if (SceneObject* loading = canvas->Find("Loading")) loading->SetActive(true);
    }
    if (gameplay::CanvasScoreManager::Instance) gameplay::CanvasScoreManager::Instance->ActivateCanvas();
    co_await Scenes::LoadAsync(SceneNames::Game);
}

// Starts from zero because CheckInAppCount compares whole amounts, not differences; gems or
// boosters left over from earlier would show up as a surplus.
void TestManager::InAppTest() {
    economy::GemManager::SetGems(0);
    inAppLifeSeconds = 0;
    shooting::BoosterManager::SetBoosterAmount(economy::BoostType::ColorBallBoost, 0);
    shooting::BoosterManager::SetBoosterAmount(economy::BoostType::FireBallBoost, 0);
    for (const Ref<SceneObject>& page : sectionObject) {
        if (page) page->SetActive(false);
    }
    StartRoutine(CheckInAppCount());
}

Routine TestManager::CheckInAppCount() {
    co_await WaitFor::Seconds(1);
    const std::string coins = CompareCount(economy::GemManager::Gems(), ExpectedCoins);
    const std::string colorBalls = CompareCount(
        shooting::BoosterManager::GetBoosterAmount(economy::BoostType::ColorBallBoost), ExpectedColorBalls);
    const std::string fireballs =
        CompareCount(shooting::BoosterManager::GetBoosterAmount(economy::BoostType::FireBallBoost), ExpectedFireballs);
    // Rounded up, so that a fraction of a second lost on the way does not fail the check: 237599.2
    // counts as 237600 and passes.
    const auto seconds = static_cast<long long>(std::ceil(inAppLifeSeconds));
    // Whole hours only. 230000 seconds are 63 hours and are reported as "3 saat eksik"; 250000 are
    // 69 and give "3 fazla".
    const long long hours = seconds / 3600;
    std::string lives = "OK";
    if (seconds < LifeSecondsFrom) {
        lives = fmt::format("{} saat eksik", ExpectedLifeHours - hours);
    } else if (seconds >= LifeSecondsTo) {
        lives = fmt::format("{} fazla", hours - ExpectedLifeHours);
    }
    Log::Error("Toplam verilen can saat: {}", hours);
    Log::Error("Toplam para: " + coins);
    Log::Error("Toplam can: " + lives);
    Log::Error("Toplam colorball: " + colorBalls);
    Log::Error("Toplam fireball: " + fireballs);
    // The same card carries the unlock notice from ActivateTestButton, but no timer is started
    // here, so the totals can be read until OK is pressed.
    if (gameInfoGeneric) gameInfoGeneric->SetActive(true);
    if (gameInfoText) {
        gameInfoText->SetText(
            fmt::format("Toplam para: {}\n\nToplam can: {}\n\nToplam colorball: {}\n\nToplam fireball: {}", coins,
                        lives, colorBalls, fireballs));
    }
}

}  // namespace glimmer::qa
