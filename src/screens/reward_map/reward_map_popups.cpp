/*
 * Builds the popups around a run of bonus levels and moves the player between them and the maps.
 * Layout makes the widgets and binds them to fields; OnEnable then fills them and subscribes, and
 * OnDisable takes the data subscription away. The run's state lives in RewardMapManager, so most
 * popups read it afresh and redraw when DataChanged fires. Steps that reset the run, claim the
 * gift or leave the scene are guarded by a flag, because buttons, the back key and destruction can
 * reach them more than once.
 */
#include "screens/reward_map/reward_map_popups.h"

#include <set>

#include "ads/ads_manager.h"
#include "claim/flights/claim_manager.h"
#include "claim/flow/gift_system_popup_claim_controller.h"
#include "cloud/login/network_connection_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/gifts/gift_look.h"
#include "economy/wallet/gift_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/battle_pass/battle_pass_screens.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/audio/claim_button_audio.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "popups/continue/play_on.h"
#include "popups/popup_parts.h"
#include "screens/reward_map/reward_map_screen.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/analytics/level_design_event.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "shooting/boosters/booster_manager.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

using economy::GiftType;
using features::RewardMapManager;
using gameplay::GameplayDataManager;
using services::EventAnalyticsManager;
using store::AdsManager;
using ClaimFlow = claim::GiftSystemPopupClaimController;

// Sets the counters and the row of marks. Phrases such as "You won all ten levels" spell the
// number out, so they don't follow a change made here.
constexpr int Levels = 10;

// The manager must exist before any popup here calls in. CloseWhenGone and CountDown also catch
// what it throws.
RewardMapManager& Manager() {
    return *RewardMapManager::Instance();
}

// Levels won so far in the run, read anew on each call, so a DataChanged handler sees the current
// value.
int Progress() {
    return Manager().RewardMapData().progress;
}

/// "3/10 LEVEL".
void ShowCount(Label& label, int count) {
    // The count is captured by value while the word is translated inside the source. A new count
    // therefore needs another ShowCount call.
    label.SetSource([count] { return fmt::format("{}/{} {}", count, Levels, Tr("LEVEL")); });
}

/// Ten marks, the won ones lit.
Widget WonMarks(std::vector<Ref<SceneObject>>* marks) {
    Widgets row;
    for (int level = 1; level <= Levels; ++level) {
        // Only the lit star is bound, on top of the empty one, so entry 0 of the list stands for
        // level 1 and hiding it uncovers the empty star.
        row.push_back(Stack({Icon("icons/star_empty", 62), Icon("icons/star", 62).Hidden().Bind(marks)}));
    }
    return Row(std::move(row), 4);
}

// The button's label, the wallet and the flying coins all take the amount from here, so they agree
// as long as the configuration stays the same.
int AdCoins() {
    return economy::GameEconomyInitializer::Current().rewardedVideoPlayOn.amount;
}

/// The kinds that the completion gifts hold, each with a view of its own.
std::set<GiftType> GiftKinds() {
    // A set, so a kind found in several gifts gets one view: coins in two gifts and aim in one
    // make two cells, not three.
    std::set<GiftType> kinds;
    for (const economy::GiftClassList& set : economy::GameEconomyInitializer::Current().rewardGameGifts) {
        for (const economy::GiftClass& gift : set.giftClasses) kinds.insert(gift.giftType);
    }
    return kinds;
}

}  // namespace

// The offer on the world map.

Widget RewardMapPopup::Layout() {
    return Dialog(Phrase("REWARD MAP"),
                  {
                      Shining(Icon("map/reward_map", 300).Add<Bob>(), 480),
                      Paragraph(Phrase("Win ten bonus levels in a row for a grand gift!")),
                      Note(Phrase("No lives are spent on the reward map.")),
                      TimerPill(&timerText),
                      MainButton(Phrase("PLAY")).Add<ButtonListeners>(Buttons::Button_GoToRewardGame),
                  });
}

void RewardMapPopup::OnEnable() {
    PopupEnums::OnEnable();
    StartRoutine(CountDown());
    RewardMapManager::DataChanged.Subscribe(this, &RewardMapPopup::CloseWhenGone);
}

void RewardMapPopup::OnDisable() {
    PopupEnums::OnDisable();
    RewardMapManager::DataChanged.Unsubscribe(this);
}

void RewardMapPopup::CloseWhenGone() {
    // Stays false if the manager throws, so an error closes the offer just as an expired one does.
    bool active = false;
    try {
        active = Manager().IsRewardMapButtonActive();
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    if (!active) Close();
}

Routine RewardMapPopup::CountDown() {
    while (true) {
        // The remaining time is asked for on every pass instead of being counted down, so a late
        // tick adds no error. With 2.5 seconds left the text is written at about 2.5, 1.5 and 0.5,
        // and the next pass closes the popup.
        TimeSpan remaining;
        try {
            remaining = Manager().RemainingTime();
        } catch (const std::exception& error) {
            // Unlike CloseWhenGone, an error here only ends the countdown; the popup stays open
            // with its last text.
            Log::Error("{}", error.what());
            co_return;
        }
        if (remaining <= TimeSpan::Zero()) {
            Close();
            co_return;
        }
        timerText->SetText(RewardMapRemainingText(remaining));
        co_await WaitFor::Seconds(1);
    }
}

// Before a level.

Widget RewardMapMenuPlay::Layout() {
    return LevelCard({Tag(&progressText)}, Phrase("PLAY"));
}

void RewardMapMenuPlay::OnEnable() {
    PopupEnums::OnEnable();
    LoadLevel();
    ShowStars(Preferences::GetInt(RewardMapManager::StarsKey(StaticPlayerPref::SelectedLevel)));
    ShowBoosters();
    ShowProgress();
    RewardMapManager::DataChanged.Subscribe(this, &RewardMapMenuPlay::ShowProgress);
}

void RewardMapMenuPlay::OnDisable() {
    PopupEnums::OnDisable();
    RewardMapManager::DataChanged.Unsubscribe(this);
}

void RewardMapMenuPlay::ShowProgress() {
    popups::SetLevelHeader(*levelText, StaticPlayerPref::SelectedLevel);
    // Counts the level about to be played, not the ones won: after three wins the tag reads 4/10.
    ShowCount(*progressText, Progress() + 1);
}

void RewardMapMenuPlay::PlayGame() {
    // Cleared before the level scene is requested, so the level doesn't start with the end stars
    // of an earlier one.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::LevelStarsEnd, 0);
    SceneController::Instance->GotoGame();
}

// The completion gift.

void RewardMapGift::SetReward(const economy::GiftClass& gift) {
    // Unlimited gifts hold a length of time in the amount, so they are shown as formatted time;
    // other gifts show the bare number. The label must be set beforehand, which
    // RewardMapGiftPopup::OnEnable does.
    const bool unlimited = economy::GiftTypeExtension::IsUnlimited(gift.giftType);
    amountText->SetText(unlimited ? shooting::BoosterManager::GetFormattedTimeForReward(gift.amount, false)
                                  : std::to_string(gift.amount));
    if (unlimitedAddon) unlimitedAddon->SetActive(unlimited);
}

Widget RewardMapGiftPopup::Layout() {
    Widgets cells;
    // One hidden cell for every kind that any completion gift may hold; OnEnable reveals those of
    // the current gift. The map entries' addresses are handed to Bind while later kinds are still
    // being added, so the maps must be of a sort that keeps entries in place.
    for (const GiftType kind : GiftKinds()) {
        cells.push_back(GiftCell(economy::GiftIcon(kind), &amountLabels[kind])
                            .Add<RewardMapGift>()
                            .Hidden()
                            .Bind(&giftDictionary[kind]));
    }
    return Dialog(Phrase("REWARD MAP COMPLETE!"),
                  {
                      Shining(Icon("rewards/chest_royal", 300).Add<Bob>(), 520),
                      Paragraph(Phrase("You won all ten levels. This is yours:")),
                      Well({Grid(3, std::move(cells), 14)}),
                      MainButton(Phrase("CLAIM")).Named("Claim").Add<ClaimButtonAudio>().Bind(&claimButton),
                  },
                  {.closable = false});
}

void RewardMapGiftPopup::OnStart() {
    claimButton->Clicked.Subscribe(this, &RewardMapGiftPopup::Claim);
}

void RewardMapGiftPopup::OnEnable() {
    PopupEnums::OnEnable();
    // Hands each view its label before SetReward below writes to it.
    for (const auto& [kind, view] : giftDictionary) view->amountText = amountLabels.at(kind);
    // After a claim the list and the cells stay as they were, so enabling the popup again can't
    // swap the gift that is being paid out.
    if (!claimed) {
        rewardList = Manager().GetCurrentGiftData();
        for (const auto& [kind, view] : giftDictionary) view->Object().SetActive(false);
        for (const economy::GiftClass& gift : rewardList.giftClasses) {
            const auto view = giftDictionary.find(gift.giftType);
            // A kind without a cell, or an amount of zero or less, leaves nothing on show. If a
            // kind occurs twice, the later positive amount replaces the earlier one in the same
            // cell.
            if (view == giftDictionary.end() || gift.amount <= 0) continue;
            view->second->Object().SetActive(true);
            view->second->SetReward(gift);
        }
    }
    RewardMapManager::DataChanged.Subscribe(this, [this] {
        if (!Manager().IsCurrentRewardMapCompleted()) Close();
    });
}

void RewardMapGiftPopup::OnDisable() {
    PopupEnums::OnDisable();
    RewardMapManager::DataChanged.Unsubscribe(this);
}

void RewardMapGiftPopup::Claim() {
    // The flag is set by the first press and never cleared here, so the gift is paid out once per
    // popup.
    if (std::exchange(claimed, true)) return;
    // Covers a list that was still empty when the popup was enabled.
    if (rewardList.giftClasses.empty()) rewardList = Manager().GetCurrentGiftData();
    claimButton->Clicked.Clear();
    // Subscribed before the claim routine starts, so its end can't be missed.
    ClaimFlow::OnClaimFinished.Subscribe(this, [this] {
        // The event may come while the controller is still claiming; only one that finds it idle
        // closes the popup and leaves for the world map.
        if (ClaimFlow::Instance->IsClaiming()) return;
        ClaimFlow::OnClaimFinished.Unsubscribe(this);
        Close();
        SceneController::Instance->GoToMap(SceneNames::Map);
    });
    // Started on the claim controller, not on this popup, so the routine belongs to the object
    // that tracks the claim.
    ClaimFlow::Instance->StartRoutine(ClaimFlow::Instance->PlayClaimInOut(rewardList, false));
}

// The settings.

Widget RewardMapSettingsPopup::Layout() {
    constexpr float WideButton = 560;
    // ABOUT US opens its popup additively, on top of the settings. WORLD MAP only names an action,
    // which ButtonListeners carries out.
    const Widget dialog = SettingsDialog(
        Phrase("SETTINGS"),
        {
            TextButton(Phrase("ABOUT US"), Hue::Blue, "icons/info")
                .Named("Info")
                .MinWidth(WideButton)
                .OnClick(
                    this,
                    [] { PopupManager::Instance->OpenPopupAdditively(PopupReferenceHolderRewardMap::FollowUs()); }),
            TextButton(Phrase("WORLD MAP"), Hue::Orange, "icons/home")
                .Named("WorldMap")
                .MinWidth(WideButton)
                .Add<ButtonListeners>(Buttons::Button_RewardMapQuit),
        });
    return popups::WithCast(dialog, {popups::Character("chick", "idle", 1.3f)});
}

// A win.

Widget RewardMenuComplete::Layout() {
    const Widget dialog = Dialog(
        Phrase("LEVEL CLEARED!"),
        {
            Shining(Icon("map/reward_map", 260).Add<Bob>(), 460),
            Heading(&levelText),
            WonMarks(&wonMarks),
            MainButton(Phrase("NEXT")).Named("Next").Add<ButtonListeners>(Buttons::Button_RewardMenuComplete_Next),
        },
        {.closable = false});
    return popups::WithCast(dialog, {popups::Character("rooster", "win", 0.85f)});
}

void RewardMenuComplete::OnEnable() {
    PopupEnums::OnEnable();
    AudioManager::PlaySound(GameAudioNames::GameWinAplauds);
    ShowProgress();
    RewardMapManager::DataChanged.Subscribe(this, &RewardMenuComplete::ShowProgress);
}

void RewardMenuComplete::OnDisable() {
    PopupEnums::OnDisable();
    RewardMapManager::DataChanged.Unsubscribe(this);
}

void RewardMenuComplete::ShowProgress() {
    const int won = Progress();
    ShowCount(*levelText, won);
    // Index i stands for level i + 1: with three wins entries 0, 1 and 2 are lit and the other
    // seven hidden. Entries are also switched off, so a lower count after a reset shows correctly.
    for (int i = 0; i < std::ssize(wonMarks); ++i) wonMarks[i]->SetActive(i < won);
}

void RewardMenuComplete::RewardMenuComplete_Next() {
    LeaveForTheMap();
}

// Reached from the NEXT button and from OnDestroy, whichever comes first.
void RewardMenuComplete::LeaveForTheMap() {
    // The popup also leaves when it goes with the scene; the curtain falls once.
    if (std::exchange(left, true)) return;
    SceneController::Instance->GoToMap();
    Preferences::SetString("DateOfExit2", DateTime::Now().ToString());
}

void RewardMenuComplete::OnDestroy() {
    PopupEnums::OnDestroy();
    // With the scene already ending no further map is requested. The save comes last, so it runs
    // in both cases and after the exit time has been written.
    if (!popups::IsSceneEnding()) LeaveForTheMap();
    cloud::NetworkConnectionManager::SaveData();
}

// A loss.

Widget RewardMenuGameOver::Layout() {
    const Widget dialog = Dialog(Phrase("LEVEL FAILED!"),
                                 {
                                     Icon("icons/heart_broken", 220).Add<Bob>(),
                                     Heading(&levelText),
                                     Paragraph(Phrase("You will start again from the first level!")),
                                     MainButton(Phrase("TRY AGAIN")).Named("TryAgain").Bind(&restartButton),
                                 },
                                 {.close = &closeButton});
    return popups::WithCast(dialog, {popups::Character("rooster", "worry", 0.85f)});
}

void RewardMenuGameOver::OnEnable() {
    PopupEnums::OnEnable();
    restartButton->Clicked.Subscribe(this, &RewardMenuGameOver::ResetRewardedMap);
    // Closing the dialog does the same as trying again, so it is no way to keep the run's
    // progress.
    closeButton->Clicked.Subscribe(this, &RewardMenuGameOver::ResetRewardedMap);
    ShowProgress();
    RewardMapManager::DataChanged.Subscribe(this, &RewardMenuGameOver::ShowProgress);
}

void RewardMenuGameOver::OnDisable() {
    PopupEnums::OnDisable();
    restartButton->Clicked.Unsubscribe(this);
    closeButton->Clicked.Unsubscribe(this);
    RewardMapManager::DataChanged.Unsubscribe(this);
}

void RewardMenuGameOver::ShowProgress() {
    ShowCount(*levelText, Progress());
}

void RewardMenuGameOver::ResetRewardedMap() {
    // Shared by both buttons, so pressing one after the other resets and loads once.
    if (std::exchange(reset, true)) return;
    Log::Info("ResetRewardedMap Start");
    // Reset before the map is requested, so the reward map opens on the new run. Stars aren't
    // touched here; RewardMapPlayOnPopup::OnDestroy clears them when the player gives up.
    Manager().ResetProgress();
    SceneController::Instance->GoToMap(SceneNames::RewardMap);
    Close();
}

// Giving up.

Widget RewardMapQuitPopup::Layout() {
    const Widget dialog =
        Dialog(Phrase("QUIT LEVEL?"),
               {
                   Well({Column({Icon("map/reward_map", 150), Heading(&levelText), WonMarks(&wonMarks)}, 6)}),
                   Paragraph(Phrase("You will start again from the first level!")),
                   MainButton(Phrase("KEEP PLAYING"))
                       .Named("KeepPlaying")
                       .Bind(&continueButton)
                       .Add<ButtonListeners>(Buttons::Button_GameQuitPopup_Cancel),
                   TextButton(Phrase("QUIT"), Hue::Red).Named("Quit").Bind(&quitButton),
               });
    return popups::WithCast(dialog, {popups::Character("rooster", "worry", 0.85f)});
}

void RewardMapQuitPopup::OnEnable() {
    PopupEnums::OnEnable();
    // Only QUIT is wired here. KEEP PLAYING goes through ButtonListeners to the cancel action that
    // OnCloseButton also calls.
    quitButton->Clicked.Subscribe(this, &RewardMapQuitPopup::Quit);
    ShowProgress();
    RewardMapManager::DataChanged.Subscribe(this, &RewardMapQuitPopup::ShowProgress);
}

void RewardMapQuitPopup::OnDisable() {
    PopupEnums::OnDisable();
    quitButton->Clicked.Unsubscribe(this);
    RewardMapManager::DataChanged.Unsubscribe(this);
}

void RewardMapQuitPopup::ShowProgress() {
    const int won = Progress();
    ShowCount(*levelText, won);
    for (int i = 0; i < std::ssize(wonMarks); ++i) wonMarks[i]->SetActive(i < won);
}

void RewardMapQuitPopup::OnDeviceBack() {
    // The back key is the way out of the level, not back into it; popups over this one keep it.
    if (PopupManager::Instance->ActivePopup() == OwnPopup()) Quit();
}

void RewardMapQuitPopup::OnCloseButton() {
    // Once the player has quit, the close button must not resume a level that is being left.
    if (!hasQuit) ButtonListenerManager::GameQuitPopup_Cancel(OwnPopup());
}

void RewardMapQuitPopup::Quit() {
    // The popup stays until the curtain has closed.
    if (std::exchange(hasQuit, true)) return;
    // Both resets come before the map is requested, so it is chosen and drawn from the cleared
    // run.
    Manager().ResetProgress();
    // Stars of a run given up would stay on levels the next run has not reached.
    Manager().ResetStars();
    SceneController::Instance->GoToMap();
}

// The continue.

Widget RewardMapPlayOnPopup::Layout() {
    // FREE and PLAY ON share one handler. PlayGame picks the branch by the "PlayOnFirst"
    // preference, the same one by which OnEnable decides which of the two is visible.
    const Widget dialog = Dialog(
        Phrase("CONTINUE?"),
        {
            Paragraph(Phrase("If you give up, you will start again from the first level!")),
            Well({Icon("map/reward_map", 130), Heading(&progressText)}),
            MainButton(Phrase("FREE")).Named("Free").Bind(&freeButton).OnClick(this, &RewardMapPlayOnPopup::PlayGame),
            PriceButton(Phrase("PLAY ON"), &playOnCostRewarded)
                .Bind(&payButton)
                .OnClick(this, &RewardMapPlayOnPopup::PlayGame),
            AdButton(fmt::format("+{}", AdCoins()))
                .With({Icon("icons/coin", 84)})
                .Bind(&rewardedButton)
                .OnClick(this, &RewardMapPlayOnPopup::ShowRewarded),
            features::BattlePassPlayOnPopoverController::Offer().Hidden().Bind(&battlePassActivatePopover),
        });
    return popups::play_on::WithBanner(dialog, true);
}

void RewardMapPlayOnPopup::OnEnable() {
    PopupEnums::OnEnable();
    ChoosePrice();
    const auto& pass = features::BattlePassManager::Instance;
    battlePassActivatePopover->SetActive(pass && pass->BarCondition());
    // Zero means the free continue is still to be had; PlayGame stores 1 when it is taken, and
    // from then on the priced button shows.
    const bool freeUsed = Preferences::GetInt("PlayOnFirst") != 0;
    payButton->SetActive(freeUsed);
    freeButton->SetActive(!freeUsed);
    rewardedButton->SetActive(AdsManager::IsRewardedVideoReady());
    ShowCount(*progressText, Progress());
}

void RewardMapPlayOnPopup::ChoosePrice() {
    using popups::play_on::Cost;
    const int failCount = GameplayDataManager::Instance->PlayOnFailCount;
    // Accepts 0 up to and including Stages. Outside that the error is logged and neither the cost
    // nor its label changes.
    if (failCount < 0 || failCount > popups::play_on::Stages)
        return Log::Error("Given fail count not defined. Value {0}", failCount);
    // No failure yet costs the same as the first: counts 0 and 1 both give Cost(1), and 2 gives
    // Cost(2).
    _playOnCost = Cost(std::max(failCount, 1));
    playOnCostRewarded->SetNumber(_playOnCost);
}

void RewardMapPlayOnPopup::PlayGame() {
    namespace play_on = popups::play_on;
    if (Preferences::GetInt("PlayOnFirst") != 0) {
        // Too few coins lead to the shop, and the return comes before anything is given, paid or
        // resumed.
        if (!play_on::CanAfford(_playOnCost)) return BuyGems();
        play_on::GivePlayOnBooster();
        play_on::Pay("PlayonBar", _playOnCost);
        GameplayDataManager::Instance->AddMoves(play_on::ExtraMoves);
    } else {
        play_on::ShowExtraMoves();
        GameplayDataManager::Instance->AddMoves(play_on::ExtraMoves);
        gameplay::GameUIManager::Instance->ClosePopupBasedOnActivePopup();
        // Stored only after the free moves are added; the next continue takes the paid branch.
        Preferences::SetInt("PlayOnFirst", 1);
    }
    play_on::Resume();
    // The moves must be added before this: OnDestroy takes a popup that goes with no moves left
    // for a loss.
    Close();
}

void RewardMapPlayOnPopup::ShowRewarded() {
    // Asked again at the press, since the video that was ready when the popup opened may be gone
    // by now.
    if (!AdsManager::IsRewardedVideoReady()) return;
    // Hidden before the video starts, so a second press can't ask for another.
    rewardedButton->SetActive(false);
    AdsManager::Instance->ShowRewardedVideo(this, [this] { RewardedActions(); }, {}, "play_on");
}

// Pays coins and leaves the popup open without adding moves; the player can then spend them on
// PLAY ON.
void RewardMapPlayOnPopup::RewardedActions() {
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_PlayOn");
    economy::GiftManager::Instance->AddGiftData(GiftType::Coin, AdCoins());
    // Only the flight of the coins, from the place of the button that ShowRewarded hid; the wallet
    // was credited on the line above.
    claim::ClaimManager::Instance->PlayAnimation(claim::InOutName::StarFly, rewardedButton->Position(), AdCoins());
    EventAnalyticsManager::AnalyticsMonetization("rewarded", "PlayOnStars", 0);
    // What the ad paid is coins, not a booster.
    EventAnalyticsManager::EarnVirtualCurrencyEvent("PlayOnStars", "Coin", AdCoins());
}

void RewardMapPlayOnPopup::AssignDay() {
    popups::play_on::AssignDay();
}

void RewardMapPlayOnPopup::OnDestroy() {
    PopupEnums::OnDestroy();
    // The loss is settled here, so every way of closing without new moves ends in it. The scene
    // check comes first, so a popup that goes with its scene never asks the gameplay data or opens
    // another popup.
    if (popups::IsSceneEnding() || GameplayDataManager::Instance->RemainingMoves() > 0) return;
    AudioManager::PlaySound(GameAudioNames::GameLoseSong, {.stopOthers = true});
    Manager().ResetStars();
    // Reported before the game-over popup opens, because its buttons reset the run whose reward
    // index is sent here.
    EventAnalyticsManager::AnalyticsLevelDesign(services::LevelDesignAnalyticEventParameters::FromRewardGameFail(
        StaticPlayerPref::SelectedLevel, Manager().RewardMapData().rewardIndex));
    PopupManager::Instance->OpenPopup(PopupReferenceHolderGame::RewardGameOver());
}

}  // namespace glimmer::ui
