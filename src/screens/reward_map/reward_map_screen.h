#pragma once

#include <string>
#include <vector>

#include "platform/animation/tween.h"
#include "platform/text/date_time.h"
#include "platform/widgets/pointer.h"
#include "platform/widgets/widget.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::ui {

class SequenceManagerBase;
struct Popup;

/// "2 days" while more than a day is left, else the clock "23:05:00".
std::string RewardMapRemainingText(TimeSpan remaining);
/// The timer bar counts whole hours: "47:00:00".
std::string RewardMapBarText(TimeSpan remaining);

/// The reward map's button on the world map: the time left, and a pointer until the player has seen the map.
class RewardMapButton final : public Component {
public:
    Ref<Label> timerText;
    Ref<SceneObject> tutorialArrow;

    static Widget Face();

    void CloseTutorial(bool close);

    void OnStart() override;
    void OnDestroy() override;

private:
    Widget Layout();
    void ShowPointer();
    Routine CountDown();
};

/// The bar at the top of the reward map with the time that is left.
class RewardMapTimerBar final : public Component {
public:
    Ref<Label> timerText;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Restart();
    Routine Count();

    RoutineHandle timer;
};

/// One of the ten levels of the reward map. Those beyond the next are locked and ignore taps.
class RewardMapLevelButton final : public Component, public PointerHandler {
public:
    int levelNumber = 1;
    float clickScale = 0.95f, hoverScale = 1.05f;
    Art buttonLockSprite = "map/level_locked", buttonUnlockSprite = "map/level_open";
    Ref<Image> buttonImage;
    Ref<Label> levelText;
    /// The stars that the level was won with.
    Ref<Image> starsImage;
    /// What the pointer scales.
    Ref<SceneObject> face;
    /// Where the player's icon stands on it.
    Ref<SceneObject> playerIconTargetTransform;

    explicit RewardMapLevelButton(int levelNumber) : levelNumber(levelNumber) {}

    static Widget Face(int levelNumber);

    bool IsLocked() const;
    Vec2 PlayerIconTargetPosition() const { return playerIconTargetTransform->Position(); }
    void ShowMenuPlay();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

private:
    void SetVisuals();
    void Scale(float factor);
};

/// The player's icon, which moves one level on after a win.
class RewardIconMove final : public Component {
public:
    Ref<SceneObject> rewardIcon;
    /// In level order.
    std::vector<Ref<RewardMapLevelButton>> rewardMapLevelButtons;
    /// The place after the last level.
    Ref<SceneObject> finalTarget;
    float movementTimeModifier = 1.5f;

    /// Reports to the play icon step whether it moved.
    void SetDestination();

private:
    Tween move;
};

/// The step that moves the icon.
class RewardMapPlayIconSequenceController final : public AbstractSequenceController {
public:
    static inline Ref<RewardMapPlayIconSequenceController> Instance;
    Ref<RewardIconMove> rewardIconMove;

    void MovePlayerIcon();

    void OnCreate() override;
};

/// The step that hands out the gift of a completed map.
class RewardMapGiftSequenceController final : public AbstractSequenceController {
public:
    void OpenGiftPopup();
    void OnDisable() override;
};

/// The step that offers the next level.
class RewardMapMenuPlaySequenceController final : public AbstractSequenceController {
public:
    void OpenMenuPlayPopup();
    void OnDisable() override;
};

/// Runs the reward map's steps once the scene has loaded, and opens the level start for a tapped level.
class RewardMapSequenceManager final : public Component {
public:
    Ref<SequenceManagerBase> sequence;

    void StartMapSequenceCor();

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine StartAfterTheCurtain();
};

/// Tints the image on its object in the reward map's green.
class UIColorChanger final : public Component {
public:
    static constexpr Color _rewardMapColor = Color{104 / 255.0f, 166 / 255.0f, 63 / 255.0f, 1};

    void OnCreate() override;
};

/// Dresses the gift popups that open on the reward map in its green, and only there.
class RewardMapGiftTint final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tint(const Popup* opened);
};

/// The reward map's own screen: the land, the ten levels, the chest at the end, the icon, the timer and the buttons.
void AddRewardMapScreen(SceneObject& root);

}  // namespace glimmer::ui
