/*
 * Ties popup classes to their catalogue roles and buttons to their handlers, and builds the scene
 * objects that the popups work with. Popups with a normal, hard and very hard dress go through one
 * template, which repeats the registration with another role, theme and preview. Registering and
 * building are separate: the Register functions fill shared tables, while the Add functions attach
 * components under the root they are given.
 */
#include "popups/popups_setup.h"

#include "content/levels/level_system_finder.h"
#include "economy/bars/wallet_bars.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/score/score_manager.h"
#include "popups/continue/play_on.h"
#include "popups/continue/play_on_banner_controller.h"
#include "popups/continue/play_on_lottery.h"
#include "popups/continue/play_on_popup.h"
#include "popups/continue/play_on_with_lottery_popup.h"
#include "popups/continue/rewarded_lottery_manager.h"
#include "popups/level/menu_play_popup.h"
#include "popups/lose/menugameover.h"
#include "popups/lose/menugameoverselectbooster.h"
#include "popups/lose/pre_game_over_popup.h"
#include "popups/lose/quit.h"
#include "popups/notices/cross_promo.h"
#include "popups/notices/notices.h"
#include "popups/notices/update_popups.h"
#include "popups/settings/settings_manager.h"
#include "popups/settings/settings_popups.h"
#include "popups/support/user_report_controller.h"
#include "popups/support/user_report_popups.h"
#include "popups/win/game_win_select_booster.h"
#include "popups/win/menucomptuto.h"
#include "popups/win/rate_us_popup.h"
#include "popups/win/rewarded_game_win_data_setter.h"
#include "popups/win/tick_game_level_actions.h"
#include "popups/win/win_payout.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using Roles = ButtonListenerManager;

/// The roles of a popup's normal, hard and very hard dress.
template <class Content>
void AddDressed(std::array<PopupRole, 3> roles, In scenes, const PopupOptions& options) {
    using ui::LevelType;
    for (const auto& [type, theme] :
         {std::pair(LevelType::Normal, Theme::Normal), std::pair(LevelType::Hard, Theme::Hard),
          std::pair(LevelType::VeryHard, Theme::VeryHard)}) {
        // Each dress needs its own copy, since the preview below differs by type and the caller's
        // options must stay as they are for the next round.
        PopupOptions dressed = options;
        // The caller's preview is captured by value, because the options are often a temporary
        // that is gone by the time the preview runs.
        dressed.preview = [type, preview = options.preview] {
            // The type is set before the multiplier is asked for, as that call takes no argument
            // and has to find the type already in place.
            content::LevelSystemFinder::LevelTypeEnum = type;
            content::LevelSystemFinder::RewardMultiplier = content::LevelSystemFinder::RewardMultiplierForLevelType();
            // Many registrations give no preview of their own, and calling an empty function would
            // throw.
            if (preview) preview();
        };
        // The role is picked by the numeric value of the type, not by its place in the loop.
        // Callers must therefore list their roles in the order of LevelType's values; a value
        // beyond 2 would make at() throw.
        PopupCatalogue::Add<Content>(roles.at(static_cast<std::size_t>(type)), scenes, dressed, theme);
    }
}

// Puts a sample result into the score manager, which must exist by then, so that the win popup has
// something to show without a level being played.
void PreviewWin() {
    gameplay::ScoreManager::Instance->passedThreshold = 3;
    gameplay::ScoreManager::Instance->totalScore = 48'260;
}

// Sets up a continue that is not the first: two fails are counted, the free continue is spent and
// the banner's finish time is set. Both managers must exist when it runs.
void PreviewContinue() {
    gameplay::GameplayDataManager::Instance->PlayOnFailCount = 2;
    play_on::UseUpFreeContinue();
    PlayOnBannerController::Instance->SetFinishUnixTime();
}

void RegisterPopups() {
    using enum PopupRole;
    // Built once and handed to each popup below that shows the wallet. Popups registered without
    // it get no wallet over them.
    const std::vector<Template> wallet = economy::WalletOverPopup();
    AddDressed<MenuPlayPopup>({MenuPlay, HardLevelMenuPlay, VeryHardLevelMenuPlay}, In::Map, {.Additionals = wallet});
    // The back key is switched off here, so the player leaves a finished level through the popup's
    // own buttons. The dress sets the level type first and PreviewWin adds the score afterwards.
    AddDressed<menucomptuto>(
        {MenuComplete, HardLevelMenuComplete, VeryHardLevelMenuComplete}, In::Game,
        {.canCloseWithDeviceBack = false, .Additionals = wallet, .preview = PreviewWin, .previewSeconds = 8});
    // The class needs its namespace because the enumerators brought in above include one of the
    // same name, which would hide it. The same holds for PlayOnLottery and PlayOnPopup below.
    AddDressed<popups::GameWinSelectBooster>(
        {PopupRole::GameWinSelectBooster, HardLevelGameWinSelectBooster, VeryHardLevelGameWinSelectBooster}, In::Game,
        {.Additionals = wallet});
    AddDressed<menugameoverselectbooster>(
        {GameOverSelectBooster, HardLevelGameOverSelectBooster, VeryHardLevelGameOverSelectBooster}, In::Game,
        {.Additionals = wallet});
    PopupCatalogue::Add<PlayOnWithLotteryPopup>(PlayOnWithLottery, In::Game,
                                                {.Additionals = wallet, .preview = PreviewContinue});
    // Has a single dress, so it goes straight to the catalogue and its preview leaves the level
    // type alone.
    PopupCatalogue::Add<popups::PlayOnLottery>(
        PopupRole::PlayOnLottery, In::Game,
        {.canCloseWithDeviceBack = false, .Additionals = wallet, .previewSeconds = 1});
    AddDressed<popups::PlayOnPopup>({PopupRole::PlayOnPopup, HardLevelPlayOnPopup, VeryHardLevelPlayOn}, In::Game,
                                    {.Additionals = wallet, .preview = PreviewContinue});
    AddDressed<quit>({Quit, HardLevelQuit, VeryHardLevelQuit}, In::Game, {});
    PopupCatalogue::Add<RateUsPopup>(RateUs, In::Game);

    PopupCatalogue::Add<GameSettingsUI>(PopupRole::Settings, In::Game);
    PopupCatalogue::Add<MapSettingsUI>(MapSettings, In::Map);
    // The scenes are flags and can be joined, which lets one registration serve both maps and the
    // game.
    PopupCatalogue::Add<FollowUsPopup>(FollowUs, In::Map | In::RewardMap | In::Game);

    PopupCatalogue::Add<PreGameOverPopup>(PreGameOver, In::Game);
    AddDressed<menugameover>({GameOver, HardLevelGameOver, VeryHardLevelGameOver}, In::Game, {});
    PopupCatalogue::Add<LiveRewardPopup>(LiveReward, In::Map | In::Game);
    PopupCatalogue::Add<NewLevelsPopup>(NewLevels, In::Map);
    PopupCatalogue::Add<ConnectFailPopup>(ConnectFail, In::Map);
    PopupCatalogue::Add<ConnectNowPopup>(ConnectNow, In::Map);
}

void RegisterRoles() {
    using enum Buttons;
    // These handlers are member functions, so they need the popup's content object to run on. The
    // settings handlers below go through the manager's instance instead.
    Roles::RegisterForContent(Button_MenuComplete_Next, &menucomptuto::MenuComplete_Next);
    Roles::RegisterForContent(Button_MenuComplete_TryAgain, &menucomptuto::RestartMenuComplete);
    Roles::RegisterForContent(Button_GameQuitPopup_Quit, &quit::Exit);
    Roles::RegisterForContent(Button_RateUs4Star, &RateUsPopup::OnRateNo);
    Roles::RegisterForContent(Button_RateUs5Star, &RateUsPopup::OnRateStars);
    // The instance is read at the press, so these roles can be registered before any scene has
    // created the manager. It must exist once such a button can be pressed.
    Roles::Register(Button_GameSettingsMusicOff, [] { SettingsManager::Instance->SetMusicStatus(); });
    Roles::Register(Button_GameSettingsSoundOff, [] { SettingsManager::Instance->SetSoundStatus(); });
    Roles::Register(Button_OpenGameSettings, [] { SettingsManager::Instance->OpenAndCloseSettingsPopup(); });
    Roles::Register(Button_MapSettingsInfo, [] { SettingsManager::Instance->OpenInfoPopup(); });
}

}  // namespace

void RegisterLevelPopups() {
    RegisterPopups();
    RegisterRoles();
    // The update notice, the problem reports and the promos register themselves, since each also
    // brings parts that its own code knows best, such as the update button's role.
    RegisterUpdatePopups();
    RegisterUserReportPopups();
    RegisterCrossPromo();
}

void AddSettings(SceneObject& root) {
    root.AddChild("SettingsManager").Add<SettingsManager>();
}

void AddSupport(SceneObject& root) {
    root.AddChild("UserReportController").Add<UserReportController>();
    // The promo controller makes its own place under the root, so it gets the root and not the
    // report controller's child.
    AddCrossPromoController(root);
}

void AddContinueBanner(SceneObject& root) {
    root.AddChild("PlayOnBannerController").Add<PlayOnBannerController>();
}

void AddLottery(SceneObject& root) {
    root.AddChild("RewardedLotteryManager").Add<RewardedLotteryManager>();
}

void AddWinRewards(SceneObject& root) {
    // The two reward components share one object, while the level actions are added from the root.
    SceneObject& rewards = root.AddChild("WinRewards");
    rewards.Add<WinPayout>();
    rewards.Add<RewardedGameWinDataSetter>();
    AddLevelActions(root);
}

}  // namespace glimmer::popups
