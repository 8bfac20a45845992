/*
 * Assembles the scene in which a level is played. GameScene only packs a recipe; BuildGame runs
 * when the scene is built and adds the parts to the root one after another. Later lines find
 * earlier parts by type, so a part must be added before the line that looks it up. The effects of
 * a level's end and the opening steps are lists, and their order is the order of the calls.
 */
#include "app/game_scene.h"

#include "claim/claim_setup.h"
#include "content/segmentation/segmentation_setter.h"
#include "economy/economy_setup.h"
#include "features/common/level_links.h"
#include "features/common/win_effects.h"
#include "features/crown/crown_pre_play_controller.h"
#include "features/features_setup.h"
#include "gameplay/combo/glimmerdrop_combo_system.h"
#include "gameplay/ending/level_ending.h"
#include "gameplay/ending/win_record.h"
#include "gameplay/gameplay_setup.h"
#include "gameplay/hud/hud_setup.h"
#include "gameplay/level/in_game_manager.h"
#include "popups/popups_setup.h"
#include "popups/tutorials/game_tutorial.h"
#include "popups/tutorials/pre_level/pre_tutorial.h"
#include "popups/tutorials/tutorials_setup.h"
#include "popups/win/win_interstitial.h"
#include "qa/qa_setup.h"
#include "qa/testers/ad_timer.h"
#include "shooting/boosters/booster_bar.h"
#include "shooting/boosters/boosters_setup.h"
#include "shooting/boosters/in_game_rewarded_bomb_button.h"
#include "shooting/camera/game_screen_size_updater.h"
#include "shooting/camera/loading_clouds_sequence_element.h"
#include "shooting/gifts/menu_play_pre_play_gift_manager.h"
#include "shooting/launcher/catapult_manager.h"
#include "shooting/launcher/rooster.h"
#include "shooting/shooting_setup.h"
#include "store/store_setup.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/sequences/sequence_builder.h"
#include "ui/ui_setup.h"

namespace glimmer::app {
namespace {

/// From the closed curtain to the first shot.
void ListOpeningSteps(ui::SequenceBuilder opening, Opening steps) {
    // Even the short opening fills the launcher, since the first shot needs something to throw.
    // The return keeps every other step out.
    if (steps == Opening::LauncherOnly) {
        opening.Then(ui::SceneStep(&shooting::CatapultManager::FillAtLevelStart));
        return;
    }
    opening.Then(ui::Element<shooting::LoadingCloudsSequenceElement>());
    opening.Then(ui::SceneStep(&shooting::CatapultManager::FillAtLevelStart));
    opening.Then(ui::SceneStep(&popups::PreTutorial::StartPreTutorialActions));
    opening.Then(ui::NewStep(&shooting::MenuPlayPrePlayGiftManager::MenuPlayPrePlayGiftSequenceStart));
    opening.Then(ui::SceneStep(&features::CrownPrePlayController::RunSequence));
    opening.Then(ui::SceneStep(&popups::GameTutorial::ActivateGameTutorial));
    opening.Then(ui::SceneStep(&shooting::InGameRewardedBombButton::StartTimerFirstTime));
}

/// What a level's end changes beyond the level, in order. Each effect is handed the level's result.
void ListLevelEndEffects(gameplay::LevelEnding& ending) {
    // Winning and losing each have a list for the beginning and one for the result. The booster
    // bar is hidden in both beginnings, so a change to how it leaves has to cover both outcomes.
    ending.winBegins = {gameplay::SettleAttempt, features::CreditCrown, gameplay::GiveBackLife,
                        shooting::BoosterBar::HideAtLevelEnd};
    ending.won = {
        gameplay::ReportWin,
        gameplay::CreditNewMapLevel,
        features::CreditDailyEvent,
        features::CreditBattlePass,
        features::RecordRewardMapWin,
        // Before the segmentation, which reports a first win once the map has moved on.
        gameplay::RecordProgress,
        [](const gameplay::LevelResult& result) {
            // The first argument is true only for a new level outside the reward map. Replaying
            // level 12, or winning on the reward map, passes false, while the level, result code
            // and remaining moves are passed either way.
            content::SegmentationSetter::RecordWin(result.newLevel && !result.onRewardMap, result.level, result.Code(),
                                                   result.remainingMoves);
        },
        gameplay::RecordWinInTestLog,
    };
    ending.cleared = {popups::TryShowWinInterstitial};
    ending.lossBegins = {gameplay::SpendLife, shooting::BoosterBar::HideAtLevelEnd};
    ending.lost = {gameplay::RecordFail, gameplay::ReportFail, gameplay::RecordFailInTestLog};
}

void BuildGame(SceneObject& root, const gameplay::LevelInitializer::Source& level, Opening opening) {
    // This link is static and outlives the scene. It therefore captures nothing from this build
    // and looks the launcher up at each call, doing nothing when there is none.
    features::LevelLinks::refillLauncher = [] {
        if (shooting::CatapultManager::Instance) shooting::CatapultManager::Instance->PopulateCatapultSlots();
    };
    gameplay::AddGameField(root, level);
    // The lists are filled as soon as the component is added, while the scene is still being
    // built.
    ListLevelEndEffects(root.AddChild("LevelEnding").Add<gameplay::LevelEnding>());
    shooting::AddShooting(root);
    // The field, the shooting and the HUD must all stand before the fire effect is handed over
    // below: both lookups there are dereferenced without a check.
    gameplay::AddHud(root);
    // The rooster cheers while the combo's fire burns.
    root.GetInChildren<shooting::Rooster>()->FireEffect =
        root.GetInChildren<gameplay::GlimmerdropComboSystem>()->fireEffect;
    shooting::AddLevelBoosters(root);
    // The crown's gifts open the level in place of the rooster's greeting, and its hat leaves on the rooster's throw.
    features::CrownPrePlayController& crown = features::AddLevelFeatures(root);
    auto& rooster = *root.GetInChildren<shooting::Rooster>();
    // Settled once, while the scene is being built. Gifts that the crown gained later wouldn't
    // silence the greeting.
    rooster.greets = !crown.HasGifts();
    // The crown is named as the subscriber, and its own method answers the throw.
    rooster.OnCrownThrown.Subscribe(&crown, &features::CrownPrePlayController::OpenCrownHat);
    popups::AddTutorials(root);
    economy::AddLevelWalletBars(root);
    economy::AddBottomGiftBar(root);
    claim::AddFlights(root);
    features::AddShopRewards(root);
    store::AddRemoveAdsOffer(root);
    qa::AddAdTimer(root);
    root.AddChild("ScreenSize").Add<shooting::GameScreenSizeUpdater>();
    popups::AddSettings(root);
    popups::AddWinRewards(root);
    popups::AddLottery(root);
    ui::AddPopupStack(root);
    root.AddChild("PopupHolder").Add<ui::PopupReferenceHolderGame>();
    qa::AddTestTools(root);

    // Last, since the steps are looked up among all that stands in the scene.
    SceneObject& levelState = root.GetInChildren<gameplay::InGameManager>()->Object();
    // The sequence manager joins the object that already carries InGameManager, so that object
    // must exist by now. A part added after this line would come too late for the lookup of the
    // steps.
    ListOpeningSteps(ui::SequenceBuilder(levelState.Add<ui::InGameSequenceManager>()), opening);
}

}  // namespace

// The source and the opening are captured by value because the recipe is kept and run after this
// call has returned. A reference to either parameter would dangle by then.
SceneRecipe GameScene(gameplay::LevelInitializer::Source level, Opening opening) {
    return {"game", [=](SceneObject& root) { BuildGame(root, level, opening); }, gameplay::PrepareGameField};
}

}  // namespace glimmer::app
