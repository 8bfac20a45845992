#pragma once

#include <vector>

#include "economy/gifts/gift_class.h"
#include "platform/animation/tween.h"
#include "platform/runtime/event.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::inline platform {
class Animator;
class ScrollView;
}  // namespace glimmer::inline platform

namespace glimmer::ui {
class ProgressView;
class Spotlight;
}  // namespace glimmer::ui

namespace glimmer::features {

class BattleBattlePassTutorialScreens;
class BattlePassPopup;
class BattlePassStage;

/// One reward of a row. Its lock is an animator with the triggers "Click" (a shake) and "Unlock" (it drops away).
class BattlePassStageItem : public Component {
public:
    std::vector<economy::GiftClass> Rewards;
    bool isVip = false;
    Ref<Image> rewardImage;
    Ref<Label> rewardText;
    Ref<SceneObject> tickIcon, claimButtonSelf, claimButtonGreen, popoverTarget, lock;
    Ref<Animator> lockAnimator;
    Ref<BattlePassStage> ParentStage;
    float lockAnimationDelay = 1;

    virtual bool IsClaimed() const = 0;
    virtual bool CanClaimable() const = 0;
    virtual bool IsFree() const = 0;
    virtual void SetRewardVisuals();
    void SetStageItem(std::vector<economy::GiftClass> rewards, Ref<BattlePassStage> parentStage);
    virtual void OnTapped() = 0;

    void ShowPopover(bool isLeft);
    /// The card with its claim button, tick and, on the paid side, its lock.
    Widget Layout();

protected:
    bool isSpriteSet = false;
};

class BattlePassFreeStageItem final : public BattlePassStageItem {
public:
    bool IsClaimed() const override;
    bool CanClaimable() const override;
    bool IsFree() const override { return true; }
    void OnTapped() override;
};

class BattlePassPaidStageItem final : public BattlePassStageItem {
public:
    bool IsClaimed() const override;
    bool CanClaimable() const override;
    bool IsFree() const override { return false; }
    void SetRewardVisuals() override;
    void OnTapped() override;
    Routine PlayUnlockAnimation();
};

/// What the popup asks of a row.
class IBattlePassStage {
public:
    virtual SceneObject& BackgroundTarget() = 0;
    virtual void SetStage(int index) = 0;

protected:
    ~IBattlePassStage() = default;
};

/// A stage with its free reward on the left and its paid one on the right.
class BattlePassStage final : public Component, public IBattlePassStage {
public:
    Ref<Label> levelText;
    Ref<SceneObject> levelButton, levelUnlockedIcon, levelLockedIcon;
    Ref<BattlePassFreeStageItem> freeStage;
    Ref<BattlePassPaidStageItem> paidStage;

    /// A row, with the component on it.
    static Widget Face();
    Widget Layout();

    int Index() const { return index; }
    bool CanClaimable() const;
    bool IsBattlePassBought() const;
    SceneObject& BackgroundTarget() override { return *levelButton; }
    void SetStage(int stage) override;
    void FreeClaim();
    void PaidClaim();
    void OnLevelButton();

private:
    int index = 0;
};

/// The last row: a chest for those who bought the pass.
class BattlePassSpecialStage final : public Component, public IBattlePassStage {
public:
    Ref<Button> claimButton, selfButton;
    Ref<SceneObject> lock, claimedTick;
    Ref<Animator> lockAnimator;
    float lockAnimationDelay = 1;

    static Widget Face();
    Widget Layout();

    bool CanClaimable() const;
    bool IsClaimed() const;
    SceneObject& BackgroundTarget() override { return Object(); }
    void SetStage(int stage) override;
    void ChestClaim();
    Routine PlayUnlockAnimation();

private:
    int index = 0;
};

/// The month's track: keys fill stages one by one, and each stage's rewards are claimed here.
class BattlePassPopup final : public ui::PopupEnums {
public:
    static inline Ref<BattlePassPopup> Instance;
    /// A stage-up is running; it outlives a popup that closes during it.
    static inline bool isAnimating = false;

    float slideDuration = 2, progressBarAnimationDuration = 0.8f, floatSpreadDistance = 60, delayBetweenInOuts = 0.2f;
    /// The popover: how it comes, stays and goes, and how far from its item it stands, in world units.
    float fadeInDuration = 0.2f, idleDuration = 2.2f, fadeOutDuration = 0.3f;
    Vec2 flipPositionOffset{1.2f, 1.6f};
    bool isLockFallAudioPlayed = false;
    std::vector<IBattlePassStage*> Stages;
    RoutineHandle StageUpRoutine;

    Widget Layout();

    static std::string GetProgressBarText();
    static float GetProgressFillAmount();
    Art GetChestSprite(bool isFree);
    static Art VipSprite() { return "rewards/pass_vip"; }

    void ShowPopover(const std::vector<economy::GiftClass>& rewards, SceneObject& target, bool isLeft);
    void FlyClaimInOuts(int stageID, bool isFree);
    Tween GetScrollTween(float normalizedPosition, float tweenDuration);
    float GetNormalizedPositionByStageIndex(int index) const;
    /// The nearest position that centres a row, where the list shows whole rows.
    float OnWholeRows(float normalizedPosition) const;

    static void OpenBattlePassPurchasePopup();
    static void OpenInfoPopup();

    // For the tutorial over it.
    BattlePassStage* FirstRow() const;
    Ref<ui::ProgressView> KeyProgressBar() const { return keyProgressBar; }
    Ref<Label> KeyProgressText() const { return keyProgressText; }
    /// The rows and texts again, after the tutorial has changed the track.
    void Refresh();
    void JumpScrollTo(float normalizedPosition);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetStages();
    void UITextUpdate();
    void ActivateButtonControl();
    float GetNormalizedPosition(int row) const;
    Routine RemainingTime();
    Routine PlaceMarker();
    Routine CompleteStages();
    Routine CheckForRecursion();
    Routine PlayStageUpAnimations();
    Routine AnimateProgressBar();
    Routine MarkerTween();

    Ref<Label> keyProgressText, expireTimeText, battlePassStageText, popoverText;
    Ref<ui::ProgressView> keyProgressBar;
    Ref<SceneObject> activateButton, hasActivated, currentStageBackGround, raycastBlocker, popover, popoverRewards,
        popoverTail, rowsContent;
    Ref<ScrollView> scrollRect;
    Ref<BattleBattlePassTutorialScreens> tutorialScreens;
    std::vector<Ref<SceneObject>> rows;
    Tween popoverSequence, scrollTween;
    int chestIndex = 1;
};

}  // namespace glimmer::features
