#pragma once

#include <string>

#include "platform/animation/tween.h"
#include "platform/runtime/event.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::ui {
class ProgressView;
}

namespace glimmer::features {

class PiggyBankPopup;

/// The bar's caps and the steps of the show after a claim: the bar empties, the next bank moves in, the caps return.
class PiggyGeneralPopup final : public Component {
public:
    Ref<PiggyBankPopup> piggyBankPopup;
    Ref<SceneObject> starMaxPoint, softStar, hardStar;
    Ref<ui::ProgressView> progressBar;

    void SetSoftStarPosition(int downgrade);

    Routine AnimateProgressBar();
    void SwapPiggiesAndClaimButtons();
    Routine FadeInRewardStars();
    void PlayPiggyJumpSFX();
    void LockDropSFX();

private:
    Routine FadeOutStars();
};

/// The current bank and the next, how full it is, and the button that breaks it: free, or for its price.
class PiggyBankPopup final : public ui::PopupEnums {
public:
    /// A claim has begun; the map keeps its settings shut until `PiggyClaimScreen::OnPiggyBankClaimFinished`.
    static inline Event<> OnPiggyBankClaimStart;

    Widget Layout();

    /// Re-reads everything.
    void SetGeneralPopupValues();
    void SetUpLevelTexts(int downgrade);
    void SetUpAmountText(int downgrade);
    void SetUpPiggySprites(int downgrade);
    void SetUpProgressBar(int downgrade);
    void SetUpButtons(int downgrade);
    void SetUpRewards(int downgrade);
    void SetUpDescription();

    void OpenInfoPopup();
    void OnClaimButtonClicked();
    void OnPurchaseFinishActions(const std::string& productId);
    void SetClaimButtonsInteractable(bool interactable);
    void ShowNextPiggyInfo();
    void ShowNotEnoughStarInfo();
    void UpdateTimer();

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetClaimButton(int bank);
    void ShowNextPiggy(bool show);
    void ShowFlyingText(Phrase phrase);
    Routine FlyingText(Phrase phrase);
    Routine CountDown();
    /// What the after-claim clip does, step by step.
    Routine AnimatePopup();
    /// As the animation after a claim ends, if a popup cut it short.
    void ShowClaimAnimated();

    Ref<Label> currentLevelText, nextLevelText, currentAmountText, descriptionText, timerText, softReward, hardReward,
        claimButtonText, flyingText;
    Ref<Image> claimButtonImage;
    /// Each holds the picture of its bank.
    Ref<SceneObject> currentPiggyParent, nextPiggyParent;
    Ref<Button> claimButton, nextPiggyButton, infoButton;
    Ref<SceneObject> nextPart, checkIcon, softRewardGroup, hardRewardGroup, flyingTextParent, timerGroup;
    Ref<ui::ProgressView> progressBar;
    Ref<PiggyGeneralPopup> general;
    RoutineHandle flyingTextRoutine;
    bool animatingClaim = false;
    Tween barTween;
};

}  // namespace glimmer::features
