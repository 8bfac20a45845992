#pragma once

#include <string>
#include <vector>

#include "economy/gifts/gift_class.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "platform/animation/clip.h"
#include "platform/animation/tween.h"
#include "platform/widgets/text_input.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::claim {
class GenericChestOpen;
}  // namespace glimmer::claim

namespace glimmer::ui {
class ProgressView;
}

namespace glimmer::features {

/// Sells the paid pass for the rest of the month.
class BattlePassPurchasePopup final : public ui::PopupEnums {
public:
    Widget Layout();

    static void HandlePurchaseSuccess(const std::string& packageId);
    static void CloseBattlePassPurchaseAndOpenLastPopup();

    void OnEnable() override;
    void OnDisable() override;
    void OnDeviceBack() override { CloseBattlePassPurchaseAndOpenLastPopup(); }
    void OnCloseButton() override { CloseBattlePassPurchaseAndOpenLastPopup(); }

private:
    void SetPrice();
    Routine RemainingTime();

    Ref<Label> buyButtonText, timerText;
};

/// Thanks for the purchase. A tap goes back to where it was started: into the failed level with five more moves, or
/// to the pass.
class BattlePassPurchaseClaimScreen final : public ui::PopupEnums {
public:
    static constexpr int PlayOnMoves = 5;

    Widget Layout();
    void OnEnable() override;

private:
    void OnTapped();

    Ref<Button> backgroundButton;
};

/// A chest that pays what it holds. The rewards are credited before anything is marked, and the screen can't be left
/// until they are: `ChestClaim` for the last stage, `PreviousRewards` for what an ended month left unclaimed.
class BattlePassChestClaimScreen final : public ui::PopupEnums {
public:
    enum class ClaimScreen { ChestClaim, PreviousRewards };

    explicit BattlePassChestClaimScreen(ClaimScreen claimScreen) : claimScreen(claimScreen) {}

    ClaimScreen claimScreen;
    std::vector<economy::GiftClass> Rewards;

    Widget Layout();
    std::vector<economy::GiftClass> GetClaimData() const;
    economy::GiftClassList GenerateGiftClassListFromRewards() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDeviceBack() override {}

    /// Shows the claim button once the gifts are out.
    void ActivateClaimElements();
    void SpawnRewards();

private:
    Routine SpawnRewardsCor();
    void OnOpenButtonClicked();
    void OnClaimButtonClicked();
    void OnCredited();
    void CloseClaimScreen();
    Routine ShowOpenButton();

    Ref<Button> openButton, claimButton;
    Ref<Label> openText, claimText;
    Ref<claim::GenericChestOpen> genericChestOpen;
    bool opened = false;
    bool credited = false;
};

/// On the chest of `BattlePassChestClaimScreen`: what the chest's clips ask for as they play. The chest drops onto
/// the screen ("Fall"), settles ("NewIdle") and idles; its opening and closing make their own sounds.
class BattlePassChestEvents final : public Component {
public:
    /// The pass chest's clips, with their events.
    static void Clips(ClipSet& clips);

    void ActivateOpenElements() {}
    void ActivateClaimElements();
    void SpawnRewards();
    static void ChestOpenAudio();
    static void ChestCloseAudio();
    static void ChestFallAudio();
    static void ChestIdleAudio();

    void OnCreate() override;

private:
    void OnClipEvent(const std::string& name);
    BattlePassChestClaimScreen* ClaimScreen();

    Ref<BattlePassChestClaimScreen> claimScreen;
};

/// How the pass works, in three pictures that appear one by one. A tap closes it once all are there.
class BattlePassInfoScreenController final : public ui::PopupEnums {
public:
    Widget Layout();
    void OnEnable() override;
    void OnDisable() override;

private:
    void BackgroundButtonClickActions();

    Ref<Button> backgroundButton;
    std::vector<Ref<SceneObject>> animationObjects;
    Tween seq;
};

/// The month is over: claim what is left, or start the next.
class BattlePassEndedPopup final : public ui::PopupEnums {
public:
    Widget Layout();
    void OnEnable() override;
    void OnDeviceBack() override { Continue(); }
    void OnCloseButton() override { Continue(); }

private:
    void Continue();

    Ref<Label> claimButtonText;
};

/// Testers' controls of the pass: keys and stage from the field, the paid pass, the claims, the month and the tutorial.
class BattlePassTestPopup final : public ui::PopupEnums {
public:
    Ref<TextInput> inputField;

    Widget Layout();

    void SetKey();
    void SetStage();
    void ToggleVipStatus();
    void ClaimAll(bool status);
    void CompleteBattlePass();
    void FreshStart();
    void SkipTutorial();
};

/// The pass on the map: its keys toward the next stage, the time left, and a mark while rewards wait.
class BattlePassMapButton final : public Component {
public:
    float progressAnimationDuration = 1;

    static Widget Face();

    void UpdateUI(int progress) { UpdateUI(progress, progressAnimationDuration); }
    void UpdateUI(int progress, float animationDuration);
    void CheckForUnclaimedGifts();

    void OnEnable() override;
    void OnDisable() override;

private:
    Widget Layout();
    Routine UpdateTimer();

    Ref<SceneObject> mapButtonExclamationMark, mapButtonBackgroundParticle, icon;
    Ref<ui::ProgressView> mapButtonFillBar;
    Ref<Label> timerText;
};

/// Offers the paid pass from another screen, and remembers which.
class BattlePassBar final : public Component {
public:
    explicit BattlePassBar(BattlePassPurchaseState purchaseState) : purchaseState(purchaseState) {}

    BattlePassPurchaseState purchaseState;

    /// A note with a button, for a screen that offers the pass.
    static Widget Offer(BattlePassPurchaseState state);

    void OpenPurchasePopup();
    void OnEnable() override;
};

/// On the continue popup's offer: marks where the purchase started. The button's own action opens the purchase.
class BattlePassPlayOnPopoverController final : public Component {
public:
    explicit BattlePassPlayOnPopoverController(BattlePassPurchaseState purchaseState) : purchaseState(purchaseState) {}

    BattlePassPurchaseState purchaseState;
    Ref<Button> activateButton;

    /// The continue popup's offer of the pass, in the state `PlayOnPopup`: it opens the purchase over that popup.
    static Widget Offer();

    void OnStart() override;
};

}  // namespace glimmer::features
