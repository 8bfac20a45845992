#pragma once

#include <vector>

#include "platform/animation/tween.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "platform/widgets/widget.h"

namespace glimmer::ui {
class ProgressView;
class Spotlight;
}  // namespace glimmer::ui

namespace glimmer::features {

class BattlePassPopup;
class BattlePassFreeStageItem;
class BattlePassPaidStageItem;
class BattlePassStage;

/// One explanation of the pass's first visit. Any of its buttons ends it.
class BattlePassTutorialStep : public Component {
public:
    std::vector<Ref<Button>> skipStepButtons;

    /// Each button tells the tutorial that the step is done, and hides the step.
    virtual void SkipButtonsOnClick();
    /// Points the step at its part of the popup.
    virtual void Show(BattlePassPopup& popup);

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The dimmed screen with a hole around what the step is about, its words and, unless a tap in the hole moves it
    /// on, its button.
    Widget Face(Phrase text, bool hasButton, float tailX);
    /// The words go just under the track's first row, whatever the screen's shape.
    void PlaceWordsUnder(const BattlePassStage& row);
    /// Or just under another part of the popup, `gap` canvas units below it.
    void PlaceWordsUnder(const SceneObject& part, float gap);
    void PlaceWordsAt(float top);

    Ref<ui::Spotlight> spotlight;
    Ref<SceneObject> words;
};

/// Stage 1's free reward, claimed in the hole: the claim is what moves the tutorial on.
class BattlePassClaimTutorialStep final : public BattlePassTutorialStep {
public:
    Ref<BattlePassFreeStageItem> stageItem;

    static Widget Make();
    Widget Layout();
    void Show(BattlePassPopup& popup) override;
};

/// The key bar. Its button also opens the pass's explanation.
class BattlePassProgressBarTutorialStep final : public BattlePassTutorialStep {
public:
    Ref<ui::ProgressView> fillBar;
    Ref<Label> barText;

    static Widget Make();
    Widget Layout();
    void Show(BattlePassPopup& popup) override;
    void SkipButtonsOnClick() override;
};

/// The paid reward of stage 1, which is the pass itself.
class BattlePassVipRewardTutorialStep final : public BattlePassTutorialStep {
public:
    Ref<BattlePassPaidStageItem> stageItem;

    static Widget Make();
    Widget Layout();
    void Show(BattlePassPopup& popup) override;
};

/// The first visit's walk through the track, over the pass's popup: an optional slide over the whole list, then its
/// steps one by one. The last one dismissed marks the tutorial shown for good.
class BattleBattlePassTutorialScreens final : public Component {
public:
    /// A step or the slide has ended.
    static inline Event<> StageCompleted;

    std::vector<Ref<BattlePassTutorialStep>> tutorialStages;
    Ref<SceneObject> invisibleRayCastTarget;
    float slideAnimationDuration = 4;

    /// The overlay with its steps, in order.
    static Widget Make();

    float SlideAnimationDuration() const { return slideAnimationDuration; }
    static void OnStageCompleted() { StageCompleted.Raise(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine TutorialControls();
    Routine ShowTutorialStep(int index);
    Routine PlaySlideAnimation();
    void IncreaseTutorialStep();
    void HideSteps();

    Tween sequence;
};

}  // namespace glimmer::features
