#pragma once

#include <map>

#include "economy/gifts/gift_class.h"
#include "popups/level/level_card_popup.h"
#include "popups/settings/settings_popups.h"

namespace glimmer::ui {

/// The world map's offer of the reward map, with the time that is left.
class RewardMapPopup final : public PopupEnums {
public:
    Widget Layout();
    void OnEnable() override;
    void OnDisable() override;

private:
    void CloseWhenGone();
    Routine CountDown();

    Ref<Label> timerText;
};

/// Before a reward level: which one, and how far along the ten the player is.
class RewardMapMenuPlay final : public popups::LevelCardPopup {
public:
    RewardMapMenuPlay() : LevelCardPopup(Theme::Normal, OnMap) {}

    Widget Layout();
    void PlayGame() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowProgress();

    Ref<Label> progressText;
};

/// One kind of gift in the completion gift.
class RewardMapGift final : public Component {
public:
    Ref<SceneObject> unlimitedAddon;
    Ref<Label> amountText;

    void SetReward(const economy::GiftClass& gift);
};

/// The gift for all ten levels. Its claim runs once and leads back to the world map.
class RewardMapGiftPopup final : public PopupEnums {
public:
    /// The set shown, drawn as it opens.
    economy::GiftClassList rewardList;
    std::map<economy::GiftType, Ref<RewardMapGift>> giftDictionary;
    Ref<Button> claimButton;

    Widget Layout();
    void Claim();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDeviceBack() override { Claim(); }

private:
    std::map<economy::GiftType, Ref<Label>> amountLabels;
    bool claimed = false;
};

/// The settings on the reward map, with the way back to the world map.
class RewardMapSettingsPopup final : public popups::SettingsPopup {
public:
    Widget Layout();
};

/// A reward level is won: the count of the ten, and on to the reward map.
class RewardMenuComplete final : public PopupEnums {
public:
    Widget Layout();
    void RewardMenuComplete_Next();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowProgress();
    void LeaveForTheMap();

    Ref<Label> levelText;
    std::vector<Ref<SceneObject>> wonMarks;
    bool left = false;
};

/// A reward level is lost: back to the first of the ten.
class RewardMenuGameOver final : public PopupEnums {
public:
    Ref<Button> restartButton, closeButton;

    Widget Layout();
    void ResetRewardedMap();

    void OnEnable() override;
    void OnDisable() override;
    void OnDeviceBack() override { ResetRewardedMap(); }
    void OnCloseButton() override { ResetRewardedMap(); }

private:
    void ShowProgress();

    Ref<Label> levelText;
    bool reset = false;
};

/// Giving up a reward level: the map starts again from its first level.
class RewardMapQuitPopup final : public PopupEnums {
public:
    /// Back into the level; the scene binds it.
    Ref<Button> continueButton;
    Ref<Button> quitButton;

    Widget Layout();
    void Quit();

    void OnEnable() override;
    void OnDisable() override;
    void OnDeviceBack() override;
    void OnCloseButton() override;

private:
    void ShowProgress();

    Ref<Label> levelText;
    std::vector<Ref<SceneObject>> wonMarks;
    bool hasQuit = false;
};

/// The reward map's offer to play on. Closing it with no moves left is game over and the map starts again.
class RewardMapPlayOnPopup final : public popups::PlayPopupBase {
public:
    Ref<SceneObject> freeButton, payButton, rewardedButton, battlePassActivatePopover;
    Ref<Label> playOnCostRewarded, progressText;

    Widget Layout();
    void PlayGame() override;
    void ShowRewarded();
    /// Today, for the daily rewarded continue.
    static void AssignDay();

    void OnEnable() override;
    void OnDestroy() override;

private:
    void ChoosePrice();
    void RewardedActions();

    int _playOnCost = 0;
};

}  // namespace glimmer::ui
