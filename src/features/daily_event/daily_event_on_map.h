#pragma once

#include <map>
#include <string_view>

#include "economy/gifts/gift_class.h"
#include "features/common/feature_step.h"
#include "features/daily_event/new_event_type.h"
#include "platform/animation/tween.h"
#include "platform/widgets/widget.h"

namespace glimmer::ui {
class ProgressView;
}

namespace glimmer::features {

struct DailyEventLocalData;

/// Every goal's picture in one square, each kept in `pictures` under its name, all hidden; `ShowOnly` shows one.
Widget GoalPictures(std::map<std::string_view, Ref<SceneObject>>& pictures, float side);
void ShowOnly(std::map<std::string_view, Ref<SceneObject>>& pictures, NewEventType goal);

/// The daily event's step in the map's return sequence: it introduces the event, or flies the last level's gain into
/// the bar, which then hands out the gifts of the steps that it completes.
class NewDailyEventSequenceController final : public FeatureStep<NewDailyEventSequenceController> {
public:
    Routine DailyEventSequenceStart();
    static void ChangeSequencePopup(const ui::Popup* popup);
    const ui::Popup* SequencePopup() const { return _sequencePopup; }

private:
    bool IsEndedBy(const ui::Popup* closed) const override { return closed && closed == _sequencePopup; }

    const ui::Popup* _sequencePopup = nullptr;
};

/// The goal and the gained amount, in flight.
class NewDailyEventInOut final : public Component {
public:
    /// A widget, to stand under a canvas.
    static Widget Make();

    void SetEventType(NewEventType goal, int count);
    void UpdateVisibility();

private:
    std::map<std::string_view, Ref<SceneObject>> goals;
    Ref<Label> countText;
    NewEventType _eventType;
    int _count = 0;
};

/// A multi-gift step's gifts, shown for a while at a point. One for the scene, moved under whatever shows it.
class NewDailyEventChestPopover final : public Component {
public:
    static inline Ref<NewDailyEventChestPopover> Instance;
    static constexpr int Slots = 4;

    float fadeInDuration = 0.5f, fadeOutDuration = 0.5f, idleDuration = 2;

    static Widget Make();

    void ShowPopover(const economy::GiftClassList& gifts, Vec2 position);
    void ShowPopover(const economy::GiftClassList& gifts);
    void HideRewards();
    void SetParent(SceneObject& parent) { Object().SetParent(&parent); }
    void ResetParent();
    bool IsShowing() const;

    void OnCreate() override;
    void Update() override;

private:
    void Show(const economy::GiftClassList& gifts);

    Ref<SceneObject> rewardGroup, backGround, firstParent;
    std::vector<Ref<SceneObject>> rewardGroups;
    std::vector<Ref<Image>> rewardImage;
    std::vector<Ref<Label>> rewardText;
    Tween sequence;
};

/// The daily event on the map: the goal, the current step's reward, the count and the time left. It also plays the
/// flight of a level's gain and the steps that follow.
class NewDailyEventProgressBar final : public Component {
public:
    static Widget Face();

    void SetUIWithTempData();
    RoutineHandle FlightCollectImages(int amount);
    void ToggleChest(bool toggle);
    void OpenPopup();
    void IncreaseProgress(int amount);
    static float GetNormalizedDuration(float duration, float max) { return duration / max; }

    /// What the bar reads now.
    std::string ProgressText() const;
    float Fill() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Widget Layout();

    void SetUI() { StartRoutine(FillProgressGiveRewards()); }
    void UpdateFillBarWithoutGift() { StartRoutine(FillProgressBar()); }
    Routine FillProgressGiveRewards();
    Routine FillProgressBar();
    Routine SetProgress(int value, int max, float duration);
    Routine AnimateRewardImage();
    Routine GiveRewards();
    Routine FlightCollectImagesCor(int amount);
    Routine FlightCollectFromMapButtonToCenter(int amount);
    Routine CountDown();
    void SetRemainingTimeText();
    void DrawReward(const economy::GiftClassList& gifts);
    void CheckForRewardedShowEvents();
    void OpenDailyEventFinish(const ui::Popup* closed);

    Ref<SceneObject> background, chest, rewardPopoverSpawn, _rewardChangeParticle, rewardImageObject;
    Ref<ui::ProgressView> progressBar;
    Ref<Label> progressText, rewardAmount, remainingTimeText;
    Ref<Image> rewardImage;
    Ref<Button> popoverButton, buttonPopup;
    std::map<std::string_view, Ref<SceneObject>> _targets;
    int _capacity = 1, _progress = 0, _passedSteps = 0;
    float _currentProgress = 0;
    economy::GiftClassList _receiveGifts;
};

/// Shows and hides the map's bar.
class NewDailyEventProgressBarController final : public Component {
public:
    static inline Ref<NewDailyEventProgressBarController> Instance;
    Ref<SceneObject> progressBar;

    void ToggleProgressBar(bool shown) {
        if (progressBar) progressBar->SetActive(shown);
    }
    void OnCreate() override { ClaimSlot(Instance); }
};

}  // namespace glimmer::features
