#pragma once

#include <array>
#include <vector>

#include "gameplay/level/level_info.h"
#include "platform/widgets/widget.h"
#include "popups/level/play_popup_base.h"

namespace glimmer::popups {

/// What the popups that start a level share: its number, stars and goal, and the two boosters to take along.
class LevelCardPopup : public PlayPopupBase {
public:
    explicit LevelCardPopup(const ui::Theme& theme) : theme(theme) {}

    gameplay::ModeGame modeNumber{};

protected:
    /// The dialog. `lead` goes above the goal.
    Widget Card(Widgets lead, Caption playCaption);
    Widget Stars();

    void ShowStars(int count);
    /// The header and the goal of the level to be played. False if its mode has no goal to show.
    bool LoadLevel();
    /// Each booster takes its lock's place once that many levels are completed.
    void UnlockBoosters(int aimFrom, int extraSwitchFrom);
    /// Opens the lives shop if the answer is no.
    bool RequireLife();

    struct BoosterSlot {
        Ref<SceneObject> toggle, lock;
    };

    ui::Theme theme;
    BoosterSlot aim, extraSwitch;
    Ref<Button> playButton, closeButton;

private:
    void LoadDataFromLocal(int currentLevel);

    std::vector<Ref<SceneObject>> stars;
    Ref<Label> levelText, description;
    Ref<Image> icon;
};

}  // namespace glimmer::popups
