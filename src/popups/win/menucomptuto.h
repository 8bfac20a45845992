#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/event.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::claim {
enum class InOutName;
struct InOutStruct;
}  // namespace glimmer::claim

namespace glimmer::features {
class Piggy;
}

namespace glimmer::popups {

class RewardedArrow;

/// The level-complete popup: the stars, the score, and the flights of what they pay.
class menucomptuto final : public ui::PopupEnums {
public:
    /// The celebration is over, and the player may choose.
    static inline Event<> OnGameWinInOutFinish;

    explicit menucomptuto(const ui::Theme& theme) : theme(theme) {}

    /// The new stars of this win.
    int StarScoreReal = 0;
    bool IsRewardedLayoutActive = false;

    Widget Layout();

    /// Plays the celebration from its start. Nothing is paid twice.
    void RestartMenuComplete();
    void MenuComplete_Next();
    void CloseMenuComplete();
    /// Replay.
    void PlayGame() override;

    /// The ad for the extra coins under the arrow. With none ready, neither callback runs.
    void RewardedShow(std::function<void()> success, std::function<void()> fail);
    /// Flies the new stars to the coin counter; with `state`, Next follows.
    void StarInoutPlay(bool state);

    void OnCloseButton() override { CloseMenuComplete(); }
    void OnDeviceBack() override {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Widget ScoreWell();
    Widget NormalButtons();
    /// `state` forces the normal one.
    void SetMenuCompleteButtonLayout(bool state);
    void SetButtonsEnabled(bool enabled);

    Routine MenuComplete();
    Routine CountScore();
    void ShowStars();
    Routine StarSequence();
    Routine FeedPiggy();
    void OnPiggyStarLanded(claim::InOutName name, float progress);
    void FinishSequence();

    /// One from each new star.
    std::vector<claim::InOutStruct> StarFlights(claim::InOutName name) const;
    Routine FlyStars(bool thenNext);
    void GrantExtra();
    void PrepareClosing();

    ui::Theme theme;
    Ref<SceneObject> dialog, Snow, HighScore, coinReward;
    Ref<SceneObject> normalButtonLayout, rewardedButtonLayout, rewardedButtons;
    Ref<Button> NextButton, TryAgain, closeButton;
    Ref<Label> scoreText, headerText, coinText;
    std::vector<Ref<SceneObject>> starParents;
    Ref<features::Piggy> piggy;
    Ref<RewardedArrow> rewardedArrow;

    RoutineHandle celebration;
    /// The stars have flown to the counter.
    bool shootStar = false;
    bool rewardedEvent = false;
    int starCounter = 0, flyingStarCount = 0;
};

}  // namespace glimmer::popups
