/*
 * Builds the map scene and connects the features to it. BuildMap adds the screen first, then the
 * features, wallets and popups, and last two sequences of steps: one for arriving from the menu
 * and one for coming back from a level. The Link functions fill static hooks and hand over
 * objects, which lets the features and the economy reach the map's buttons through functions.
 * Those hooks look up the map when called, and several answer with nothing when a button can't be
 * found.
 */
#include "ads/map_rewarded_video_button_manager.h"
#include "app/scenes.h"
#include "claim/claim_setup.h"
#include "cloud/login/data_carrier.h"
#include "content/unlock/level_unlock_manager2.h"
#include "economy/chests/chest_manager.h"
#include "economy/comeback/game_update_manager.h"
#include "economy/comeback/welcome_back_gifts_manager.h"
#include "economy/economy_setup.h"
#include "economy/map_gifts_setup.h"
#include "economy/wheel/daily_rewards.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/battle_pass/battle_pass_screens.h"
#include "features/battle_pass/battle_pass_steps.h"
#include "features/campaigns/campaign_map_button.h"
#include "features/campaigns/campaign_step.h"
#include "features/campaigns/campaigns_manager.h"
#include "features/common/map_links.h"
#include "features/crown/crown_manager.h"
#include "features/crown/crown_screens.h"
#include "features/crown/crown_steps.h"
#include "features/daily_event/daily_event_on_map.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "features/endless_treasure/endless_treasure_manager.h"
#include "features/endless_treasure/endless_treasure_popup.h"
#include "features/features_setup.h"
#include "features/piggy_bank/piggy_bank_step.h"
#include "features/piggy_bank/piggy_map_button.h"
#include "features/reward_map/reward_map_manager.h"
#include "features/rewarded_campaign/rewarded_campaign_manager.h"
#include "features/rewarded_campaign/rewarded_campaign_popup.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/graphics/camera.h"
#include "platform/widgets/button.h"
#include "popups/notices/cross_promo.h"
#include "popups/notices/update_popups.h"
#include "popups/popups_setup.h"
#include "qa/qa_setup.h"
#include "qa/testers/ad_timer.h"
#include "qa/testers/testers_setup.h"
#include "screens/map/main_icon_move.h"
#include "screens/map/map_holders.h"
#include "screens/map/map_level.h"
#include "screens/map/map_setup.h"
#include "screens/map/map_ui_static_objects.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "screens/map/steps/map_sequences_starter.h"
#include "screens/map/steps/map_steps.h"
#include "screens/map/steps/popup_steps.h"
#include "screens/map/steps/send_score_step.h"
#include "screens/reward_map/reward_map_setup.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/scenes/scene_controller.h"
#include "ui/sequences/sequence_builder.h"
#include "ui/ui_setup.h"
#include "ui/windows/window_manager.h"

namespace glimmer::app {
namespace {

using ui::NewStep;
using ui::SceneStep;

/// What the map shows to a player who comes from the menu.
void ListSessionSteps(ui::SequenceBuilder session) {
    // The steps are listed in the order they are to run, so a new one belongs where its popup
    // should appear. The slide to the current level stays at the end, after everything that may
    // greet the player.
    session.Then(SceneStep(&economy::GameUpdateManager::UpdateGiftSequenceStart));
    session.Then(SceneStep(&economy::WelcomeBackGiftsManager::WelcomeBackGiftSequenceStart));
    session.Then(NewStep(&ui::BigUpdateSequenceController::CheckFromBigUpdate));
    session.Then(NewStep(&popups::UpdatePopupController::UpdateControllerSequenceStart));
    // The step is given a function rather than a value, so the login state is read when asked for
    // and not when the scene is built. A missing carrier counts as not logged in.
    session.Then(NewStep(&ui::FaceBookSequenceController::FaceBookSequenceStart,
                         [] { return cloud::DataCarrier::Instance && cloud::DataCarrier::Instance->LoggedIn; }));
    session.Then(SceneStep(&economy::DailyRewards::DailyRewardSequenceStart));
    session.Then(NewStep(&features::BattlePassSessionSequenceController::BattlePassSessionSequenceStart));
    session.Then(NewStep(&features::CrownSessionSequenceController::CrownSessionSequenceStart));
    session.Then(NewStep(&ui::SlideMapSequenceController::SlideToCurrentLevel));
}

/// What it shows after a level.
void ListReturnSteps(ui::SequenceBuilder comeback) {
    // Pairs with the same step given true, second to last in this list. Steps that rely on the map
    // being held still belong between the two.
    comeback.Then(NewStep(&ui::ToggleMapSlideSequenceController::ToggleMapSliding, false));
    comeback.Then(NewStep(&ui::SlideMapSequenceController::SlideToCurrentLevel));
    // This one moves the open level on, for the last step to offer.
    comeback.Then(SceneStep(&ui::MainIconMove::PlayerIconSequenceStart));
    comeback.Then(NewStep(&ui::MapFlyersManager::MapFlyerSequenceStart));
    comeback.Then(SceneStep(&economy::ChestManager::ChestSequenceStart));
    comeback.Then(NewStep(&features::BattlePassMapSequenceController::BattlePassMapSequenceStart));
    comeback.Then(NewStep(&features::CrownSequenceController::CrownSequenceStart));
    comeback.Then(NewStep(&features::NewDailyEventSequenceController::DailyEventSequenceStart));
    comeback.Then(NewStep(&features::PiggyBankSequenceController::PiggyBankSequenceStart));
    comeback.Then(SceneStep(&features::EndlessTreasureManager::EndlessTreasureSequenceStart));
    comeback.Then(NewStep(&features::CampaignSequenceController::CampaignsSequenceStart));
    comeback.Then(NewStep(&features::RewardedCampaignSequenceController::RewardedCampaignSequenceStart));
    comeback.Then(NewStep(&ui::ShopRewardsSequenceElement::ShopRewardsSequenceStart));
    comeback.Then(NewStep(&ui::SendScoreSequenceController::SendScore));
    comeback.Then(NewStep(&ui::GarbageCollectionSequenceController::CollectGarbage));
    // Without this counterpart the setting made by the first step would remain after the sequence.
    comeback.Then(NewStep(&ui::ToggleMapSlideSequenceController::ToggleMapSliding, true));
    comeback.Then(NewStep(&ui::MenuPlaySequenceController::MenuPlaySequenceStart));
}

/// Tells the map whom to ask about each feature's button, and the features what they need of the map.
void LinkFeatures(ui::MapUIStaticObjects& screen) {
    using namespace features;
    using enum ui::MapButton;
    // Each Place call gives the map a face and a gate. The gate is a function, so opening is
    // decided anew whenever the map asks, and the manager it dereferences must exist by then.
    screen.Place(ui::MapButton::BattlePassMapButton, features::BattlePassMapButton::Face(),
                 [] { return BattlePassManager::Instance->ObjectCanOpen(); });
    screen.Place(ui::MapButton::PiggyMapButton, features::PiggyMapButton::Face(),
                 [] { return PiggyBankManager::Instance->ObjectCanOpen(); });
    screen.Place(ui::MapButton::EndlessMapButton, features::EndlessMapButton::Face(),
                 [] { return EndlessTreasureManager::Instance->ObjectCanOpen(); });
    screen.Place(ui::MapButton::CrownMapButton, features::CrownMapButton::Face(),
                 [] { return CrownManager::Instance->ObjectCanOpen(); });
    screen.Place(ui::MapButton::DailyEventBar, features::NewDailyEventProgressBar::Face(),
                 [] { return NewDailyEventManager::Instance->ObjectCanOpen(); });
    screen.Place(ui::MapButton::CampaignMapButton, features::CampaignMapButtonController::Face(),
                 [] { return CampaignsManager::Instance->ObjectCanOpen(); });
    screen.Place(ui::MapButton::RewardedCampaignButton, features::RewardedCampaignMapButton::Face(),
                 [] { return RewardedCampaignManager::Instance->ObjectCanOpen(); });
    screen.Place(RewardMapButton, ui::RewardMapButtonFace(),
                 [] { return RewardMapManager::Instance()->ObjectCanOpen(); });
    // The component is added to the screen's own object, and the gate keeps a reference to it.
    // Moving it to an object that goes away sooner would leave that reference dangling.
    const auto& rewardedVideo = screen.Object().Add<store::MapRewardedVideoButtonManager>();
    // Only the gate is supplied here, without a face. It answers false, so the button stays
    // closed.
    screen.SetProvider(RewardedVideoButton, [&rewardedVideo] { return rewardedVideo.ObjectCanOpen(); });

    // A feature may ask for a refresh when no map stands, and the call then does nothing.
    MapLinks::refreshButtons = [] {
        if (ui::MapUIStaticObjects::Instance) ui::MapUIStaticObjects::Instance->StaticObjectControl();
    };
    // The places are read after the Place calls above. The bare name here is the enumerator,
    // because `using enum` brings it into this function's scope, where it hides the class of the
    // same name from the features.
    MapLinks::crownButton = screen.PlaceOf(CrownMapButton);
    // The event bar goes to its controller directly, while the other places here are shared
    // through MapLinks.
    screen.Object().Add<NewDailyEventProgressBarController>().progressBar = screen.PlaceOf(DailyEventBar);
    MapLinks::battlePassButton = screen.PlaceOf(BattlePassMapButton);
    MapLinks::rewardMapButton = screen.PlaceOf(RewardMapButton);
    MapLinks::campaignButton = screen.PlaceOf(ui::MapButton::CampaignMapButton);
    MapLinks::rewardedCampaignButton = screen.PlaceOf(RewardedCampaignButton);
    // Empty when the map can give no button for the level, so a caller must be ready for a level
    // without a position.
    MapLinks::levelButtonPosition = [](int level) -> std::optional<Vec2> {
        const auto button = ui::MapRecyclingManager::Instance->GetLevelButton(level);
        if (!button.IsSuccessful()) return {};
        return button.Data()->Object().Position();
    };
    MapLinks::isAtEndOfContent = [] {
        content::LevelUnlockManager2& unlock = *content::LevelUnlockManager2::Instance;
        // Both conditions are needed. With levels unlocked up to 120, a player at 120 is at the
        // end only if nothing more can be unlocked; at 119 the answer is false, and the second
        // question isn't even asked.
        return StaticPlayerPref::LastOpenedLevel() >= unlock.UnlockedLevel() && !unlock.CanUnlockNewLevels();
    };
}

/// The frame of another game's video stands among the map's buttons, and its window of more games over the map.
void AddCrossPromo(SceneObject& root) {
    // Objects are found by name and dereferenced at once. Renaming "Canvas" or "Screen" would
    // still compile but break here at run time.
    SceneObject& canvas = *root.Find("Canvas");
    SceneObject& frame = popups::CrossPromoMapFrame().Dock(Anchor::Right, {-24, -300}).AddTo(*canvas.Find("Screen"));
    // The controller is optional: without it the frame is still added, but nothing is told of it.
    // The window manager below, in contrast, must exist.
    if (ui::MapObjectsController* objects = canvas.GetInChildren<ui::MapObjectsController>()) {
        objects->mapCrossPromoButton = frame;
    }
    SceneObject& window = popups::AddCrossPromoWindow(canvas);
    root.GetInChildren<ui::WindowManager>()->CrossMainWindowPopup = window;
}

void LinkWalletBars(SceneObject& root, ui::MapUIStaticObjects& screen) {
    // These paths depend on the names given by the wallet and gift bar builders, so both have to
    // run before this function.
    screen.lifeBar = root.Find("Wallet/WalletBars/LifeBar");
    screen.gemBar = root.Find("Wallet/WalletBars/GemBar");
    // Searched for under the gem bar, which the line above must have found first.
    screen.gemBarStarObject = screen.gemBar->Find("Target");
    screen.bottomBoosterBar = root.Find("BottomGiftBar");
}

/// The chest stands on the level buttons of the map, which it knows only through these.
void LinkChest(economy::ChestManager& chests) {
    using Buttons = economy::ChestManager::MapButtons;
    // A level without a button gives null rather than an error, so the chest must check before
    // using the result.
    Buttons::find = [](int level) -> Ref<Component> {
        const auto button = ui::MapRecyclingManager::Instance->GetLevelButton(level);
        return button.IsSuccessful() ? Ref<Component>(button.Data()) : nullptr;
    };
    // The chest holds the button as a plain Component, and this turns it back into a MapLevel. The
    // cast is to a reference, so handing in another kind of component throws std::bad_cast. The
    // next hook has the same precondition.
    Buttons::levelOf = [](const Component& button) { return dynamic_cast<const ui::MapLevel&>(button).Number; };
    Buttons::setInteractable = [](Component& button, bool interactable) {
        dynamic_cast<ui::MapLevel&>(button).Btn->SetInteractable(interactable);
    };
    // The map configures its cells again as it recycles them, and the chest is told the range of
    // levels each time. The chest manager is named as the subscriber because the handler keeps a
    // reference to it.
    ui::MapRecyclingManager::OnMapCellConfigured.Subscribe(
        &chests, [&chests](const ui::PatternInfo& cell) { chests.OnCellConfigured(cell.startIndex, cell.endIndex); });
}

void BuildMap(SceneObject& root) {
    root.AddChild("Main Camera").Add<Camera>();
    // Comes before the features and links, which need the screen to place their buttons on.
    ui::MapUIStaticObjects& screen = ui::AddMapScreen(root);
    LinkFeatures(screen);
    economy::AddMapWalletBars(root);
    economy::AddBottomGiftBar(root);
    // The economy makes the wheel's button and its gate but leaves the placing to this function.
    // Place must come before PlaceOf, which returns the object where the button now stands, for
    // the economy to work with.
    economy::AddWheelAndChests(root, [&screen](const Widget& button, std::function<bool()> canOpen) -> SceneObject& {
        screen.Place(ui::MapButton::DailyRewardMapButton, button, std::move(canOpen));
        return screen.PlaceOf(ui::MapButton::DailyRewardMapButton);
    });
    // The chest manager must have been added by now, since the result of the lookup is
    // dereferenced directly.
    LinkChest(*root.GetInChildren<economy::ChestManager>());
    claim::AddFlights(root);
    features::AddMapFeatures(root);
    features::AddShopRewards(root);
    popups::AddSettings(root);
    // Has to follow both the wallet bars and the bottom gift bar, whose objects it looks up by
    // path.
    LinkWalletBars(root, screen);
    qa::AddAdTimer(root);
    qa::AddDatedUnlock(root);
    ui::AddPopupStack(root);
    AddCrossPromo(root);
    root.AddChild("PopupHolder").Add<ui::PopupReferenceHolderMap>();
    qa::AddTestTools(root);

    // Last, since the steps are looked up among all that stands in the scene.
    auto& session = root.AddChild("SessionSequence").Add<ui::SequenceManagerBase>();
    auto& comeback = root.AddChild("ReturnSequence").Add<ui::SequenceManagerBase>();
    // Each list goes into its own manager, so the two orders can be changed independently.
    ListSessionSteps(ui::SequenceBuilder(session));
    ListReturnSteps(ui::SequenceBuilder(comeback));
    auto& starter = root.AddChild("MapSequencesStarter").Add<ui::MapSequencesStarter>();
    // The starter receives both sequences once their steps are listed. Swapping these two
    // assignments would compile, as both managers have the same type, but would show the greetings
    // after a level.
    starter.sessionSequence = session;
    starter.returnMapSequence = comeback;
    starter.Object().Add<ui::MapStateController>();
}

}  // namespace

SceneRecipe MapScene() {
    // Names the builder without calling it: nothing of the map is made until the scene is loaded.
    // Unlike the level's recipe, this one gives no preparation step.
    return {ui::SceneNames::Map, BuildMap};
}

}  // namespace glimmer::app
