#pragma once

#include <array>
#include <vector>

#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::ui {
class ProgressView;
}

namespace glimmer::shooting {
struct PrePlayGiftSetter;
}

namespace glimmer::features {

/// The crown on the map, and how far the streak has come.
class CrownMapButton final : public Component {
public:
    static Widget Face();

    /// Empty at crown 1, full at the top crown.
    static float FillOf(int crownNumber);
    void SetFillBar();

    void OnEnable() override { SetFillBar(); }

private:
    Widget Layout();

    Ref<ui::ProgressView> fillBar;
    Ref<Image> crown;
};

/// The pin over the crown popup's bar: it stands where the streak was and, once the bar has filled, where it is.
class CrownStatus final : public Component {
public:
    /// Over the bar at each crown number from 1 up, under the same parent as the pin.
    std::array<Ref<SceneObject>, 4> points;
    Vec2 firstPos{}, lastPos{};

    void OnEnable() override;

private:
    RoutineHandle landing;
};

/// The streak's three crowns, each with the gifts that it opens a level with, and the bar that climbs to them.
class CrownPopup final : public ui::PopupEnums {
public:
    /// Where the bar stands at each crown number, from 1 up.
    static constexpr std::array<float, 4> _fillLevels{0, 0.2f, 0.52f, 1.0f};
    /// The top crown's fill has been animated in this run.
    static inline bool _allBarFilled = false;

    /// Its lists are taken by crown number less 2.
    const shooting::PrePlayGiftSetter* crownGiftSetter;
    int crownNumber = 0;

    CrownPopup();
    Widget Layout();

    void OpenGlowImage();
    void SetCrownRewardsUI();
    void CrownFillBar();
    void ContinueButtonAddListeners();

    void OnEnable() override;

    /// For tests: what the popup shows.
    const ui::ProgressView& ProgressFill() const { return *progressFill; }
    const std::vector<Ref<SceneObject>>& RewardGroups() const { return rewardGroups; }
    const std::vector<Ref<SceneObject>>& RewardGroupGlows() const { return rewardGroupGlows; }
    const CrownStatus& Status() const { return *status; }

private:
    Widget BarWithPin();
    void Continue();

    Ref<ui::ProgressView> progressFill;
    std::vector<Ref<SceneObject>> rewardGroups, rewardGroupGlows;
    Ref<Button> continueButton;
    Ref<CrownStatus> status;
};

}  // namespace glimmer::features
