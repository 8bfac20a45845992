#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "economy/gifts/gift_class.h"
#include "platform/animation/tween.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::ui {
class ProgressView;
}

namespace glimmer::features {

class NewDailyEventPopup;

/// Introduces the event: its goal, what to do, and the big prize at the end.
class NewDailyEventTargetPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void SetPlayerViewed();
    void ContinueButtonAddListener();

    void OnEnable() override;

private:
    void Continue();

    Ref<Image> texReward;
    Ref<Label> count, headerText, descriptionText;
    std::map<std::string_view, Ref<SceneObject>> _targetDict;
    Ref<Button> continueButton;
};

/// The bar inside the rewards popup: as the map's, with plain amounts.
class NewDailyEventPopupBar final : public Component {
public:
    static Widget Make();

    void ToggleChest(bool toggle);
    void Draw();

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine CountDown();

    Ref<ui::ProgressView> progressBar;
    Ref<Label> progressText, rewardAmount, remainingTimeText;
    Ref<SceneObject> chest, rewardPopoverSpawn, rewardImageObject;
    Ref<Image> rewardImage;
    Ref<Button> popoverButton;
    std::map<std::string_view, Ref<SceneObject>> _targets;
    int _capacity = 1;
};

/// One step of the list, the last at the top.
class NewDailyEventStageView final : public Component {
public:
    static Widget Make(int index);

    Ref<NewDailyEventPopup> newDailyEventPopup;
    int index = 0, stepCount = 0;

    void ScrollCellIndex(int cellIndex);
    void ToggleCompletedStep(bool completed);
    void ControlProgress();
    void OpenPopover();
    void OpenLockPopover();
    void PlayLockAnimation();

    void OnEnable() override;
    bool IsCompletedShown() const { return texTick->IsActiveSelf(); }
    bool IsLockShown() const { return texLock->IsActiveSelf(); }
    bool IsCurrentShown() const { return nextStep->IsActiveSelf(); }
    std::string StepText() const;

private:
    void SetRowListeners(bool chestPopover, bool lockPopover);

    Ref<SceneObject> claimedBackground, completedStep, texTick, texLock, nextStep, rewardParents, chest,
        rewardPopoverSpawn, lockPopoverSpawn;
    Ref<Label> step, rewardAmount;
    Ref<Image> rewardSprite;
    Ref<Button> row;
    Tween spin;
};

/// The steps and their rewards, the time left, the big prize and the way back to the goal's explanation.
class NewDailyEventPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void OpenBigPopover();
    void ToggleChestWithGivenGifts(bool toggle, const economy::GiftClassList& gifts, Vec2 position);
    void OpenLockPopover(Vec2 position);
    void InfoButton();

    void OnEnable() override;
    void OnDisable() override;

    const std::vector<Ref<NewDailyEventStageView>>& Rows() const { return rows; }

private:
    Ref<Label> headerText;
    Ref<Button> bigPrizePopoverButton, infoButton;
    Ref<SceneObject> bigPrizePopoverSpawn;
    economy::GiftClassList bigPrizeGift;
    std::vector<Ref<NewDailyEventStageView>> rows;
};

/// Says that a step is not open yet. One for the scene.
class NewDailyEventLockPopover final : public Component {
public:
    static inline Ref<NewDailyEventLockPopover> Instance;
    float fadeInDuration = 0.5f, fadeOutDuration = 0.5f;

    static Widget Make();

    void ShowPopover(Vec2 position);
    void HidePopover();
    bool IsShowing() const;

    void OnCreate() override { ClaimSlot(Instance); }
    void Update() override;

private:
    Ref<SceneObject> background, description;
    Tween sequence;
};

/// Every step is done.
class NewDailyEventCompletedPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void OnDisable() override;

private:
    Ref<Label> headerText;
};

}  // namespace glimmer::features
