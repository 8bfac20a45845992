/*
 * Lays out the level-complete popup, picks its row of buttons and carries out the ways to leave
 * it. Layout binds the widgets to the fields that the other methods and the celebration use, so it
 * has to be built before they run. Each enabling first picks the buttons, then either starts the
 * celebration or, once the stars have flown, goes straight to its end. Next and close both pass
 * through PrepareClosing, which may start the next level by itself.
 */
#include "popups/win/menucomptuto.h"

#include "ads/ads_manager.h"
#include "content/levels/level_system_finder.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/piggy_bank/piggy.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/text/strings.h"
#include "popups/level/level_exit.h"
#include "popups/popup_parts.h"
#include "popups/win/rewarded_game_win_data_setter.h"
#include "popups/win/rewarded_game_win_manager.h"
#include "popups/win/win_star.h"
#include "shooting/boosters/boost_variables.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

// The layout and the ways out. The celebration is in menucomptuto_celebration.cpp.
namespace glimmer::popups {
namespace {

using namespace ui;
using store::AdsManager;
using Pref = PlayerPrefsEnums;

/// A replay of these earns no coins.
constexpr int LastPracticeLevel = 2;

}  // namespace

Widget menucomptuto::Layout() {
    // The arrow and the buttons belong to the manager, which exists only once this object is
    // prepared, so their references are taken inside the callback.
    const Widget multiplier =
        Stack({}).FillWidth().Hidden().Bind(&rewardedButtonLayout).Prepare([this](SceneObject& object) {
            auto& manager = object.Add<RewardedGameWinManager>(this);
            manager.Layout().AddTo(object);
            rewardedArrow = manager.rewardedArrow;
            rewardedButtons = manager.buttons;
        });
    // The stars get the address of `dialog` because the reference itself is bound only in the
    // return below.
    const Widget card =
        Dialog(&headerText,
               {
                   StarArc(270, [this](int index) { return WinStar(index, &dialog).Bind(&starParents); }),
                   ScoreWell(),
                   NormalButtons(),
                   multiplier,
               },
               {.theme = theme, .close = &closeButton});
    const Widgets cast{Character("fox", "cheer").Offset({-215, 0}), Character("rooster", "win", 0.85f),
                       Character("chick", "cheer").Offset({215, 0})};
    return Box({
                   Icon("kit/rays", 1500)
                       .At(Anchor::Center, {0, 330})
                       .Tinted(Theme::Gold.WithAlpha(0.55f))
                       .Add<Spin>(-12.0f),
                   ConfettiShower().Bind(&Snow),
                   Stack({WithCast(card, cast)}).Bind(&dialog).Offset({0, -20}),
                   features::Piggy::Figure().Hidden().Dock(Anchor::Bottom, {0, 30}).Bind(&piggy),
               })
        .Stretch();
}

// The gift fills two fields: `coinReward` to show or hide it, `coinText` to write the amount. The
// high score tag stays hidden until MenuComplete knows whether there is a record.
Widget menucomptuto::ScoreWell() {
    const Widget score = Column({Note(Phrase("Score")).FontSize(44),
                                 Text(&scoreText, Theme::Banner).Named("Score").TextColor(Theme::Gold).OneLine()},
                                0);
    return Well({Widget(score).FillWidth(),
                 Gift("icons/coin", {}, 170).Named("Reward").Bind(&coinReward).Bind(&coinText)},
                theme)
        .With(
            {Tag(Phrase("HIGH SCORE!")).At(Anchor::Bottom, {0, -22}).Rotate(3).Hidden().Bind(&HighScore).Add<Pulse>()});
}

Widget menucomptuto::NormalButtons() {
    return Row({
                   IconButton("icons/replay", Hue::Blue, 156)
                       .Named("Replay")
                       .Bind(&TryAgain)
                       .Add<ButtonListeners>(Buttons::Button_PlayGame),
                   MainButton(Phrase("NEXT")).Bind(&NextButton).Add<ButtonListeners>(Buttons::Button_MenuComplete_Next),
               })
        .Padding({0, 34, 0, 0})
        .Bind(&normalButtonLayout);
}

void menucomptuto::OnEnable() {
    PopupEnums::OnEnable();
    // Once the stars have flown, `shootStar` forces the normal row, so the ad is not offered
    // again.
    SetMenuCompleteButtonLayout(shootStar);
    // Being hidden ended the celebration wherever it stood, and it must not keep the buttons locked.
    shootStar ? FinishSequence() : RestartMenuComplete();
}

void menucomptuto::OnDestroy() {
    PopupEnums::OnDestroy();
    // StarSequence freezes the coin counters. A popup destroyed before the flights end would
    // otherwise leave them frozen.
    if (economy::GiftManager::Instance) economy::GiftManager::Instance->SetAutoUpdateEnabled(true);
    shooting::BoostVariables::ResetMenuPlayBoosters();
}

void menucomptuto::SetMenuCompleteButtonLayout(bool state) {
    const bool isAdReady = AdsManager::Instance && AdsManager::IsRewardedVideoReady();
    const bool isSwitchedOn = RewardedGameWinDataSetter::Instance->isRewarded;
    Log::Info("RewardedAds || is rewarded ready? {}rewardedGameWinDataSetter {}", ToText(isAdReady),
              ToText(isSwitchedOn));
    // The ad row needs all three: the switch on, a video ready and no forced normal row. With the
    // switch on but no video loaded, the player gets the normal row.
    IsRewardedLayoutActive = isSwitchedOn && !state && isAdReady;
    normalButtonLayout->SetActive(!IsRewardedLayoutActive);
    rewardedButtonLayout->SetActive(IsRewardedLayoutActive);
    // Hidden even when the ad row is chosen; FinishSequence brings them in when the celebration
    // ends.
    rewardedButtons->SetActive(false);
}

// Replay and Next stay visible but dead, while the close button disappears altogether.
void menucomptuto::SetButtonsEnabled(bool enabled) {
    NextButton->SetInteractable(enabled);
    TryAgain->SetInteractable(enabled);
    closeButton->Object().SetActive(enabled);
}

void menucomptuto::RewardedShow(std::function<void()> success, std::function<void()> fail) {
    if (!AdsManager::IsRewardedVideoReady()) return;
    // Runs only when the ad has earned its reward. The extra is paid before the flights start, as
    // those end in MenuComplete_Next, which leaves the popup.
    const auto onReward = [this, success = std::move(success)] {
        GrantExtra();
        if (success) success();
        StarInoutPlay(true);
        // Closing now would start a second way out beside the one that follows the flights.
        closeButton->SetInteractable(false);
    };
    AdsManager::Instance->ShowRewardedVideo(this, onReward, std::move(fail), "GameWinExtra");
}

void menucomptuto::MenuComplete_Next() {
    PrepareClosing();
    GoToMap();
}

void menucomptuto::CloseMenuComplete() {
    PrepareClosing();
    GoToMapAfterInterstitial("GameWin", "winExit", store::InterstitialType::GameWinExit);
}

// Sets up what comes after the popup. Early levels lead directly into the next one; later ones
// leave marks in the preferences for the map.
void menucomptuto::PrepareClosing() {
    Snow->SetActive(false);
    rewardedEvent = false;
    const int completed = StaticPlayerPref::LastOpenedLevel();
    // If ReturnToMap() gives 5, completing level 3 opens level 4 at once, while completing level 5
    // goes on to the map part below.
    if (completed < StaticGameVariables::ReturnToMap()) {
        // The next level is asked for first, so the map that the caller asks for is refused.
        StaticPlayerPref::SetOpenLevel(completed + 1);
        // The open level is set before this load, and the load comes before the game scene is
        // asked for.
        content::LevelSystemFinder::LoadDataFromLocal();
        economy::LifeManager::SetSingleLifeCount(economy::LifeManager::StandardMaxLives);
        PlayerPrefsManager::SetPrefValue(Pref::LevelStars, 0);
        return SceneController::Instance->GotoGame();
    }
    // With 20 as the last opened level, winning 20 sets both marks, and a replay of 7 clears them.
    const bool isNewest = StaticPlayerPref::OpenLevel() >= completed;
    // The two preferences are distinct and store true differently: OldTrue in the first, 1 in the
    // second.
    PlayerPrefsManager::SetPrefValue(Pref::MenuPlayOpen, isNewest ? StaticPlayerPref::OldTrue : 0);
    PlayerPrefsManager::SetPrefValue(Pref::openMenuPlay, isNewest ? 1 : 0);
    shooting::BoostVariables::ResetMenuPlayBoosters();
}

// Hands the stars already earned to the replay through LevelStars. This must happen before the
// next popup starts the level, because that sets LevelStarsEnd to zero. When the last opened level
// is 1 or 2, the full number of stars is written instead, whatever was reached; from 3 on, the
// stored count is used.
void menucomptuto::PlayGame() {
    const int completed = StaticPlayerPref::LastOpenedLevel();
    const bool isPractice = completed >= 1 && completed <= LastPracticeLevel;
    PlayerPrefsManager::SetPrefValue(
        Pref::LevelStars, isPractice ? StarsPerLevel : PlayerPrefsManager::GetPrefValue<int>(Pref::LevelStarsEnd));
    PopupManager::Instance->CloseThenOpenPopup(OwnPopup(), PopupReferenceHolderGame::GameWinSelectBooster());
}

}  // namespace glimmer::popups
