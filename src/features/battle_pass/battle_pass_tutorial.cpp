/*
 * Walks a new player through the pass in three steps laid over `BattlePassPopup`: the first free
 * reward, the key bar, the paid reward. The overlay starts `TutorialControls` when enabled, which
 * picks up at the manager's `tutorialIndex`. Activating a step's object runs its `OnEnable`, which
 * points the step at the popup and listens to its buttons; a click goes through `OnStageCompleted`
 * to `IncreaseTutorialStep`, which raises the index and shows what follows. Index -1 scrolls
 * through the track first, 0 to 2 are the steps, and 3 marks the tutorial as shown.
 */
#include "features/battle_pass/battle_pass_tutorial.h"

#include <algorithm>

#include "features/battle_pass/battle_pass_manager.h"
#include "features/battle_pass/battle_pass_popup.h"
#include "platform/text/localization.h"
#include "platform/widgets/rect_transform.h"
#include "ui/kit/kit.h"
#include "ui/kit/tutorial.h"

namespace glimmer::features {
namespace {

using namespace ui;

BattlePassManager& Pass() {
    return *BattlePassManager::Instance;
}

// Between the first row and the words, in the row's heights; under the key bar, in canvas units.
constexpr float WordsGap = 0.1f, BarGap = 20;

const std::vector<economy::GiftClass>& FirstStageRewards(bool isFree) {
    const economy::BattlePassData& first = Pass().battlePassData.at(0);
    return isFree ? first.freeBattlePass : first.paidBattlePass;
}

// Builds a step hidden, since activating its object is what runs `OnEnable` and so sets it up. The
// component is added first because its own `Layout` binds the widgets to its fields.
template <typename Step>
Widget StepObject() {
    return Stack({}).Stretch().Hidden().Prepare([](SceneObject& object) {
        auto& step = object.Add<Step>();
        step.Layout().AddTo(object);
    });
}

}  // namespace

// The steps.

Widget BattlePassTutorialStep::Face(Phrase text, bool hasButton, float tailX) {
    // Read from the right, the rows and the bar are mirrored, and so is the tail that points at them.
    if (Localization::IsRightToLeft()) tailX = 1 - tailX;
    Widgets bubble{SpeechBubble(std::move(text), {tailX, 1}).Width(820)};
    // A step without this button has to fill `skipStepButtons` itself in `Show`, as the claim step
    // does.
    if (hasButton) bubble.push_back(MainButton(Phrase("NEXT")).Named("Next").Bind(&skipStepButtons));
    // Under the first row, which every step points at, and clear of the pass's own button below.
    return Stack({TutorialMask().Bind(&spotlight),
                  Column(std::move(bubble), 16).At(Anchor::Center, {0, 100}).Pivot(Anchor::Top).Bind(&words)})
        .Stretch();
}

void BattlePassTutorialStep::PlaceWordsUnder(const BattlePassStage& row) {
    const auto* rowRect = row.Object().Get<RectTransform>();
    if (!rowRect) return;
    float bottom = rowRect->WorldRect().min.y;
    // The row's claim button hangs below its cells.
    if (const SceneObject* claim = row.freeStage->claimButtonGreen.Get()) {
        if (const auto* rect = claim->Get<RectTransform>()) bottom = std::min(bottom, rect->WorldRect().min.y);
    }
    // World y grows upward, so the lower edge is the smaller one. With a row 200 high, its bottom
    // at 500 and the claim button's at 480, the words start at 480 - 20 = 460.
    PlaceWordsAt(bottom - rowRect->WorldRect().Size().y * WordsGap);
}

void BattlePassTutorialStep::PlaceWordsUnder(const SceneObject& part, float gap) {
    const auto* rect = part.Get<RectTransform>();
    if (!rect) return;
    // The gap is in canvas units, the places are in the world's.
    const RectTransform& own = RectTransform::Of(*words);
    // World units per canvas unit, measured on the words' own rect: 300 units shown 150 high give
    // 0.5, so a gap of 20 becomes 10. The floor of 1 keeps a rect without height from dividing by
    // zero.
    const float scale = own.WorldRect().Size().y / std::max(own.Size().y, 1.0f);
    PlaceWordsAt(rect->WorldRect().min.y - gap * scale);
}

void BattlePassTutorialStep::PlaceWordsAt(float top) {
    words->SetPosition({words->Position().x, top});
}

void BattlePassTutorialStep::SkipButtonsOnClick() {
    for (const Ref<Button>& button : skipStepButtons) {
        button->Clicked.Subscribe(this, [this] {
            // The next step appears a frame later at the earliest, as `ShowTutorialStep` waits
            // first, so this one is hidden by then.
            BattleBattlePassTutorialScreens::OnStageCompleted();
            Object().SetActive(false);
        });
    }
}

void BattlePassTutorialStep::Show(BattlePassPopup& /*popup*/) {}

void BattlePassTutorialStep::OnEnable() {
    // `Show` comes first because the claim step fills `skipStepButtons` there, and
    // `SkipButtonsOnClick` subscribes to just what the list holds.
    if (BattlePassPopup::Instance) Show(*BattlePassPopup::Instance);
    SkipButtonsOnClick();
}

void BattlePassTutorialStep::OnDisable() {
    // The claim step's buttons are the popup's own, which stay.
    for (const Ref<Button>& button : skipStepButtons) {
        if (button) button->Clicked.Unsubscribe(this);
    }
}

Widget BattlePassClaimTutorialStep::Make() {
    return StepObject<BattlePassClaimTutorialStep>().Named("ClaimStep");
}

Widget BattlePassClaimTutorialStep::Layout() {
    return Face(Phrase("Your first stage is open. Claim its free reward!"), false, 0.25f);
}

void BattlePassClaimTutorialStep::Show(BattlePassPopup& popup) {
    BattlePassStage* first = popup.FirstRow();
    if (!first) return;
    stageItem = first->freeStage;
    stageItem->SetStageItem(FirstStageRewards(true), first);
    PlaceWordsUnder(*first);
    // The item claims first, as its own tap was bound before.
    skipStepButtons = {stageItem->claimButtonSelf->Get<Button>(), stageItem->claimButtonGreen->Get<Button>()};
    spotlight->Reveal(stageItem->Object());
}

Widget BattlePassProgressBarTutorialStep::Make() {
    return StepObject<BattlePassProgressBarTutorialStep>().Named("KeysStep");
}

Widget BattlePassProgressBarTutorialStep::Layout() {
    // The tail under the bar, which lies right of the middle.
    return Face(Phrase("Win levels to earn keys. Keys open the stages one after another."), true, 0.6f);
}

void BattlePassProgressBarTutorialStep::Show(BattlePassPopup& popup) {
    fillBar = popup.KeyProgressBar();
    barText = popup.KeyProgressText();
    fillBar->SetValue(BattlePassPopup::GetProgressFillAmount());
    barText->SetText(BattlePassPopup::GetProgressBarText());
    spotlight->Reveal(fillBar->Object());
    PlaceWordsUnder(fillBar->Object(), BarGap);
}

void BattlePassProgressBarTutorialStep::SkipButtonsOnClick() {
    BattlePassTutorialStep::SkipButtonsOnClick();
    for (const Ref<Button>& button : skipStepButtons) {
        button->Clicked.Subscribe(this, [] { BattlePassPopup::OpenInfoPopup(); });
    }
}

Widget BattlePassVipRewardTutorialStep::Make() {
    return StepObject<BattlePassVipRewardTutorialStep>().Named("VipStep");
}

Widget BattlePassVipRewardTutorialStep::Layout() {
    return Face(Phrase("Activate the Glimmer Pass for every reward on the right, and hold up to 8 lives!"), true,
                0.75f);
}

// Unlike the claim step, this leaves `skipStepButtons` alone: the Next button moves on, and the
// paid item is there to be looked at.
void BattlePassVipRewardTutorialStep::Show(BattlePassPopup& popup) {
    BattlePassStage* first = popup.FirstRow();
    if (!first) return;
    stageItem = first->paidStage;
    stageItem->SetStageItem(FirstStageRewards(false), first);
    PlaceWordsUnder(*first);
    spotlight->Reveal(stageItem->Object());
}

// The overlay.

Widget BattleBattlePassTutorialScreens::Make() {
    return Stack({
                     BattlePassClaimTutorialStep::Make(),
                     BattlePassProgressBarTutorialStep::Make(),
                     BattlePassVipRewardTutorialStep::Make(),
                     Box().Stretch().BlocksPointer().Hidden().Named("SlideBlocker"),
                 })
        .Named("Tutorial")
        .Stretch()
        .Add<BattleBattlePassTutorialScreens>();
}

// `tutorialIndex` counts into this list, so the order of the steps in `Make` is the order they are
// shown in. The blocker carries no step and is passed over.
void BattleBattlePassTutorialScreens::OnCreate() {
    for (SceneObject* child : Object().Children()) {
        if (auto* step = child->Get<BattlePassTutorialStep>()) tutorialStages.emplace_back(*step);
    }
    invisibleRayCastTarget = Object().Find("SlideBlocker");
}

void BattleBattlePassTutorialScreens::OnEnable() {
    HideSteps();
    StartRoutine(TutorialControls());
    StageCompleted.Subscribe(this, [this] { IncreaseTutorialStep(); });
}

void BattleBattlePassTutorialScreens::OnDisable() {
    sequence.Kill();
    StageCompleted.Unsubscribe(this);
}

void BattleBattlePassTutorialScreens::HideSteps() {
    for (const Ref<BattlePassTutorialStep>& step : tutorialStages) step->Object().SetActive(false);
}

Routine BattleBattlePassTutorialScreens::TutorialControls() {
    BattlePassManager& pass = Pass();
    if (pass.IsTutorialShown()) co_return;
    co_await WaitFor::NextFrame();
    BattlePassPopup* popup = BattlePassPopup::Instance.Get();
    if (popup && popup->StageUpRoutine.IsRunning()) co_await popup->StageUpRoutine;
    // Runs when neither reward of stage 0 is claimed, or when an earlier run was left midway. A
    // player who claimed the free reward and closed the pass at index 1 resumes there; one with a
    // claim and index -1 gets the tutorial marked as shown instead.
    const bool fresh = (!pass.IsStageClaimed(0, true) && !pass.IsStageClaimed(0, false)) || pass.tutorialIndex != -1;
    if (!fresh) {
        pass.SetIsTutorialShown(true);
        HideSteps();
        co_return;
    }
    pass.SetBattlePassDataForTutorial();
    // Opens on the claim step if the flag is still unset; if it is set, -1 stays and
    // `ShowTutorialStep` plays the slide first.
    if (!pass.BattlePassDataChangedForTutorial && pass.tutorialIndex == -1) pass.tutorialIndex = 0;
    if (popup) popup->Refresh();
    co_await ShowTutorialStep(pass.tutorialIndex);
}

Routine BattleBattlePassTutorialScreens::ShowTutorialStep(int index) {
    co_await WaitFor::NextFrame();
    if (index == -1) co_return co_await PlaySlideAnimation();
    if (index >= 0 && index < static_cast<int>(tutorialStages.size())) {
        // Stage 1 is at the top.
        if (BattlePassPopup::Instance) BattlePassPopup::Instance->JumpScrollTo(1);
        tutorialStages[static_cast<std::size_t>(index)]->Object().SetActive(true);
        co_return;
    }
    // Past the last step, so index 3 with three steps. Once this is marked, `TutorialControls`
    // returns at its first check.
    HideSteps();
    Pass().SetIsTutorialShown(true);
}

Routine BattleBattlePassTutorialScreens::PlaySlideAnimation() {
    co_await WaitFor::EndOfFrame();
    BattlePassPopup* popup = BattlePassPopup::Instance.Get();
    if (!popup) co_return;
    // Taps are blocked for the length of the slide; both the blocker's removal and the move from
    // -1 to 0 wait for the tween to complete.
    invisibleRayCastTarget->SetActive(true);
    popup->JumpScrollTo(0);
    sequence = popup->GetScrollTween(1, slideAnimationDuration).OnComplete([this] {
        invisibleRayCastTarget->SetActive(false);
        OnStageCompleted();
    });
}

void BattleBattlePassTutorialScreens::IncreaseTutorialStep() {
    BattlePassManager& pass = Pass();
    ++pass.tutorialIndex;
    StartRoutine(ShowTutorialStep(pass.tutorialIndex));
}

}  // namespace glimmer::features
