/*
 * Builds and fills the daily event's popups: the goal with its big prize, the list of steps under
 * a progress bar, the bubble for steps that are still locked, and the closing congratulation.
 * Layout and Make create the widgets and bind them to fields, which the OnEnable methods then fill
 * from the event reached through Model(). The bar draws from TempLocalData, while the rows compare
 * their own step with PlayerData.currentStep. A tap on a row goes up to NewDailyEventPopup, which
 * moves the scene's one chest popover under itself or opens the lock popover. Whoever borrows the
 * chest popover gives it back in OnDisable.
 */
#include "features/daily_event/daily_event_popups.h"

#include <algorithm>

#include "features/daily_event/daily_event_looks.h"
#include "features/daily_event/daily_event_on_map.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "platform/input/input.h"
#include "ui/popup_stack/popups.h"
#include "ui/sequences/sequence_manager_base.h"

namespace glimmer::features {
namespace {

using namespace ui;
using Goals = NewDailyEventTypesPlaceHolder;

// Make gives each row's card this height too, so the list height below follows it: 5 * 130 + 4 *
// 16 + 2 * 8 = 730.
constexpr float StepRowHeight = 130;
/// The list shows five whole steps, with the kit list's gaps and edges, so that none opens cut at its foot.
constexpr float StepListHeight = 5 * StepRowHeight + 4 * 16 + 2 * 8;

// Neither pointer is tested, so the manager and its controller must exist before a popup that
// reads the event is laid out or enabled.
NewDailyEventController& Model() {
    return *NewDailyEventManager::Instance->DailyEventController;
}

NewEventType CurrentGoal() {
    return Model().CurrentEvent().EventType();
}

// Null for an index outside the event. That includes a current step equal to StepCount, as when
// every step is done, so callers test the result. The pointer leads into the event's own steps and
// is not meant to be kept.
const NewEventStep* StepOf(int index) {
    const NewEvent& event = Model().CurrentEvent();
    return index >= 0 && index < event.StepCount() ? &event.eventSteps[static_cast<std::size_t>(index)] : nullptr;
}

/// The chest popover, moved under `parent`.
NewDailyEventChestPopover* ChestUnder(SceneObject& parent, bool shown) {
    // With `shown` false the popover is switched off but still moved, and still returned, so
    // callers check their own flag before they show gifts. Null means only that the scene has no
    // popover.
    const Ref<NewDailyEventChestPopover> popover = NewDailyEventChestPopover::Instance;
    if (!popover) return nullptr;
    popover->Object().SetActive(shown);
    popover->SetParent(parent);
    return popover.Get();
}

}  // namespace

// The target popup.

Widget NewDailyEventTargetPopup::Layout() {
    const NewEventType goal = CurrentGoal();
    // clang-format off
    return Dialog({&headerText, DailyEventLooks::Header(goal)}, {
        Shining(GoalPictures(_targetDict, 240).Add<Bob>(), 480),
        Paragraph({&descriptionText, DailyEventLooks::Description(goal)}),
        Well({
            Text(Phrase("BIG PRIZE"), Theme::Heading).OneLine(),
            Icon({}, 120).Bind(&texReward),
            Text(&count, Theme::Number).FontSize(56).OneLine(),
        }),
        MainButton(Phrase("CONTINUE")).Named("Continue").Bind(&continueButton),
    });
    // clang-format on
}

// The header and description were already given in Layout, but are set again here so that each
// opening follows the event that is current now.
void NewDailyEventTargetPopup::OnEnable() {
    PopupEnums::OnEnable();
    ContinueButtonAddListener();
    const NewEventType goal = CurrentGoal();
    ShowOnly(_targetDict, goal);
    const NewEvent& event = Model().CurrentEvent();
    // The big prize is the first gift of the last step. If the event has no steps, or the last one
    // has no gifts, the picture and number stay as they were.
    if (!event.eventSteps.empty() && !event.eventSteps.back().gift.giftClasses.empty()) {
        const economy::GiftClass& prize = event.eventSteps.back().gift.giftClasses.front();
        texReward->SetSprite(DailyEventLooks::Sprites(prize.giftType));
        count->SetNumber(prize.amount);
    }
    headerText->SetPhrase(DailyEventLooks::Header(goal));
    descriptionText->SetPhrase(DailyEventLooks::Description(goal));
    SetPlayerViewed();
}

// Merely opening the popup counts as having seen it; the player need not press Continue.
void NewDailyEventTargetPopup::SetPlayerViewed() {
    Model().PlayerData.hasPopupViewed = 1;
}

// Unsubscribing first keeps one listener however often the popup is enabled. Otherwise a single
// press after a second opening would run Continue twice.
void NewDailyEventTargetPopup::ContinueButtonAddListener() {
    continueButton->Clicked.Unsubscribe(this);
    continueButton->Clicked.Subscribe(this, &NewDailyEventTargetPopup::Continue);
}

// During a sequence the popup only closes, so that the play menu does not open in the middle of
// it. At other times the play menu takes this popup's place.
void NewDailyEventTargetPopup::Continue() {
    if (SequenceManagerBase::isSequencePlaying) {
        Close();
        return;
    }
    PopupManager::Instance->CloseThenOpenPopup(OwnPopup(), PopupReferenceHolderMap::MenuPlay());
}

// The rewards popup's bar.

Widget NewDailyEventPopupBar::Make() {
    // `chest` and `popoverButton` are bound to the same object, so when Draw hides the chest its
    // button goes with it. `rewardPopoverSpawn` is an empty box that only marks where the popover
    // appears.
    return Stack({}).Named("DailyEventPopupBar").Prepare([](SceneObject& object) {
        auto& bar = object.Add<NewDailyEventPopupBar>();
        // clang-format off
        Row({
            GoalPictures(bar._targets, 110),
            Column({
                Stack({ProgressBar({}, BarColor::Pink).Width(330).Bind(&bar.progressBar),
                       Text(&bar.progressText, Theme::Number).FontSize(34).OneLine()}),
                Row({Icon("icons/clock", 40), Text(&bar.remainingTimeText, Theme::Note).FontSize(32).OneLine()}, 6),
            }, 4),
            Stack({
                Icon({}, 96).Bind(&bar.rewardImage).Bind(&bar.rewardImageObject),
                Tappable(Icon("rewards/chest_gold", 110)).Named("BarChest").Hidden().Bind(&bar.chest)
                    .Bind(&bar.popoverButton),
                Text(&bar.rewardAmount, Theme::Number).FontSize(36).OneLine().At(Anchor::Bottom, {0, 4}),
                Box().At(Anchor::Bottom, {-120, -110}).Bind(&bar.rewardPopoverSpawn),
            }).Size(120, 120),
        }, 12).AddTo(object);
        // clang-format on
    });
}

void NewDailyEventPopupBar::OnEnable() {
    StartRoutine(CountDown());
    Draw();
}

// One gift shows as a picture with its amount, two or more as a chest that opens the popover, and
// none as neither. Past the last step there is nothing to draw, so only the goal's picture is
// updated.
void NewDailyEventPopupBar::Draw() {
    const DailyEventLocalData& shown = Model().TempLocalData;
    const NewEventStep* step = StepOf(shown.currentStep);
    ShowOnly(_targets, CurrentGoal());
    // Done before the early return, so that a listener from an earlier drawing does not outlive
    // the step it was made for.
    popoverButton->Clicked.Unsubscribe(this);
    if (!step) return;
    const auto& gifts = step->gift.giftClasses;
    chest->SetActive(gifts.size() >= 2);
    rewardImageObject->SetActive(gifts.size() == 1);
    if (gifts.size() == 1) {
        rewardImage->SetSprite(DailyEventLooks::Sprites(gifts.front().giftType));
        rewardAmount->SetText(DailyEventLooks::AmountText(gifts.front(), true));
    } else {
        rewardAmount->SetText("");
        popoverButton->Clicked.Subscribe(this, [this] { ToggleChest(true); });
    }
    // At least 1, because the fill below divides by it. Progress is then capped at the target: 3
    // of 12 fills 0.25, while 14 of 12 reads "12/12" and fills 1.
    _capacity = std::max(step->targetAmount, 1);
    const int held = std::min(shown.currentProgress, _capacity);
    progressBar->SetValue(static_cast<float>(held) / static_cast<float>(_capacity));
    progressText->SetText(fmt::format("{}/{}", held, _capacity));
}

// The popover is shared by the scene, so it must not stay under a bar that is being switched off.
void NewDailyEventPopupBar::OnDisable() {
    if (NewDailyEventChestPopover::Instance) NewDailyEventChestPopover::Instance->ResetParent();
}

// Writes the text before its first wait, so the time is there at once and then refreshes each
// second. The loop has no exit of its own, not even when the time runs out.
Routine NewDailyEventPopupBar::CountDown() {
    while (true) {
        remainingTimeText->SetText(DailyEventLooks::RemainingTimeText(Model().RemainingTime()));
        co_await WaitFor::Seconds(1);
    }
}

void NewDailyEventPopupBar::ToggleChest(bool toggle) {
    NewDailyEventChestPopover* popover = ChestUnder(Object(), toggle);
    const NewEventStep* step = StepOf(Model().PlayerData.currentStep);
    if (popover && toggle && step) popover->ShowPopover(step->gift, rewardPopoverSpawn->Position());
}

// A step's row.

Widget NewDailyEventStageView::Make(int index) {
    // The whole card is the button, and the chest and lock on it have no listeners of their own.
    // `index` is the place in the list, not the step's number; ScrollCellIndex turns one into the
    // other and chooses which of the hidden parts to show.
    return Stack({}).Named(fmt::format("StepRow{}", index)).Prepare([index](SceneObject& object) {
        auto& view = object.Add<NewDailyEventStageView>();
        view.index = index;
        // clang-format off
        Tappable(Stack({
            Box().Background("kit/card_gold").Stretch().Hidden().Bind(&view.claimedBackground),
            Row({
                Stack({Icon("kit/round_violet", 96), Text(&view.step, Theme::Number).FontSize(44).OneLine()}),
                Spacer(),
                Row({Icon({}, 90).Bind(&view.rewardSprite),
                     Text(&view.rewardAmount, Theme::Heading).OneLine()}, 8)
                    .Bind(&view.rewardParents),
                Icon("rewards/chest_gold", 100).Hidden().Bind(&view.chest),
                Spacer(),
                Stack({
                    Icon("icons/lock", 80).Bind(&view.texLock),
                    Icon("icons/tick", 86).Hidden().Bind(&view.texTick),
                    Icon("icons/star", 86).Hidden().Bind(&view.nextStep),
                }).Size(96, 96),
            }, 10).Padding({24, 8}).FillWidth(),
            Text(Phrase("DONE"), Theme::Heading).OneLine().At(Anchor::Center, {60, 0}).Hidden()
                .Bind(&view.completedStep),
            Box().At(Anchor::Center, {0, 130}).Bind(&view.rewardPopoverSpawn),
            Box().At(Anchor::Right, {-60, 110}).Bind(&view.lockPopoverSpawn),
        }).Background("kit/card").Size(700, StepRowHeight)).Named(fmt::format("Step{}", index)).Bind(&view.row).AddTo(object);
        // clang-format on
    });
}

void NewDailyEventStageView::OnEnable() {
    newDailyEventPopup = Object().GetInParents<NewDailyEventPopup>();
    stepCount = Model().CurrentEvent().StepCount();
}

// Leaves `chest` and `nextStep` alone. ScrollCellIndex sets those afterwards, and for an open step
// with several gifts it also hides `rewardParents` again.
void NewDailyEventStageView::ToggleCompletedStep(bool completed) {
    completedStep->SetActive(completed);
    claimedBackground->SetActive(completed);
    texTick->SetActive(completed);
    rewardParents->SetActive(!completed);
    texLock->SetActive(!completed);
}

// Replaces the row's listener, so a later call overrides an earlier one. ScrollCellIndex relies on
// this when it first treats a row as locked and then as current.
void NewDailyEventStageView::SetRowListeners(bool chestPopover, bool lockPopover) {
    row->Clicked.Unsubscribe(this);
    row->Clicked.Subscribe(this, [this, chestPopover, lockPopover] {
        PlayLockAnimation();
        if (chestPopover) OpenPopover();
        if (lockPopover) OpenLockPopover();
    });
}

// Can be called again at any time to refresh the row. It looks up the popup and step count itself,
// so it does not depend on the row's OnEnable having run. An index outside the event leaves the
// row untouched.
void NewDailyEventStageView::ScrollCellIndex(int cellIndex) {
    index = cellIndex;
    if (!newDailyEventPopup) newDailyEventPopup = Object().GetInParents<NewDailyEventPopup>();
    stepCount = Model().CurrentEvent().StepCount();
    if (index < 0 || index >= stepCount) return;
    // The list runs from the last step to the first. With five steps, index 0 is step 4 and shows
    // the number 5, and index 4 is step 0 and shows 1.
    const int s = stepCount - 1 - index;
    const int current = Model().PlayerData.currentStep;
    const NewEventStep& stepData = Model().CurrentEvent().eventSteps[static_cast<std::size_t>(s)];
    const bool many = stepData.gift.giftClasses.size() > 1;

    // The star's spin loops without end, so it has to be stopped here. Otherwise each refresh
    // would add another spin to the same star, and a finished step's star would go on turning.
    spin.Kill();
    if (s < current) {
        ToggleCompletedStep(true);
        if (many) chest->SetActive(false);
    } else {
        nextStep->SetActive(false);
        ToggleCompletedStep(false);
        rewardParents->SetActive(!many);
        chest->SetActive(many);
        // A locked step with several gifts shows them when tapped; one with a single gift, already
        // visible on the row, explains the lock instead.
        SetRowListeners(many, !many);
    }
    if (s == current) {
        nextStep->SetActive(true);
        nextStep->SetLocalRotation(0);
        spin = Tween::LocalRotate(*nextStep, -360, 3, RotateMode::Full)
                   .SetRelative()
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Incremental);
        // Must follow ToggleCompletedStep(false), which has just switched the lock on.
        texLock->SetActive(false);
        // Only the chest's popover is left for the step being worked on.
        SetRowListeners(many, false);
    }
    if (!stepData.gift.giftClasses.empty()) {
        const economy::GiftClass& first = stepData.gift.giftClasses.front();
        rewardSprite->SetSprite(DailyEventLooks::Sprites(first.giftType));
        rewardAmount->SetText(DailyEventLooks::AmountText(first));
    }
    // Must come before ControlProgress, which reads the number back from this label.
    step->SetNumber(stepCount - index);
    ControlProgress();
}

std::string NewDailyEventStageView::StepText() const {
    return std::string(step->Text());
}

// The label is one above the step's index, so this is the same test as `s < current`. With
// currentStep 2, the rows numbered 1 and 2 are done and row 3 is the current one. Done rows lose
// the star, the chest and any listener left from when they were still open.
void NewDailyEventStageView::ControlProgress() {
    // Text that is not a number gives 0, which would make the row count as done, so the label has
    // to be filled first.
    const int number = std::atoi(std::string(step->Text()).c_str());
    if (Model().PlayerData.currentStep >= number) {
        nextStep->SetActive(false);
        chest->SetActive(false);
        row->Clicked.Unsubscribe(this);
    }
}

// The step and the spawn point are looked up at the tap, so the popover opens where the row stands
// after any scrolling.
void NewDailyEventStageView::OpenPopover() {
    if (!newDailyEventPopup) return;
    const int s = stepCount - 1 - index;
    if (const NewEventStep* data = StepOf(s)) {
        newDailyEventPopup->ToggleChestWithGivenGifts(true, data->gift, rewardPopoverSpawn->Position());
    }
}

void NewDailyEventStageView::OpenLockPopover() {
    if (newDailyEventPopup) newDailyEventPopup->OpenLockPopover(lockPopoverSpawn->Position());
}

void NewDailyEventStageView::PlayLockAnimation() {
    // Finishes a punch that is still running, so that quick taps do not start the next one from a
    // half-moved lock.
    Tween::CompleteAll(*texLock);
    Tween::PunchScale(*texLock, {0.3f, 0.3f}, 0.4f);
    Tween::PunchPosition(*texLock, {6, 0}, 0.4f);
}

// The rewards popup.

Widget NewDailyEventPopup::Layout() {
    // One row is made for each step the event has at this moment. `rows` gathers them so that
    // OnEnable can refill them all without building the list again.
    Widgets list;
    const int steps = Model().CurrentEvent().StepCount();
    for (int index = 0; index < steps; ++index) list.push_back(NewDailyEventStageView::Make(index).Bind(&rows));
    // clang-format off
    return Dialog({&headerText, DailyEventLooks::Header(CurrentGoal())}, {
        NewDailyEventPopupBar::Make(),
        List(list, StepListHeight),
        Row({
            Tappable(Icon("rewards/chest_royal", 150).Add<Bob>()).Named("BigPrize").Bind(&bigPrizePopoverButton)
                .With({Box().At(Anchor::Top, {0, 120}).Bind(&bigPrizePopoverSpawn)}),
            Text(Phrase("BIG PRIZE"), Theme::Heading).OneLine(),
        }, 20),
    }).With({
        IconButton("icons/info", Hue::Blue, 110).Named("Info").Bind(&infoButton).At(Anchor::TopLeft, {60, -170}),
    });
    // clang-format on
}

void NewDailyEventPopup::OnEnable() {
    // This popup has always skipped the base's opening: the back key is not its way out, and nothing is paused.
    headerText->SetPhrase(DailyEventLooks::Header(CurrentGoal()));
    bigPrizePopoverButton->Clicked.Unsubscribe(this);
    bigPrizePopoverButton->Clicked.Subscribe(this, &NewDailyEventPopup::OpenBigPopover);
    const NewEvent& event = Model().CurrentEvent();
    // Taken anew at each opening, and empty when the event has no steps. OpenBigPopover passes it
    // on as it is.
    bigPrizeGift = event.eventSteps.empty() ? economy::GiftClassList{} : event.eventSteps.back().gift;
    infoButton->Clicked.Unsubscribe(this);
    infoButton->Clicked.Subscribe(this, &NewDailyEventPopup::InfoButton);
    // The rows' own OnEnable only finds the popup and the count, so their contents are filled from
    // here.
    for (const Ref<NewDailyEventStageView>& row : rows) row->ScrollCellIndex(row->index);
}

void NewDailyEventPopup::OnDisable() {
    PopupEnums::OnDisable();
    if (NewDailyEventChestPopover::Instance) NewDailyEventChestPopover::Instance->ResetParent();
}

void NewDailyEventPopup::OpenBigPopover() {
    ToggleChestWithGivenGifts(true, bigPrizeGift, bigPrizePopoverSpawn->Position());
}

// The popover is switched on and moved under this popup before it receives the gifts and position.
// With `toggle` false it is only hidden, and both are ignored.
void NewDailyEventPopup::ToggleChestWithGivenGifts(bool toggle, const economy::GiftClassList& gifts, Vec2 position) {
    NewDailyEventChestPopover* popover = ChestUnder(Object(), toggle);
    if (popover && toggle) popover->ShowPopover(gifts, position);
}

void NewDailyEventPopup::OpenLockPopover(Vec2 position) {
    if (NewDailyEventLockPopover::Instance) NewDailyEventLockPopover::Instance->ShowPopover(position);
}

// Leads back to the goal. From there, Continue goes on to the play menu rather than returning to
// this list.
void NewDailyEventPopup::InfoButton() {
    PopupManager::Instance->CloseThenOpenPopup(OwnPopup(), PopupReferenceHolderMap::DailyEventTarget());
}

// The lock popover.

Widget NewDailyEventLockPopover::Make() {
    // Only the bubble and its text start hidden. The component's own object is left on, so Update
    // can run and ShowPopover has just those two to switch.
    return Stack({}).Named("DailyEventLockPopover").Prepare([](SceneObject& object) {
        auto& popover = object.Add<NewDailyEventLockPopover>();
        // clang-format off
        Stack({
            Box().Background("kit/bubble").Size(440, 170).Opacity(1).Hidden().Bind(&popover.background),
            Text(Phrase("Complete the steps before it to open this one!"), Theme::Note).Width(380).Opacity(1).Hidden()
                .Bind(&popover.description),
        }).SortAt(SortingLayer::Popup, 30).AddTo(object);
        // clang-format on
    });
}

// The background's own switch is the only record of whether the bubble is open. The null test
// covers the time between adding the component and binding the background in Make.
bool NewDailyEventLockPopover::IsShowing() const {
    return background && background->IsActiveSelf();
}

// Ignored while the bubble is open, so a second call neither moves it nor restarts its time. The
// zero-length fades make both parts transparent first; they then fade in, stay for one second and
// fade out together.
void NewDailyEventLockPopover::ShowPopover(Vec2 position) {
    if (IsShowing()) return;
    Object().SetPosition(position);
    background->SetActive(true);
    description->SetActive(true);
    sequence.Kill();
    sequence = Tween::Sequence(this)
                   .Append(Tween::Fade(*background, 0, 0))
                   .Join(Tween::Fade(*description, 0, 0))
                   .Append(Tween::Fade(*background, 1, fadeInDuration))
                   .Join(Tween::Fade(*description, 1, fadeInDuration))
                   .AppendInterval(1)
                   .Append(Tween::Fade(*background, 0, fadeOutDuration))
                   .Join(Tween::Fade(*description, 0, fadeOutDuration))
                   .OnComplete([this] { HidePopover(); });
}

// Fading out alone would leave the background active, so IsShowing would stay true and ShowPopover
// would refuse every later call.
void NewDailyEventLockPopover::HidePopover() {
    background->SetActive(false);
    description->SetActive(false);
}

// Any press or Escape closes the bubble early. The sequence is stopped before its end, so its
// closing step is done here by hand.
void NewDailyEventLockPopover::Update() {
    if (IsShowing() && (Input::PointerDown() || Input::KeyDown("Escape"))) {
        sequence.Kill();
        HidePopover();
    }
}

// The finished popup.

Widget NewDailyEventCompletedPopup::Layout() {
    // clang-format off
    return Dialog({&headerText, DailyEventLooks::Header(CurrentGoal())}, {
        Shining(Icon("icons/trophy", 260).Add<Bob>(), 520),
        Paragraph(Phrase("You have completed every step of the event. Well done!")),
        MainButton(Phrase("CONTINUE")).Named("Continue").Add<ButtonListeners>(Buttons::Button_Close),
    });
    // clang-format on
}

// The map's bar goes away however this popup is closed, since the hiding hangs on the popup being
// disabled and not on the Continue button.
void NewDailyEventCompletedPopup::OnDisable() {
    PopupEnums::OnDisable();
    if (NewDailyEventProgressBarController::Instance)
        NewDailyEventProgressBarController::Instance->ToggleProgressBar(false);
}

}  // namespace glimmer::features
