/*
 * Draws the stages, turns taps into claims and animates the stages that the player's keys
 * complete. `Layout` builds a row for each stage but the last, which becomes the chest, and
 * `OnCreate` gathers them in the same order, so a position in `Stages` is the stage's index. Claim
 * state stays with the manager: a tap on a row ends in its `ClaimReward`, which raises
 * `OnDataChanged`, and `SetStages` then draws everything again. `OnEnable` has to draw the rows
 * before it clears the flag of a fresh purchase, and `CompleteStages` then spends the keys stage
 * by stage between animations.
 */
#include "features/battle_pass/battle_pass_popup.h"

#include <algorithm>

#include "claim/flights/claim_manager.h"
#include "economy/gifts/gift_look.h"
#include "economy/gifts/gift_type.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/battle_pass/battle_pass_tutorial.h"
#include "foundation/audio/audio_manager.h"
#include "platform/animation/animator.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/log.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::features {
namespace {

using namespace ui;
using economy::GiftClass;

constexpr float ItemWidth = 250, ItemHeight = 230, BadgeSide = 130;
// The 60 is the room under the card where the claim button hangs, the same as in the item's
// layout. A row thus takes 230 + 60 + 18 = 308 units, and the list is 924 high.
constexpr float RowSpacing = 18, RowPitch = ItemHeight + 60 + RowSpacing;
/// The list shows three whole rows: one in its middle leaves none cut at either edge.
constexpr int RowsInView = 3;
// The wooden chest of the free side and the two of the paid side.
constexpr int ChestIcons = 3;
/// World units above the middle of the screen, where a popover would leave the screen upward.
constexpr float FlipHeight = 0.45f;

// Needs a living manager, so the popup can't be laid out or enabled without one.
BattlePassManager& Pass() {
    return *BattlePassManager::Instance;
}

const std::vector<GiftClass>& RewardsOf(int stage, bool isFree) {
    // A negative stage turns into a huge index in the cast, so `at` throws for it just as it does
    // for one past the end.
    const economy::BattlePassData& data = Pass().battlePassData.at(static_cast<std::size_t>(stage));
    return isFree ? data.freeBattlePass : data.paidBattlePass;
}

std::string AmountText(const GiftClass& gift) {
    return economy::GiftTypeExtension::IsUnlimited(gift.giftType) ? economy::GiftDurationText(gift.amount, false)
                                                                  : std::to_string(gift.amount);
}

ClipSet LockClips() {
    const Clip idle = Clip("Idle", 1).Loop();
    // Returns to "Idle" by itself, so the lock can be shaken again. "Unlock" has no such return:
    // it ends faded out, and the routine that triggered it then hides the lock.
    const Clip click =
        Clip("Click", 0.4f).Rotate("", {{0, 0}, {0.1f, -14}, {0.2f, 12}, {0.3f, -6}, {0.4f, 0}}).Then("Idle");
    const Clip unlock = Clip("Unlock", 0.6f)
                            .Rotate("", {{0, 0}, {0.15f, -20}, {0.6f, 35}})
                            .Move("", {{0, {0, 0}}, {0.15f, {0, 30}}, {0.6f, {40, -260}, Ease::InQuad}})
                            .Fade("", {{0, 1}, {0.4f, 1}, {0.6f, 0}});
    return {.clips = {idle, click, unlock}, .initial = "Idle"};
}

Widget Lock(Ref<SceneObject>* lock, Ref<Animator>* animator) {
    return Icon("icons/lock", 96).Add<Animator>(LockClips()).Bind(animator).Bind(lock);
}

}  // namespace

// Items.

void BattlePassStageItem::SetStageItem(std::vector<GiftClass> rewards, Ref<BattlePassStage> parentStage) {
    Rewards = std::move(rewards);
    ParentStage = parentStage;
    SetRewardVisuals();
}

// Runs again at every change of the data, so each state is set both ways, on and off.
void BattlePassStageItem::SetRewardVisuals() {
    claimButtonGreen->SetActive(CanClaimable() && !IsClaimed());
    // The card can be tapped until it is claimed, even while it can't be claimed yet, because that
    // tap shows the popover.
    claimButtonSelf->Require<Button>().SetInteractable(!IsClaimed());
    tickIcon->SetActive(IsClaimed());
    // The first paid reward stands for the pass itself. It returns before a chest picture is asked
    // for, so it doesn't use one up.
    if (isVip) {
        rewardImage->SetSprite(BattlePassPopup::VipSprite());
        rewardText->SetText("");
        return;
    }
    // The picture is chosen once for each item. `GetChestSprite` moves on with every call, so
    // asking again at a redraw could change the chest. An item without rewards is also logged just
    // once.
    if (!std::exchange(isSpriteSet, true)) {
        if (Rewards.size() > 1 && BattlePassPopup::Instance) {
            rewardImage->SetSprite(BattlePassPopup::Instance->GetChestSprite(IsFree()));
        } else if (Rewards.size() == 1) {
            rewardImage->SetSprite(economy::GiftIcon(Rewards.front().giftType));
        } else {
            Log::Error("Exception: Error on BattlePass reward sprite fetch from popup for index: {}\n{}",
                       ParentStage ? ParentStage->Index() : -1, "the item has no rewards");
        }
    }
    rewardText->Object().SetActive(Rewards.size() == 1);
    if (Rewards.size() == 1) rewardText->SetText(AmountText(Rewards.front()));
}

void BattlePassStageItem::ShowPopover(bool isLeft) {
    if (BattlePassPopup::Instance) BattlePassPopup::Instance->ShowPopover(Rewards, *popoverTarget, isLeft);
}

bool BattlePassFreeStageItem::IsClaimed() const {
    return Pass().IsStageClaimed(ParentStage->Index(), true);
}

bool BattlePassFreeStageItem::CanClaimable() const {
    return ParentStage->CanClaimable();
}

void BattlePassFreeStageItem::OnTapped() {
    ParentStage->FreeClaim();
    // Asked after the claim, which doesn't change the answer: it depends on the completed stages,
    // not on the claim flag.
    if (!ParentStage->CanClaimable()) ShowPopover(true);
}

bool BattlePassPaidStageItem::IsClaimed() const {
    return Pass().IsStageClaimed(ParentStage->Index(), false);
}

bool BattlePassPaidStageItem::CanClaimable() const {
    return ParentStage->CanClaimable() && ParentStage->IsBattlePassBought();
}

void BattlePassPaidStageItem::SetRewardVisuals() {
    BattlePassStageItem::SetRewardVisuals();
    // After a purchase the lock stays visible for this one drawing, so that `PlayUnlockAnimation`
    // has something to drop.
    lock->SetActive(!ParentStage->IsBattlePassBought() || Pass().IsBattlePassJustPurchased);
}

void BattlePassPaidStageItem::OnTapped() {
    // Must be read before the claim. Afterwards the reward counts as claimed, and a successful tap
    // would go on to show the popover.
    const bool couldClaim = CanClaimable() && !IsClaimed();
    ParentStage->PaidClaim();
    if (couldClaim) return;
    if (isVip) return BattlePassPopup::OpenBattlePassPurchasePopup();
    if (!ParentStage->IsBattlePassBought()) {
        lockAnimator->SetTrigger("Click");
        AudioManager::PlaySound(MapAudioNames::BattlePass_LockShake);
    }
    ShowPopover(false);
}

Routine BattlePassPaidStageItem::PlayUnlockAnimation() {
    // The claim button stays hidden until the lock has gone, and the last line of the routine
    // decides whether it returns.
    claimButtonGreen->SetActive(false);
    lock->SetActive(true);
    co_await WaitFor::Seconds(lockAnimationDelay);
    lockAnimator->SetTrigger("Unlock");
    // All the locks fall together, so the popup keeps one flag for them and only the first to get
    // here plays the sound.
    if (BattlePassPopup::Instance && !std::exchange(BattlePassPopup::Instance->isLockFallAudioPlayed, true)) {
        AudioManager::PlaySound(MapAudioNames::BattlePass_LockOpen);
    }
    // Gives the animator a frame to enter "Unlock", so that the length read next is that of this
    // clip and not of "Idle".
    co_await WaitFor::EndOfFrame();
    co_await WaitFor::Seconds(lockAnimator->CurrentLength());
    lock->SetActive(false);
    claimButtonGreen->SetActive(CanClaimable() && !IsClaimed());
}

// Rows.

bool BattlePassStage::CanClaimable() const {
    // With 3 completed stages, the rows with index 0, 1 and 2 can be claimed.
    return index < Pass().LastOpenedStageLevel();
}

bool BattlePassStage::IsBattlePassBought() const {
    return BattlePassManager::IsPaidBattlePassBought();
}

void BattlePassStage::SetStage(int stage) {
    index = stage;
    levelText->SetNumber(stage + 1);
    levelUnlockedIcon->SetActive(CanClaimable());
    levelLockedIcon->SetActive(!CanClaimable());
    // Set before the items below, because drawing the paid one depends on it.
    paidStage->isVip = stage == 0;
    // For the driver: "FreeReward3" is the free reward of the third stage.
    freeStage->claimButtonSelf->name = fmt::format("FreeReward{}", stage + 1);
    paidStage->claimButtonSelf->name = fmt::format("PaidReward{}", stage + 1);
    freeStage->SetStageItem(RewardsOf(stage, true), this);
    paidStage->SetStageItem(RewardsOf(stage, false), this);
}

void BattlePassStage::FreeClaim() {
    // `ClaimReward` doesn't check anything itself, so the conditions are tested here and in
    // `PaidClaim`.
    if (!CanClaimable() || freeStage->IsClaimed()) return Log::Info("BattlePass | reward can not claimable!");
    Pass().ClaimReward(index, true, false);
}

void BattlePassStage::PaidClaim() {
    if (!CanClaimable() || !IsBattlePassBought() || paidStage->IsClaimed()) {
        return Log::Info("BattlePass | reward can not claimable!");
    }
    Pass().ClaimReward(index, false, false);
}

void BattlePassStage::OnLevelButton() {
    if (CanClaimable() || !BattlePassPopup::Instance) return;
    // An empty reward list makes the popover show its text alone.
    BattlePassPopup::Instance->ShowPopover({}, *levelButton, true);
}

bool BattlePassSpecialStage::CanClaimable() const {
    // The chest opens one step earlier than a row would: on a track of 30 stages its index is 29,
    // and 29 completed stages are enough. It also needs the pass.
    return Pass().LastOpenedStageLevel() >= index && BattlePassManager::IsPaidBattlePassBought();
}

bool BattlePassSpecialStage::IsClaimed() const {
    return Pass().IsStageClaimed(index, false);
}

void BattlePassSpecialStage::SetStage(int stage) {
    index = stage;
    // `SetStage` runs at every redraw. Without clearing, the handlers would pile up and one tap
    // would claim several times.
    claimButton->Clicked.Clear();
    selfButton->Clicked.Clear();
    claimButton->Clicked.Subscribe(this, &BattlePassSpecialStage::ChestClaim);
    selfButton->Clicked.Subscribe(this, &BattlePassSpecialStage::ChestClaim);
    claimButton->Object().SetActive(CanClaimable() && !IsClaimed());
    lock->SetActive(!CanClaimable());
    claimedTick->SetActive(IsClaimed());
}

void BattlePassSpecialStage::ChestClaim() {
    if (CanClaimable()) {
        if (IsClaimed()) return;
        // The chest's screen takes the pass's place.
        if (BattlePassPopup::Instance) BattlePassPopup::Instance->Close();
        // This only opens the chest's screen. The claim flag is still unset when the call returns.
        Pass().ClaimReward(index, false, true);
        return;
    }
    // The lock shakes only for a player without the pass. One who has it but hasn't got this far
    // sees no reaction.
    if (!IsClaimed() && !BattlePassManager::IsPaidBattlePassBought()) {
        lockAnimator->SetTrigger("Click");
        AudioManager::PlaySound(MapAudioNames::BattlePass_LockShake);
    }
}

Routine BattlePassSpecialStage::PlayUnlockAnimation() {
    lock->SetActive(true);
    co_await WaitFor::Seconds(lockAnimationDelay);
    if (BattlePassPopup::Instance && !std::exchange(BattlePassPopup::Instance->isLockFallAudioPlayed, true)) {
        AudioManager::PlaySound(MapAudioNames::BattlePass_LockOpen);
    }
    lockAnimator->SetTrigger("Unlock");
    co_await WaitFor::EndOfFrame();
    co_await WaitFor::Seconds(lockAnimator->CurrentLength());
    lock->SetActive(false);
}

// Layouts.

Widget BattlePassStageItem::Layout() {
    const bool free = IsFree();
    const Widget card =
        // The amount stands clear of the claim button, which hangs over the card's foot.
        Stack({Icon({}, 104).Offset({0, 46}).Bind(&rewardImage),
               Text("", Theme::Number).FontSize(44).OneLine().At(Anchor::Bottom, {0, 90}).Bind(&rewardText)})
            .Background(free ? "kit/card" : "kit/card_gold")
            .Size(ItemWidth, ItemHeight);
    Widgets layers{
        Tappable(card)
            .Dock(Anchor::Top)
            .Named(free ? "FreeReward" : "PaidReward")
            .Bind(&claimButtonSelf)
            .OnClick(this, [this] { OnTapped(); }),
        SmallButton(Phrase("CLAIM"))
            .Named("Claim")
            .Dock(Anchor::Bottom)
            .Bind(&claimButtonGreen)
            .OnClick(this, [this] { OnTapped(); }),
        Icon("icons/tick", 92).At(Anchor::TopRight, {-24, -24}).Bind(&tickIcon),
        Box().At(Anchor::Top, {0, 30}).Bind(&popoverTarget),
    };
    // Added last, so that the lock is drawn over the card and its button.
    if (!free) layers.push_back(Lock(&lock, &lockAnimator).At(Anchor::TopLeft, {36, -40}));
    return Stack(std::move(layers)).Size(ItemWidth, ItemHeight + 60);
}

Widget BattlePassStage::Face() {
    // The component is added to the object first and then lays itself out, so the `Bind` calls in
    // `Layout` fill the fields of the very instance that lives there.
    return Stack({}).Prepare([](SceneObject& object) { object.Add<BattlePassStage>().Layout().AddTo(object); });
}

Widget BattlePassStage::Layout() {
    // The tag is a null pointer that only carries the type of the item and is never dereferenced.
    const auto item = [](auto* tag, auto* field) {
        using Item = std::remove_pointer_t<decltype(tag)>;
        return Stack({})
            .Prepare([](SceneObject& object) { object.Add<Item>().Layout().AddTo(object); })
            .Size(ItemWidth, ItemHeight + 60)
            .Bind(field);
    };
    // clang-format off
    const Widget badge = Tappable(Icon("kit/round_blue", BadgeSide).With({
        Text(&levelText, Theme::Number).OneLine(),
        Icon("icons/lock", 56).At(Anchor::BottomRight, {-8, 8}).Bind(&levelLockedIcon),
        Icon("icons/key", 60).At(Anchor::BottomRight, {-8, 8}).Bind(&levelUnlockedIcon),
    })).Named("Stage").Bind(&levelButton).OnClick(this, [this] { OnLevelButton(); });
    // clang-format on
    return Row({item(static_cast<BattlePassFreeStageItem*>(nullptr), &freeStage), badge,
                item(static_cast<BattlePassPaidStageItem*>(nullptr), &paidStage)},
               20);
}

Widget BattlePassSpecialStage::Face() {
    return Stack({}).Prepare([](SceneObject& object) { object.Add<BattlePassSpecialStage>().Layout().AddTo(object); });
}

Widget BattlePassSpecialStage::Layout() {
    // clang-format off
    return Tappable(Card({Row({
        Icon("rewards/chest_royal", 230).With({Lock(&lock, &lockAnimator).At(Anchor::Center, {0, -20})}),
        Column({Text(Phrase("GRAND CHEST"), Theme::Title).OneLine(),
                SmallButton(Phrase("CLAIM")).Named("ClaimChest").Bind(&claimButton),
                Icon("icons/tick", 92).Bind(&claimedTick)}, 8),
    }, 30)}, "kit/card_violet").Width(740)).Named("Chest").Bind(&selfButton);
    // clang-format on
}

// The popup.

std::string BattlePassPopup::GetProgressBarText() {
    return fmt::format("{0}/{1}", Pass().CurrentKeyAmount(), Pass().CurrentStage().RequiredKey);
}

float BattlePassPopup::GetProgressFillAmount() {
    const int required = Pass().CurrentStage().RequiredKey;
    // 7 keys of 10 give 0.7. A stage that requires none shows a full bar, which also avoids a
    // division by zero.
    return required > 0 ? static_cast<float>(Pass().CurrentKeyAmount()) / static_cast<float>(required) : 1;
}

// Hands out the paid chests in the order of the rows: silver for the first call, gold for the
// second and for those after it. The index has to start at 1, as `SetStages` sees to, because 1 is
// subtracted from it.
Art BattlePassPopup::GetChestSprite(bool isFree) {
    if (isFree) return "rewards/chest_wood";
    static constexpr const char* paid[ChestIcons - 1] = {"rewards/chest_silver", "rewards/chest_gold"};
    const Art art = paid[std::min(chestIndex, ChestIcons - 1) - 1];
    if (chestIndex < ChestIcons - 1) ++chestIndex;
    return art;
}

Widget BattlePassPopup::Layout() {
    Widgets list;
    // Stops one short of the end, so 30 stages give 29 rows and the chest below. Every widget is
    // bound to `rows` in this order, on which the indices in `Stages` rest.
    for (int stage = 0; stage + 1 < Pass().StageCount(); ++stage) {
        list.push_back(BattlePassStage::Face().Named(fmt::format("Stage{}", stage + 1)).Bind(&rows));
    }
    if (Pass().StageCount() > 0) list.push_back(BattlePassSpecialStage::Face().Named("ChestStage").Bind(&rows));
    // clang-format off
    return Dialog(Phrase("GLIMMER PASS"), {
        Row({
            Tappable(Shining(Icon(VipSprite(), 170), 260)).Named("Vip").OnClick(this, [] {
                OpenBattlePassPurchasePopup();
            }),
            Column({
                Tappable(Row({Icon("icons/key", 76),
                              Stack({ProgressBar({}, BarColor::Blue).Width(380).Bind(&keyProgressBar),
                                     Text(&keyProgressText, Theme::LightNote).OneLine()})}, 4))
                    .Named("Keys").OnClick(this, [] { OpenInfoPopup(); }),
                Row({Text(Phrase("STAGE"), Theme::Note).OneLine(), Text(&battlePassStageText, Theme::Heading).OneLine(),
                     TimerPill(&expireTimeText)}, 14),
            }, 10),
        }, 10),
        Stack({
            // The marker comes first, to be drawn behind the rows.
            Scroll(Stack({
                Icon("kit/glow", 250).Tinted(Theme::Gold).Opacity(1).At(Anchor::TopLeft).Hidden()
                    .Bind(&currentStageBackGround),
                Column(list, RowSpacing).Padding({0, 12}).Bind(&rowsContent),
            })).Named("List").Height(RowsInView * RowPitch).Bind(&scrollRect),
            Box().Stretch().BlocksPointer().Hidden().Bind(&raycastBlocker),
        }),
        Stack({
            MainButton(Phrase("ACTIVATE")).Named("Activate").Bind(&activateButton),
            Row({Icon("icons/tick", 80), Heading(Phrase("PASS ACTIVE"))}, 10).Bind(&hasActivated),
        }),
    }).With({
        IconButton("icons/info", Hue::Blue, 110).Named("Info").At(Anchor::TopLeft, {60, -170})
            .OnClick(this, [] { OpenInfoPopup(); }),
        Stack({Icon("kit/bubble_tail").Named("Tail").At(Anchor::Bottom, {0, -10}).Bind(&popoverTail),
               Column({Text(&popoverText, Theme::Body).Width(460), Row({}, 10).Bind(&popoverRewards)}, 6)})
            .Background("kit/bubble").Padding({34, 26}).Opacity(1).At(Anchor::Center).Hidden().Bind(&popover),
        BattleBattlePassTutorialScreens::Make().Bind(&tutorialScreens),
    });
    // clang-format on
}

void BattlePassPopup::OnCreate() {
    // A newly created popup replaces the one that `Instance` held.
    ClaimSlot(Instance, Duplicate::TakesOver);
    Stages.clear();
    for (const Ref<SceneObject>& row : rows) {
        if (auto* stage = row->GetInChildren<BattlePassStage>()) Stages.push_back(stage);
        if (auto* chest = row->GetInChildren<BattlePassSpecialStage>()) Stages.push_back(chest);
    }
}

void BattlePassPopup::OnEnable() {
    PopupEnums::OnEnable();
    BattlePassManager& pass = Pass();
    // On a first visit without keys the first stage is given as completed, so that the tutorial
    // has a reward to claim. A player who has keys goes through `CompleteStages` instead.
    if (!pass.IsTutorialShown() && pass.CurrentKeyAmount() == 0) pass.SetBattlePassStage(1);
    SetStages();
    // Read and cleared in one step, so the unlocking plays only once. It comes after `SetStages`,
    // which needs the flag to leave the paid locks visible.
    if (std::exchange(pass.IsBattlePassJustPurchased, false)) {
        for (IBattlePassStage* stage : Stages) {
            if (auto* row = dynamic_cast<BattlePassStage*>(stage))
                row->StartRoutine(row->paidStage->PlayUnlockAnimation());
            if (auto* chest = dynamic_cast<BattlePassSpecialStage*>(stage))
                chest->StartRoutine(chest->PlayUnlockAnimation());
        }
    }
    UITextUpdate();
    StartRoutine(PlaceMarker());
    StartRoutine(RemainingTime());
    ActivateButtonControl();
    StartRoutine(CompleteStages());
    BattlePassManager::OnDataChanged.Subscribe(this, [this] { SetStages(); });
    BattlePassManager::RewardsGiven.Subscribe(this, &BattlePassPopup::FlyClaimInOuts);
    BattlePassManager::VipStatusChanged.Subscribe(this, [this] { ActivateButtonControl(); });
}

void BattlePassPopup::OnDisable() {
    PopupEnums::OnDisable();
    // Drops both handlers of this event, the one from `OnEnable` and the one that `CompleteStages`
    // adds later.
    BattlePassManager::OnDataChanged.Unsubscribe(this);
    BattlePassManager::RewardsGiven.Unsubscribe(this);
    BattlePassManager::VipStatusChanged.Unsubscribe(this);
    popoverSequence.Kill();
    scrollTween.Kill();
}

void BattlePassPopup::SetStages() {
    // Rewound so that the chest pictures are dealt from the first paid one again when the rows are
    // drawn from the top.
    chestIndex = 1;
    for (std::size_t i = 0; i < Stages.size(); ++i) Stages[i]->SetStage(static_cast<int>(i));
}

void BattlePassPopup::UITextUpdate() {
    const BattlePassManager& pass = Pass();
    if (pass.LastOpenedStageLevel() < pass.StageCount()) {
        keyProgressText->SetText(GetProgressBarText());
        keyProgressBar->SetValue(GetProgressFillAmount());
    } else {
        keyProgressText->SetPhrase(Phrase("COMPLETED"));
        keyProgressBar->SetValue(1);
    }
    const int rowsCount = static_cast<int>(Stages.size());
    // The chest has no number, so the count stops at the last ordinary row: with 30 entries, level
    // 0 shows 1, and levels 28, 29 and 30 all show 29. The inner `max` keeps the range valid for a
    // list of one entry or none.
    battlePassStageText->SetNumber(std::clamp(pass.LastOpenedStageLevel() + 1, 1, std::max(rowsCount - 1, 1)));
}

void BattlePassPopup::ActivateButtonControl() {
    const bool bought = BattlePassManager::IsPaidBattlePassBought();
    activateButton->SetActive(!bought);
    hasActivated->SetActive(bought);
    Button& activate = activateButton->Require<Button>();
    // This runs again at each change of the pass, so an old handler must go first, or a tap would
    // open several popups.
    activate.Clicked.Clear();
    if (!bought) activate.Clicked.Subscribe(this, [] { OpenBattlePassPurchasePopup(); });
}

Routine BattlePassPopup::RemainingTime() {
    while (true) {
        expireTimeText->SetText(Pass().GetFormattedRemainingTime());
        // With more than a day left the text is written once and the routine ends. Otherwise it is
        // renewed each second.
        if (Pass().IsRemainingTimeLongerThanADay()) co_return;
        co_await WaitFor::Seconds(1);
    }
}

Routine BattlePassPopup::PlaceMarker() {
    const int level = Pass().LastOpenedStageLevel();
    // On a finished track the level equals the number of entries, so there is no row to mark and
    // the index below would be out of range.
    if (level >= static_cast<int>(Stages.size())) {
        currentStageBackGround->SetActive(false);
        co_return;
    }
    // `MarkerTween` may have faded it out on an earlier visit.
    currentStageBackGround->Require<WidgetGroup>().alpha = 1;
    currentStageBackGround->SetActive(true);
    // The rows get their places from the layout, so their positions are read a frame later.
    co_await WaitFor::NextFrame();
    currentStageBackGround->SetPosition(Stages[static_cast<std::size_t>(level)]->BackgroundTarget().Position());
}

float BattlePassPopup::GetNormalizedPosition(int row) const {
    if (row < 0 || row >= static_cast<int>(rows.size())) return 1;
    return scrollRect->NormalizedPositionOf(*rows[static_cast<std::size_t>(row)]);
}

// Blends the positions of the row before and the row itself, leaning toward the latter further
// down the list. With 11 rows, index 5 lands halfway between rows 4 and 5, while index 10 lands on
// row 10 itself. The early return also keeps `count - 1` from being zero in the division.
float BattlePassPopup::GetNormalizedPositionByStageIndex(int index) const {
    const int count = static_cast<int>(rows.size());
    if (count <= 1) return 1;
    index = std::clamp(index, 0, count - 1);
    const float p = GetNormalizedPosition(std::max(index - 1, 0)), q = GetNormalizedPosition(index);
    const float t = std::clamp(static_cast<float>(index) / static_cast<float>(count - 1), 0.0f, 1.0f);
    return p + (q - p) * t;
}

// Snaps to the nearest position at which a row is aligned: between rows at 0.2 and 0.3, a request
// for 0.26 gives 0.3. The starting distance of 2 exceeds any gap within 0 to 1, so some row is
// found, and without rows the request is returned unchanged.
float BattlePassPopup::OnWholeRows(float normalizedPosition) const {
    float nearest = normalizedPosition, distance = 2;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const float position = GetNormalizedPosition(static_cast<int>(row));
        if (std::abs(position - normalizedPosition) < distance) {
            nearest = position;
            distance = std::abs(position - normalizedPosition);
        }
    }
    return nearest;
}

Tween BattlePassPopup::GetScrollTween(float normalizedPosition, float tweenDuration) {
    // Two scroll tweens at once would both write the position of the list.
    scrollTween.Kill();
    ScrollView& view = *scrollRect;
    scrollTween = Tween::To(
        this, [&view] { return view.NormalizedPosition(); },
        [&view](float value) { view.SetNormalizedPosition(value); }, normalizedPosition, tweenDuration);
    return scrollTween;
}

Routine BattlePassPopup::CompleteStages() {
    BattlePassManager& pass = Pass();
    bool completed = false;
    if (!isAnimating) completed = pass.CheckForStageComplete();
    // Merely scrolls when an animation is already under way, or when no stage was completed and
    // the tutorial is over. Before the tutorial has been shown the animation plays even if no
    // stage was completed just now.
    if (isAnimating || (!completed && pass.IsTutorialShown())) {
        if (pass.IsTutorialShown()) {
            co_await WaitFor::NextFrame();
            GetScrollTween(OnWholeRows(GetNormalizedPositionByStageIndex(pass.LastOpenedStageLevel())), 0.5f);
        } else {
            scrollRect->SetNormalizedPosition(1);
        }
    } else {
        StageUpRoutine = StartRoutine(PlayStageUpAnimations());
    }
    co_await CheckForRecursion();
    // Subscribed only after the animations, because `AnimateProgressBar` starts from the text that
    // is on display, and a refresh in between would overwrite it with the new count.
    BattlePassManager::OnDataChanged.Subscribe(this, [this] { Refresh(); });
}

BattlePassStage* BattlePassPopup::FirstRow() const {
    // Null for an empty list, and also when the chest is its only entry.
    return Stages.empty() ? nullptr : dynamic_cast<BattlePassStage*>(Stages.front());
}

void BattlePassPopup::Refresh() {
    SetStages();
    UITextUpdate();
}

void BattlePassPopup::JumpScrollTo(float normalizedPosition) {
    scrollTween.Kill();
    scrollRect->SetNormalizedPosition(normalizedPosition);
}

// Completes the remaining stages one after another. With 12 keys and stages of 5, `CompleteStages`
// has spent the first 5, this call spends 5 more, and the next finds 2 and stops. Until the
// tutorial has been shown it does nothing, so further stages wait.
Routine BattlePassPopup::CheckForRecursion() {
    BattlePassManager& pass = Pass();
    if (!pass.IsTutorialShown()) co_return;
    // The animation in progress reads the current level and keys, so they mustn't change until it
    // has ended.
    if (StageUpRoutine.IsRunning()) co_await StageUpRoutine;
    if (pass.CheckForStageComplete()) {
        StageUpRoutine = StartRoutine(PlayStageUpAnimations());
        co_await StageUpRoutine;
        co_await CheckForRecursion();
    }
    isAnimating = false;
}

// Expects the level to have been raised already: it shows the marker on the stage just completed,
// scrolls, counts the bar and then moves the marker on. The blocker swallows taps from the first
// step to the last.
Routine BattlePassPopup::PlayStageUpAnimations() {
    BattlePassManager& pass = Pass();
    isAnimating = true;
    raycastBlocker->SetActive(true);
    const int level = pass.LastOpenedStageLevel();
    co_await WaitFor::NextFrame();

    currentStageBackGround->SetPosition(
        Stages[static_cast<std::size_t>(std::clamp(level - 1, 0, static_cast<int>(Stages.size()) - 1))]
            ->BackgroundTarget()
            .Position());
    currentStageBackGround->SetActive(true);
    const int index = pass.IsTutorialShown() ? level : 0;
    // Before the tutorial the list starts at its far end and slides back to the first row, so the
    // player sees the whole track go by.
    if (!pass.IsTutorialShown()) scrollRect->SetNormalizedPosition(0);
    co_await GetScrollTween(OnWholeRows(GetNormalizedPositionByStageIndex(index)),
                            pass.IsTutorialShown() ? slideDuration : tutorialScreens->SlideAnimationDuration());
    co_await WaitFor::Seconds(0.5f);
    co_await AnimateProgressBar();
    co_await MarkerTween();
    raycastBlocker->SetActive(false);
}

Routine BattlePassPopup::AnimateProgressBar() {
    BattlePassManager& pass = Pass();
    if (pass.LastOpenedStageLevel() == pass.StageCount()) {
        UITextUpdate();
        co_return;
    }
    const std::string shown = keyProgressText->Text();
    // The old count is read back from the display: "3/10" gives 3. A text that doesn't start with
    // a number, such as the one for a finished track, gives 0.
    const int current = TryParse<int>(shown.substr(0, shown.find('/'))).value_or(0);
    const int target = pass.CurrentKeyAmount(), required = pass.CurrentStage().RequiredKey;
    // Nothing to count on a first visit with the keys unchanged.
    const float step =
        current == target ? 0 : progressBarAnimationDuration / static_cast<float>(std::abs(current - target));
    keyProgressBar->SetValue(0);
    AudioManager::PlaySound(MapAudioNames::BattlePass_TickSound);
    keyProgressBar->AnimateTo(GetProgressFillAmount(), progressBarAnimationDuration);
    // The level is the new count, so at level 4 the row to redraw and punch is index 3. At level 0
    // the result is -1, which the check below rejects.
    const int justCompleted = pass.LastOpenedStageLevel() - 1;
    if (justCompleted >= 0 && justCompleted < static_cast<int>(Stages.size())) {
        Stages[static_cast<std::size_t>(justCompleted)]->SetStage(justCompleted);
        Tween::PunchScale(Stages[static_cast<std::size_t>(justCompleted)]->BackgroundTarget(), Vec2(0.25f), 0.5f);
    }
    if (current != target) {
        // Counting from 3 to 7 shows 3, 4, 5 and 6 here, and the line after the loop writes the 7.
        for (int i = current; i < target; i += current < target ? 1 : -1) {
            keyProgressText->SetText(fmt::format("{0}/{1}", i, required));
            co_await WaitFor::Seconds(step);
            if (current > target) break;
        }
    }
    keyProgressText->SetText(fmt::format("{0}/{1}", target, required));
    // Waits for whatever the counting has left of the bar's duration. If there was nothing to
    // count, `step` is 0 and the full duration passes, so that the bar can finish filling.
    co_await WaitFor::Seconds(
        std::max(0.0f, progressBarAnimationDuration - step * static_cast<float>(std::abs(current - target))));
    UITextUpdate();
}

Routine BattlePassPopup::MarkerTween() {
    BattlePassManager& pass = Pass();
    const int level = pass.LastOpenedStageLevel();
    // On a track of 30 stages, levels 0 to 28 have an ordinary row to move to. From 29 on only the
    // chest is left, and the marker fades out instead.
    if (level < pass.StageCount() - 1) {
        SceneObject& target = Stages[static_cast<std::size_t>(level)]->BackgroundTarget();
        // No stage has been completed, so there is no earlier row to come from and the marker
        // fades in on the first one.
        if (level == 0) {
            currentStageBackGround->SetPosition(target.Position());
            currentStageBackGround->SetActive(true);
            co_await Tween::Fade(*currentStageBackGround, 1, 1).From(0.0f);
        } else {
            co_await Tween::Move(*currentStageBackGround, target.Position(), 1);
        }
    } else if (currentStageBackGround->IsActiveSelf() && pass.IsTutorialShown()) {
        co_await Tween::Fade(*currentStageBackGround, 0, 1);
        // The keys in hand may already complete the last stage too.
        pass.CheckForStageComplete();
    }
}

void BattlePassPopup::ShowPopover(const std::vector<GiftClass>& rewards, SceneObject& target, bool isLeft) {
    // The sequence of an earlier popover would otherwise go on to fade out and hide the new one.
    popoverSequence.Kill();
    popover->SetActive(true);
    // A single reward is already shown on its card, so the popover lists rewards only when there
    // are several, and otherwise shows a text.
    popoverRewards->SetActive(rewards.size() > 1);
    // The icons of the previous popover are removed, since the same row is filled again each time.
    for (SceneObject* child : popoverRewards->Children()) child->Destroy();
    if (rewards.size() > 1) {
        for (const GiftClass& gift : rewards) {
            Column({Icon(economy::GiftIcon(gift.giftType), 90), Text(AmountText(gift), Theme::Body).OneLine()}, 0)
                .AddTo(*popoverRewards);
        }
    }
    popoverText->Object().SetActive(rewards.size() < 2);
    // Without the pass, the paid side has to name both conditions. In the other cases only keys
    // are missing.
    popoverText->SetPhrase(isLeft || BattlePassManager::IsPaidBattlePassBought()
                               ? Phrase("Collect more keys to unlock this stage!")
                               : Phrase("Complete this stage and activate the Glimmer Pass to claim this reward!"));
    // Above the item, or flipped below it in the upper part of the screen; the tail points at the item, from the side
    // that faces it.
    const Vec2 at = target.Position();
    const bool flipped = at.y - Object().Position().y > FlipHeight;
    const Vec2 shift{isLeft ? flipPositionOffset.x : -flipPositionOffset.x,
                     flipped ? -flipPositionOffset.y : flipPositionOffset.y};
    popover->SetPosition(at + shift);
    auto& tail = RectTransform::Of(*popoverTail);
    const Vec2 edge = flipped ? Anchor::Top : Anchor::Bottom;
    tail.SetAnchors(edge, edge);
    // The bubble was moved sideways by `shift.x`, so the tail goes back by the same distance,
    // converted to canvas units, to stay in line with the item.
    tail.SetAnchoredPosition({-shift.x * CanvasUnitsPerWorldUnit, flipped ? 18.0f : -10.0f});
    popoverTail->SetLocalRotation(flipped ? 180 : 0);

    WidgetGroup& group = popover->Require<WidgetGroup>();
    group.alpha = 0;
    popoverSequence = Tween::Sequence(this)
                          .Append(Tween::Fade(group, 1, fadeInDuration))
                          .AppendInterval(idleDuration)
                          .Append(Tween::Fade(group, 0, fadeOutDuration))
                          .OnComplete([this] { popover->SetActive(false); });
}

void BattlePassPopup::FlyClaimInOuts(int stageID, bool isFree) {
    // The rewards have been credited by the time this runs, so leaving early costs the player
    // nothing but the animation.
    if (stageID < 0 || stageID >= static_cast<int>(Stages.size()) || !claim::ClaimManager::Instance) return;
    auto* row = dynamic_cast<BattlePassStage*>(Stages[static_cast<std::size_t>(stageID)]);
    if (!row) return;
    const Vec2 from = (isFree ? row->freeStage->rewardImage : row->paidStage->rewardImage)->Object().Position();
    std::vector<claim::InOutStruct> flights;
    int k = 0;
    const std::vector<GiftClass>& rewards = RewardsOf(stageID, isFree);
    for (const GiftClass& gift : rewards) {
        if (!claim::ClaimManager::HasFlight(gift.giftType)) continue;
        // A lone reward flies from the middle. Several alternate between the two sides: three go
        // left, right, left. A gift without a flight is skipped above and takes no turn.
        const float side = rewards.size() == 1 ? 0 : (k++ % 2 == 0 ? -floatSpreadDistance : floatSpreadDistance);
        flights.push_back(
            {claim::ClaimManager::GetFloatInOutByGiftType(gift.giftType), from + Vec2(side / 100, 0), gift.amount});
    }
    AudioManager::PlaySound(MapAudioNames::BattlePass_Claim);
    if (!flights.empty()) claim::ClaimManager::Instance->PlayAnimation(std::move(flights), delayBetweenInOuts);
}

void BattlePassPopup::OpenBattlePassPurchasePopup() {
    Pass().OpenBattlePassPurchasePopup();
}

void BattlePassPopup::OpenInfoPopup() {
    // The popup is opened only if the holder returns one.
    if (const Popup* info = PopupReferenceHolderMap::BattlePassInfo()) PopupManager::Instance->OpenPopup(info);
}

}  // namespace glimmer::features
