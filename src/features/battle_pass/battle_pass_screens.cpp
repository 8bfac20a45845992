/*
 * Builds the popups around the monthly pass (buying it, its chest, its rules, its end, a tester's
 * panel), its button on the map and the offers that lead to the purchase. They talk through the
 * one BattlePassManager: an offer writes purchaseState and, for the bar over a continue offer,
 * ClosedPopup, and the purchase and thank-you screens read these later to decide where the player
 * returns. On the chest screen, control goes from the open button to GenericChestOpen, whose clips
 * raise named events that BattlePassChestEvents passes back to the screen. The claim button then
 * starts the claim animations, and the pass data changes once the chest reports the credit. Labels
 * and buttons are bound in Layout and filled in OnEnable, so Layout has to run first.
 */
#include "features/battle_pass/battle_pass_screens.h"

#include "claim/chest/chest_stage.h"
#include "claim/chest/generic_chest_open.h"
#include "claim/flights/claim_manager.h"
#include "economy/gifts/gift_type.h"
#include "features/battle_pass/battle_pass_popup.h"
#include "features/common/level_links.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/connection/internet_connection_listener.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/animation/animator.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "store/purchasing/purchasing_manager.h"
#include "store/purchasing/purchasing_ui_controller.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::features {
namespace {

using namespace ui;
using store::PurchasingManager;
using store::PurchasingUIController;
using State = BattlePassPurchaseState;

// Dereferences the manager without a test, so it must exist by the time a screen is enabled. The
// two places here that allow for its absence, HandlePurchaseSuccess and BattlePassBar::OnEnable,
// test Instance before they call this.
BattlePassManager& Pass() {
    return *BattlePassManager::Instance;
}

bool InGame() {
    return SceneController::IsCurrentSceneGame();
}

// The game scene and the map scene hold their own references to the same kind of popup. The scene
// is asked at each call, so the result should not be kept across a scene change.
const Popup* PurchasePopup() {
    return InGame() ? PopupReferenceHolderGame::BattlePassPurchase() : PopupReferenceHolderMap::BattlePassPurchase();
}

const Popup* PurchaseClaimPopup() {
    return InGame() ? PopupReferenceHolderGame::BattlePassPurchaseClaim()
                    : PopupReferenceHolderMap::BattlePassPurchaseClaim();
}

/// The pass's offer on another screen: its picture, a line, and the button. As wide as a dialog's content, so that a
/// long line takes few rows.
Widget OfferRow() {
    return Row({Icon(BattlePassPopup::VipSprite(), 96),
                Note(Phrase("Activate the Glimmer Pass for more rewards and lives!")).FontSize(38).FillWidth(),
                // A long word shrinks on its button, and leaves the line its room.
                SmallButton(Phrase("ACTIVATE")).OneLine().MaxWidth(270).Named("ActivatePass")},
               10)
        .Width(800);
}

Widget Perk(Art icon, Caption text) {
    return Row({Icon(std::move(icon), 90), Paragraph(std::move(text)).FillWidth()}, 20).Width(700);
}

}  // namespace

// The purchase.

Widget BattlePassPurchasePopup::Layout() {
    // The price label starts without text; SetPrice fills it in OnEnable. Buying gives no answer
    // here: success comes back through OnPurchaseSuccess. The heart line puts its 8 into {0} and
    // reads "Hold up to 8 lives".
    return Dialog(
        Phrase("GLIMMER PASS"),
        {
            Shining(Icon(BattlePassPopup::VipSprite(), 300).Add<Pulse>(0.03f), 480),
            Well({Column(
                {Perk("rewards/chest_gold", Phrase("A second reward on every stage")),
                 Perk("icons/heart", {Phrase("Hold up to {0} lives"), 8}), Perk("icons/no_ads", Phrase("No more ads"))},
                12)}),
            TimerPill(&timerText),
            MainButton(&buyButtonText).Named("Buy").OnClick(this, [] { BattlePassManager::BuyBattlePassTicket(); }),
        });
}

// OnPurchaseSuccess is static and outlives the popup, so OnDisable has to undo this subscription.
// The price is asked for again each time the popup is enabled, since the connection may have
// changed meanwhile.
void BattlePassPurchasePopup::OnEnable() {
    PopupEnums::OnEnable();
    PurchasingUIController::OnPurchaseSuccess.Subscribe(this, &BattlePassPurchasePopup::HandlePurchaseSuccess);
    SetPrice();
    StartRoutine(RemainingTime());
}

void BattlePassPurchasePopup::OnDisable() {
    PopupEnums::OnDisable();
    PurchasingUIController::OnPurchaseSuccess.Unsubscribe(this);
}

void BattlePassPurchasePopup::SetPrice() {
    const BattlePassManager& pass = Pass();
    // Both conditions end in the default price, so the button has a caption even with no store
    // behind it. The return keeps PriceTextOr from being reached without a PurchasingManager.
    if (!InternetConnectionListener::IsOnline() || !PurchasingManager::Instance) {
        Log::Error("BattlePass data couldn't loaded ... \n{}", "no connection to the store");
        buyButtonText->SetText(pass.defaultPrice);
        return;
    }
    // Online with no price from the store: the button still says what it costs.
    buyButtonText->SetText(PurchasingManager::PriceTextOr(pass.PackageID, pass.defaultPrice));
}

Routine BattlePassPurchasePopup::RemainingTime() {
    while (true) {
        timerText->SetText(Pass().GetFormattedRemainingTime());
        // With more than a day left the text is written once and the routine ends; it is started
        // again at the next enable. Below that it is rewritten every second. The test comes after
        // SetText, so that even a long time left gets its one text.
        if (Pass().IsRemainingTimeLongerThanADay()) co_return;
        co_await WaitFor::Seconds(1);
    }
}

// ClosedPopup is set when the bar replaced a popup with this one; that popup is then opened again.
// When it is null, the purchase lay on top of whatever was there, and closing it is enough to
// uncover that.
void BattlePassPurchasePopup::CloseBattlePassPurchaseAndOpenLastPopup() {
    PopupManager& popups = *PopupManager::Instance;
    if (const Popup* last = Pass().ClosedPopup) {
        popups.CloseThenOpenPopup(popups.ActivePopup(), last);
    } else {
        popups.ClosePopup(popups.ActivePopup());
    }
}

// The event reports a purchase by its package ID, so a purchase of something else has to be passed
// over here. The popup to close is named by its reference and not taken from ActivePopup, because
// another popup may be on top when the store answers.
void BattlePassPurchasePopup::HandlePurchaseSuccess(const std::string& packageId) {
    if (!BattlePassManager::Instance || packageId != Pass().PackageID) return;
    PopupManager::Instance->CloseThenOpenPopup(PurchasePopup(), PurchaseClaimPopup());
}

// The entire screen is one button: it stretches over everything and blocks the pointer, so a tap
// anywhere continues and does not reach what lies beneath.
Widget BattlePassPurchaseClaimScreen::Layout() {
    return Stack({
                     Solid(Theme::Dim).Stretch(),
                     Column({Ribbon(Phrase("PASS ACTIVE")),
                             Shining(Icon(BattlePassPopup::VipSprite(), 420).Add<Pulse>(0.04f), 760),
                             Text(Phrase("Every reward of the month is yours to claim!"), Theme::Light).Width(860),
                             Text(Phrase("Tap to continue"), Theme::Title).TextColor(Theme::Gold).Add<Pulse>()},
                            40),
                 })
        .Named("Continue")
        .Stretch()
        .BlocksPointer()
        .Add<Button>()
        .Bind(&backgroundButton)
        .OnClick(this, [this] { OnTapped(); });
}

void BattlePassPurchaseClaimScreen::OnEnable() {
    PopupEnums::OnEnable();
    AudioManager::PlaySound(MapAudioNames::BattlePass_PurchaseClaim);
}

void BattlePassPurchaseClaimScreen::OnTapped() {
    // Dropping the handler first makes the tap count once. A second tap while the popups close
    // would otherwise add the moves again.
    backgroundButton->Clicked.Clear();
    switch (Pass().purchaseState) {
        case State::PlayOnBar:
        case State::PlayOnPopup:
            // Bought from a continue offer: the level goes on.
            if (auto* play = gameplay::GameplayDataManager::Instance.Get()) play->AddMoves(PlayOnMoves);
            if (Preferences::GetInt("PlayOnFirst") == 0) Preferences::SetInt("PlayOnFirst", 1);
            // The moves are added before this, so the level resumes with them in hand. Both
            // managers are tested for null, since this branch needs a running level to act on.
            if (auto* game = gameplay::InGameManager::Instance.Get())
                game->SetCurrentGameState(gameplay::GameStatus::Playing);
            if (LevelLinks::refillLauncher) LevelLinks::refillLauncher();
            // A continue offer may still lie under this screen, and it has no purpose once the
            // level goes on, so the entire stack goes. In the two cases below just this screen
            // closes, and the player is back where the purchase was opened.
            PopupManager::Instance->CloseAllPopups();
            break;
        case State::Standard:
        case State::LifeShop: PopupManager::Instance->ClosePopup(PurchaseClaimPopup()); break;
        default:
            // Nowhere to go back to; the back key closes it.
            break;
    }
}

// The chest.

Widget BattlePassChestClaimScreen::Layout() {
    // clang-format off
    return Column({
        Ribbon(claimScreen == ClaimScreen::ChestClaim ? Phrase("GRAND CHEST") : Phrase("LAST MONTH'S REWARDS")),
        claim::ChestStage("royal", BattlePassChestEvents::Clips).Height(1040).Bind(&genericChestOpen)
            .Then([](SceneObject& stage) { stage.Find("Chest")->Add<BattlePassChestEvents>(); }),
        Column({
            Text(Phrase("Open it to see what it holds!"), Theme::Light).Width(800).Bind(&openText),
            MainButton(Phrase("OPEN")).Named("Open").Bind(&openButton).OnClick(this, [this] { OnOpenButtonClicked(); }),
            Text(Phrase("All of this is yours!"), Theme::Light).Width(800).Bind(&claimText),
            MainButton(Phrase("CLAIM")).Named("Claim").Bind(&claimButton).OnClick(this, [this] { OnClaimButtonClicked(); }),
        }, 10).Height(360),
    }, 0);
    // clang-format on
}

// The rewards are returned by value, so the screen keeps its own list for the chest and the events
// while the manager's data is changed. The switch has no default: a claimScreen outside the two
// cases reaches the throw instead of showing an empty chest.
std::vector<economy::GiftClass> BattlePassChestClaimScreen::GetClaimData() const {
    switch (claimScreen) {
        case ClaimScreen::ChestClaim: return Pass().claimRewards;
        case ClaimScreen::PreviousRewards: return Pass().UnclaimedRewards;
    }
    throw std::out_of_range("BattlePass | no such claim screen");
}

// The chest gets just type and amount, in the same order. The full gifts stay in Rewards, from
// which OnCredited sends its events.
economy::GiftClassList BattlePassChestClaimScreen::GenerateGiftClassListFromRewards() const {
    economy::GiftClassList list;
    for (const economy::GiftClass& gift : Rewards) list.giftClasses.emplace_back(gift.giftType, gift.amount);
    return list;
}

// On the first showing the texts and buttons are hidden and the open button comes later by
// routine. The opened flag tells that showing from a return: without it, a chest already open
// would offer to be opened again.
void BattlePassChestClaimScreen::OnEnable() {
    PopupEnums::OnEnable();
    Rewards = GetClaimData();
    // Shown again after a popup covered it, an opened chest goes on where it stood and tells what it did meanwhile.
    if (!opened) {
        for (SceneObject* part :
             {&openText->Object(), &claimText->Object(), &openButton->Object(), &claimButton->Object()}) {
            part->SetActive(false);
        }
        StartRoutine(ShowOpenButton());
    }
    claim::GenericChestOpen::OnFlyAnimationFinished.Subscribe(this, [this] { ActivateClaimElements(); });
    claim::GenericChestOpen::OnClaimAnimationFinished.Subscribe(this, [this] { CloseClaimScreen(); });
    // This event belongs to the screen's own chest, unlike the two static ones above, and
    // OnDisable leaves it subscribed. A credit that arrives while another popup covers the screen
    // is therefore still handled.
    genericChestOpen->OnTransactionSuccessful.Subscribe(this, [this] { OnCredited(); });
}

void BattlePassChestClaimScreen::OnDisable() {
    PopupEnums::OnDisable();
    claim::GenericChestOpen::OnFlyAnimationFinished.Unsubscribe(this);
    claim::GenericChestOpen::OnClaimAnimationFinished.Unsubscribe(this);
}

// The wait lets the chest arrive first. Its Fall clip takes 0.7 seconds, so a chest that starts to
// fall with the screen is 0.3 seconds into its hop when the button appears.
Routine BattlePassChestClaimScreen::ShowOpenButton() {
    co_await WaitFor::Seconds(1);
    openButton->Object().SetActive(true);
    openText->Object().SetActive(true);
}

// The button goes at once, so the chest cannot be opened twice. The opened flag has to be set
// before ChestOpen, because ActivateClaimElements ignores calls until then, and the opening clip
// leads to such calls.
void BattlePassChestClaimScreen::OnOpenButtonClicked() {
    openButton->Object().SetActive(false);
    openText->Object().SetActive(false);
    opened = true;
    // The opening clip makes the sound.
    genericChestOpen->ChestOpen(GenerateGiftClassListFromRewards());
}

void BattlePassChestClaimScreen::SpawnRewards() {
    StartRoutine(SpawnRewardsCor());
}

// Nothing is awaited here: the claim button is shown as soon as the routine runs. The gifts
// themselves come from the chest.
Routine BattlePassChestClaimScreen::SpawnRewardsCor() {
    ActivateClaimElements();
    co_return;
}

// More than one signal leads here: the end of the gifts' flight and the events of the chest's
// clip. Showing parts that are already shown changes nothing, so the signals may come in either
// order.
void BattlePassChestClaimScreen::ActivateClaimElements() {
    // Not before the chest is open, nor after the claim.
    if (!opened || credited) return;
    claimButton->Object().SetActive(true);
    claimText->Object().SetActive(true);
}

// Hidden before the animations start, so that one tap gives one claim. From here the chest takes
// over: its credit arrives in OnCredited, and the end of its animations in CloseClaimScreen.
void BattlePassChestClaimScreen::OnClaimButtonClicked() {
    claimButton->Object().SetActive(false);
    claimText->Object().SetActive(false);
    genericChestOpen->StartClaimAnimations();
}

// std::exchange returns the old value, so the first call gets false and goes on, and a repeated
// one gets true and leaves. In both branches the earned events are sent before the pass data is
// updated or reset.
void BattlePassChestClaimScreen::OnCredited() {
    // In the frame of the credit: only now is the chest spent, or the month wound up. Shown again after a popup
    // covered it, the screen has listened twice.
    if (std::exchange(credited, true)) return;
    if (claimScreen == ClaimScreen::ChestClaim) {
        for (const economy::GiftClass& gift : Rewards) Pass().SendRewardEarnedEvent(gift, Pass().claimIsFree);
        Pass().UpdateChestClaimData(1);
    } else {
        Pass().SendUnclaimedRewardsEarnedEvents(Rewards);
        Pass().ResetBattlePassData();
    }
}

// Two popups share this class, and claimScreen says which of them is open. The choice here has to
// match the one in GetClaimData, or the wrong popup would be closed. The screen closes whether or
// not the credit came.
void BattlePassChestClaimScreen::CloseClaimScreen() {
    const Popup* own = claimScreen == ClaimScreen::ChestClaim ? PopupReferenceHolderMap::BattlePassChestClaim()
                                                              : PopupReferenceHolderMap::BattlePassPreviousRewards();
    // A failed credit leaves it all as it was, to be claimed again.
    if (!credited) Log::Error("BattlePass | The chest's rewards could not be credited.");
    PopupManager::Instance->ClosePopup(own);
}

// The chest's clips.

void BattlePassChestEvents::Clips(ClipSet& clips) {
    // Adds events to clips that are already in the set, found by name. A clip of another name is
    // left as it is. The event names have to match the strings in OnClipEvent letter for letter,
    // since nothing else ties the two together.
    for (Clip& clip : clips.clips) {
        if (clip.name == "TapToOpen") {
            clip.Raise(0, "ActivateOpenElements").Raise(0, "ChestOpenAudio");
            // As the gifts come to rest.
            clip.Raise(clip.length - 0.02f, "SpawnRewards");
        } else if (clip.name == "CloseChest") {
            // The closing sound goes with the moment the lid slams. A clip without a "Slam" event
            // gives end(), which must not be read, and then the sound starts with the clip at 0.
            const auto slam = std::ranges::find(clip.events, std::string("Slam"), &ClipEvent::name);
            clip.Raise(slam != clip.events.end() ? slam->time : 0, "ChestCloseAudio");
        }
    }
    // It drops in from above, lands with a squash, and gives a little hop before it idles.
    constexpr float Landing = 0.42f;
    // The body falls from 900 to 0 in 0.42 seconds, drawn tall and thin at 0.9 by 1.12. It is
    // squashed to 1.2 by 0.82 at 0.5 seconds and back in shape at 0.7. The sound is tied to
    // Landing too, so changing that constant moves fall, squash and sound together.
    Clip fall("Fall", 0.7f);
    fall.Move("Body", {{0, {0, 900}}, {Landing, {0, 0}, Ease::InQuad}})
        .Stretch("Body", {{0, {0.9f, 1.12f}},
                          {Landing, {0.9f, 1.12f}},
                          {Landing + 0.08f, {1.2f, 0.82f}, Ease::OutQuad},
                          {0.7f, {1, 1}, Ease::OutBack}})
        .Raise(Landing, "ChestFallAudio")
        .Then("NewIdle");
    // The hop rises 46 by 0.22 seconds and is down at 0.44; a small squash follows and ends at
    // 0.55. It hands over to "Idle", which is not made here and has to be in the set already.
    Clip settle("NewIdle", 0.55f);
    settle.Move("Body", {{0, {}}, {0.22f, {0, 46}, Ease::OutQuad}, {0.44f, {}, Ease::InQuad}})
        .Stretch("Body", {{0.44f, {1, 1}}, {0.5f, {1.08f, 0.93f}}, {0.55f, {1, 1}}})
        .Raise(0.05f, "ChestIdleAudio")
        .Then("Idle");
    // Added after the loop above: growing the vector while it is being walked would invalidate the
    // loop's iterators. The initial clip is set to Fall, which leads through NewIdle to Idle.
    clips.clips.push_back(std::move(fall));
    clips.clips.push_back(std::move(settle));
    clips.initial = "Fall";
}

void BattlePassChestEvents::OnCreate() {
    Object().Require<Animator>().EventRaised.Subscribe(this, &BattlePassChestEvents::OnClipEvent);
}

// Looks for the screen at the first event that needs it and keeps what it finds. A failed search
// is tried again at the next event. The result can be null, so the callers test it and then do
// nothing.
BattlePassChestClaimScreen* BattlePassChestEvents::ClaimScreen() {
    // The chest is built before it is placed in its screen.
    if (!claimScreen) claimScreen = Object().GetInParents<BattlePassChestClaimScreen>();
    return claimScreen.Get();
}

// Turns an event's name into a call. A name that is not listed falls through without effect, as
// "Slam" does, which serves just to mark a time in its clip.
void BattlePassChestEvents::OnClipEvent(const std::string& name) {
    if (name == "ActivateOpenElements") return ActivateOpenElements();
    if (name == "ActivateClaimElements") return ActivateClaimElements();
    if (name == "SpawnRewards") return SpawnRewards();
    if (name == "ChestOpenAudio") return ChestOpenAudio();
    if (name == "ChestCloseAudio") return ChestCloseAudio();
    if (name == "ChestFallAudio") return ChestFallAudio();
    if (name == "ChestIdleAudio") return ChestIdleAudio();
}

void BattlePassChestEvents::ActivateClaimElements() {
    if (BattlePassChestClaimScreen* screen = ClaimScreen()) screen->ActivateClaimElements();
}

void BattlePassChestEvents::SpawnRewards() {
    if (BattlePassChestClaimScreen* screen = ClaimScreen()) screen->SpawnRewards();
}

void BattlePassChestEvents::ChestOpenAudio() {
    AudioManager::PlaySound(MapAudioNames::BattlePass_ChestOpenMinimized);
}

void BattlePassChestEvents::ChestCloseAudio() {
    AudioManager::PlaySound(MapAudioNames::ChestClose);
}

void BattlePassChestEvents::ChestFallAudio() {
    AudioManager::PlaySound(MapAudioNames::ChestFail);
}

void BattlePassChestEvents::ChestIdleAudio() {
    AudioManager::PlaySound(MapAudioNames::ChesNewIdle);
}

// The small screens.

Widget BattlePassInfoScreenController::Layout() {
    // Each picture gets the same 300 by 260 box whatever its own size, so the texts start on one
    // line. In a row 920 wide that leaves a text at most 620.
    const auto step = [](Widget picture, Phrase text) {
        return Row({Stack({std::move(picture)}).Size(300, 260),
                    Text(std::move(text), Theme::Light).FontSize(52).FillWidth()})
            .Width(920);
    };
    Widgets rows{
        Ribbon(Phrase("GLIMMER PASS")),
        step(Shining(Icon("icons/key", 200), 380), Phrase("Win levels to earn keys")),
        step(Icon("rewards/chest_gold", 260), Phrase("Keys open stages full of rewards")),
        step(Icon(BattlePassPopup::VipSprite(), 260), Phrase("Activate the pass for a second reward on every stage")),
        Stack({Text(Phrase("Tap to continue"), Theme::Light).TextColor(Theme::Gold).Add<Pulse>()}).Padding({0, 40}),
    };
    // The rows are collected in one list, and their order here is the order in which OnEnable
    // reveals them. They are bound before the Column takes them, so that the list refers to the
    // rows that are really built.
    for (Widget& row : rows) row.Bind(&animationObjects);
    return Stack({Solid(Theme::Dim).Stretch(), Column(rows, 30)})
        .Named("Continue")
        .Stretch()
        .BlocksPointer()
        .Add<Button>()
        .Bind(&backgroundButton);
}

// The rows grow in one after another, and the tap is accepted at the end: five rows of 0.3 seconds
// make 1.5 seconds. Clearing Clicked first keeps a second showing from leaving two handlers on the
// button.
void BattlePassInfoScreenController::OnEnable() {
    PopupEnums::OnEnable();
    backgroundButton->Clicked.Clear();
    backgroundButton->SetInteractable(false);
    seq = Tween::Sequence(this);
    for (const Ref<SceneObject>& object : animationObjects) {
        // Set now for every row, because a row's tween starts only when its turn comes. Without
        // this the later rows would stand at full size until then.
        object->SetLocalScale(0);
        seq.Append(Tween::Scale(*object, 1, 0.3f).SetEase(Ease::OutBack));
    }
    seq.OnComplete([this] {
        backgroundButton->SetInteractable(true);
        backgroundButton->Clicked.Subscribe(this, [this] { BackgroundButtonClickActions(); });
    });
}

void BattlePassInfoScreenController::OnDisable() {
    PopupEnums::OnDisable();
    // A screen closed in the middle of the reveal must not go on scaling its rows or make its
    // button live again.
    seq.Kill();
}

// The button is switched off before closing, so that a quick second tap does not ask for the close
// again.
void BattlePassInfoScreenController::BackgroundButtonClickActions() {
    backgroundButton->SetInteractable(false);
    PopupManager::Instance->ClosePopup(PopupReferenceHolderMap::BattlePassInfo());
}

Widget BattlePassEndedPopup::Layout() {
    return Dialog(Phrase("GLIMMER PASS"),
                  {
                      Shining(Icon("rewards/chest_royal", 320), 500),
                      Paragraph(Phrase("This month's pass is over. A new one begins now!")),
                      MainButton(&claimButtonText).Named("Continue").OnClick(this, [this] { Continue(); }),
                  });
}

void BattlePassEndedPopup::OnEnable() {
    PopupEnums::OnEnable();
    // Asks the same question as Continue, so the caption tells what the button will do.
    claimButtonText->SetPhrase(Pass().HasAnyUnclaimedGift() ? Phrase("CLAIM") : Phrase("CONTINUE"));
}

// With gifts left, the reset has to wait: the next screen reads UnclaimedRewards from the manager
// when it is enabled, and resets the pass itself after the credit. With none left there is nothing
// to wait for, and the reset follows at once.
void BattlePassEndedPopup::Continue() {
    PopupManager& popups = *PopupManager::Instance;
    const Popup* ended = PopupReferenceHolderMap::BattlePassEnded();
    if (Pass().HasAnyUnclaimedGift()) {
        popups.CloseThenOpenPopup(ended, PopupReferenceHolderMap::BattlePassPreviousRewards());
    } else {
        popups.ClosePopup(ended);
        Pass().ResetBattlePassData();
    }
}

// Testers' controls.

Widget BattlePassTestPopup::Layout() {
    // Makes a button for an action that takes no argument, held as a pointer to member. ClaimAll
    // needs a bool, so its two buttons are written out below.
    const auto control = [this](const char* name, Phrase caption, void (BattlePassTestPopup::*action)()) {
        return SmallButton(std::move(caption), Hue::Blue).Named(name).Width(400).OnClick(this, [this, action] {
            (this->*action)();
        });
    };
    // clang-format off
    return Dialog(Phrase("PASS TESTER"), {
        TextField(&inputField, Phrase("Number")),
        Grid(2, {
            control("SetKey", Phrase("Set keys"), &BattlePassTestPopup::SetKey),
            control("SetStage", Phrase("Set stage"), &BattlePassTestPopup::SetStage),
            control("ToggleVip", Phrase("Toggle VIP"), &BattlePassTestPopup::ToggleVipStatus),
            control("Complete", Phrase("Complete"), &BattlePassTestPopup::CompleteBattlePass),
            SmallButton(Phrase("Claim all"), Hue::Blue).Named("ClaimAll").Width(400).OnClick(this, [this] { ClaimAll(true); }),
            SmallButton(Phrase("Unclaim all"), Hue::Blue).Named("UnclaimAll").Width(400).OnClick(this, [this] { ClaimAll(false); }),
            control("FreshStart", Phrase("Fresh start"), &BattlePassTestPopup::FreshStart),
            control("SkipTutorial", Phrase("Skip tutorial"), &BattlePassTestPopup::SkipTutorial),
        }, 16),
    });
    // clang-format on
}

void BattlePassTestPopup::SetKey() {
    // The condition asks whether a number was read, not what it is: "0" sets the keys to 0, while
    // an empty field or "abc" goes to the log. The field is emptied in both cases.
    if (const auto value = TryParse<int>(inputField->Text())) {
        Pass().SetKeyProgress(*value);
    } else {
        Log::Info("BattlePass Tester | input value can not parse to integer.");
    }
    inputField->SetText("");
}

void BattlePassTestPopup::SetStage() {
    // Read in the same way as the keys: a 0 counts as a number, and text that is none leaves the
    // stage as it was.
    if (const auto value = TryParse<int>(inputField->Text())) {
        Pass().SetLastOpenedLevel(*value);
    } else {
        Log::Info("BattlePass Tester  | input value can not parse to integer.");
    }
    inputField->SetText("");
}

void BattlePassTestPopup::ToggleVipStatus() {
    Pass().ToggleVipStatus();
}

void BattlePassTestPopup::ClaimAll(bool status) {
    Pass().ClaimAll(status);
}

void BattlePassTestPopup::CompleteBattlePass() {
    Pass().CompleteBattlePass();
}

void BattlePassTestPopup::FreshStart() {
    Pass().FreshStart();
}

void BattlePassTestPopup::SkipTutorial() {
    Pass().SkipTutorial();
}

// On the map and on other screens.

Widget BattlePassMapButton::Face() {
    // The component is added first and its Layout is built into the same object afterwards. That
    // order is needed because Layout binds the icon, bar and texts to the component's own fields.
    return Stack({}).Named("BattlePass").Prepare([](SceneObject& object) {
        object.Add<BattlePassMapButton>().Layout().AddTo(object);
    });
}

Widget BattlePassMapButton::Layout() {
    // clang-format off
    return Tappable(Column({
        // The glow goes behind the ticket: over it, the ticket would look greyed out just when rewards wait.
        Stack({
            Icon("kit/glow", 260).At(Anchor::Center).Tinted(Theme::Gold).Add<Pulse>().Hidden()
                .Bind(&mapButtonBackgroundParticle),
            Icon("rewards/pass_ticket", 150).Bind(&icon),
            Badge("!").At(Anchor::TopRight, {-12, -12}).Hidden().Bind(&mapButtonExclamationMark),
        }),
        ProgressBar({}, BarColor::Blue).Scale(0.8f).Bind(&mapButtonFillBar),
        Text(&timerText, Theme::LightNote).FontSize(32).OneLine(),
    }, -10)).Named("OpenBattlePass").Width(180).OnClick(this, [] {
        // Looked up at the tap and not when the button is built. Without a reference the tap does
        // nothing.
        if (const Popup* pass = PopupReferenceHolderMap::BattlePass()) PopupManager::Instance->OpenPopup(pass);
    });
    // clang-format on
}

void BattlePassMapButton::OnEnable() {
    // Keys and rewards that fly to the pass land on its ticket.
    if (claim::ClaimManager::Instance) claim::ClaimManager::Instance->battlePassMapButton = icon;
    BattlePassManager::UpdateMapButtonProgress.Subscribe(this, [this](int progress) { UpdateUI(progress); });
    BattlePassManager::OnDataChanged.Subscribe(this, [this] { CheckForUnclaimedGifts(); });
    StartRoutine(UpdateTimer());
    const BattlePassManager& pass = Pass();
    // The bar starts where it stood before the newest keys: with 7 keys of which 3 are new, it
    // shows 4. The duration 0 sets it without a movement, and UpdateMapButtonProgress can then
    // animate the gain.
    UpdateUI(pass.CurrentKeyAmount() - pass.IncreasedKeyAmount, 0);
}

// Both events are static and would go on calling a button that is no longer shown.
void BattlePassMapButton::OnDisable() {
    BattlePassManager::UpdateMapButtonProgress.Unsubscribe(this);
    BattlePassManager::OnDataChanged.Unsubscribe(this);
}

// A stage that needs no keys counts as full, which also avoids dividing by zero. The casts keep
// the fraction: 3 of 4 keys gives 0.75, where whole numbers would give 0. A duration of 0 or less
// sets the bar at once.
void BattlePassMapButton::UpdateUI(int progress, float animationDuration) {
    CheckForUnclaimedGifts();
    const int required = Pass().CurrentStage().RequiredKey;
    const float target = required == 0 ? 1 : static_cast<float>(progress) / static_cast<float>(required);
    animationDuration > 0 ? mapButtonFillBar->AnimateTo(target, animationDuration) : mapButtonFillBar->SetValue(target);
}

// Called for every change of the pass data as well as for new keys, so the glow and the mark also
// go out when the last gift is claimed elsewhere.
void BattlePassMapButton::CheckForUnclaimedGifts() {
    const bool waiting = Pass().HasAnyUnclaimedGift();
    mapButtonBackgroundParticle->SetActive(waiting);
    mapButtonExclamationMark->SetActive(waiting);
}

Routine BattlePassMapButton::UpdateTimer() {
    while (true) {
        timerText->SetText(Pass().GetFormattedRemainingTime());
        if (Pass().IsRemainingTimeLongerThanADay()) co_return;
        co_await WaitFor::Seconds(1);
    }
}

// The button is found by the name that OfferRow gives it, so the two strings have to stay alike.
// The state given here is kept in the bar and reaches the manager when the button is tapped.
Widget BattlePassBar::Offer(BattlePassPurchaseState state) {
    return OfferRow().Named("BattlePassBar").Add<BattlePassBar>(state).Then([](SceneObject& object) {
        auto& bar = *object.Get<BattlePassBar>();
        object.Find("ActivatePass")->Require<Button>().Clicked.Subscribe(&bar, [&bar] { bar.OpenPurchasePopup(); });
    });
}

// A bar on screen means the way back has been used or is no longer wanted. Left in place,
// ClosedPopup would make a later purchase popup reopen an old one when it closes.
void BattlePassBar::OnEnable() {
    if (BattlePassManager::Instance) Pass().ClosedPopup = nullptr;
}

// The state is recorded before any popup changes, because the thank-you screen chooses its way out
// by it. Over a continue offer the active popup is replaced, and it has to be remembered before it
// closes; in other states the purchase just opens on top.
void BattlePassBar::OpenPurchasePopup() {
    BattlePassManager& pass = Pass();
    pass.purchaseState = purchaseState;
    PopupManager& popups = *PopupManager::Instance;
    if (purchaseState == State::PlayOnBar) {
        // Closing the purchase without buying brings the bar back.
        pass.ClosedPopup = popups.ActivePopup();
        popups.CloseThenOpenPopup(pass.ClosedPopup, PurchasePopup());
    } else {
        popups.OpenPopup(PurchasePopup());
    }
}

Widget BattlePassPlayOnPopoverController::Offer() {
    return OfferRow()
        .Named("BattlePassActivatePopover")
        .Add<BattlePassPlayOnPopoverController>(State::PlayOnPopup)
        .Then([](SceneObject& object) {
            auto& controller = *object.Get<BattlePassPlayOnPopoverController>();
            // OnStart uses this button, so it has to be set here, while the widget is being built.
            // The opening action below is subscribed under the object and not under the
            // controller, so the controller's Unsubscribe(this) leaves it alone.
            controller.activateButton = object.Find("ActivatePass")->Get<Button>();
            // The button's own action; the controller adds the state when it starts.
            controller.activateButton->Clicked.Subscribe(&controller.Object(),
                                                         [] { PopupManager::Instance->OpenPopup(PurchasePopup()); });
        });
}

// Removing its own handler first keeps just one. On a tap the popup may open before the state is
// written; that does no harm, since the state is read after the purchase, on the thank-you screen.
void BattlePassPlayOnPopoverController::OnStart() {
    activateButton->Clicked.Unsubscribe(this);
    activateButton->Clicked.Subscribe(this, [this] { Pass().purchaseState = purchaseState; });
}

}  // namespace glimmer::features
