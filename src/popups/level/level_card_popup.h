#pragma once

#include <vector>

#include "gameplay/level/level_info.h"
#include "platform/widgets/widget.h"
#include "popups/level/play_popup_base.h"

namespace glimmer::popups {

/// What the popups that start a level share: its number, stars and goal, and the two boosters to take along.
class LevelCardPopup : public PlayPopupBase {
public:
    /// The completed levels from which the boosters are open.
    struct BoosterLocks {
        int aim, extraSwitch;
    };
    /// A retry offers what the map's card offered for the same level.
    static constexpr BoosterLocks OnMap{6, 16};

    gameplay::ModeGame modeNumber{};

protected:
    LevelCardPopup(const ui::Theme& theme, BoosterLocks locks) : theme(theme), locks(locks) {}

    /// The dialog. `lead` goes above the stars, and `extras` over all of it.
    Widget LevelCard(Widgets lead, Caption playCaption, Widgets extras = {});

    void ShowStars(int count);
    /// The header and the goal of the level to be played. False if its mode has no goal to show.
    bool LoadLevel();
    /// Each booster takes its lock's place once it is open.
    void ShowBoosters();
    /// Opens the lives shop if the answer is no.
    bool RequireLife();

    struct BoosterSlot {
        Ref<SceneObject> toggle, lock;
    };

    ui::Theme theme;
    BoosterLocks locks;
    BoosterSlot aim, extraSwitch;
    Ref<Button> playButton, closeButton;
    Ref<Label> levelText;

private:
    Widget Boosters();
    void LoadDataFromLocal(int currentLevel);

    std::vector<Ref<SceneObject>> stars;
    Ref<Label> description;
    Ref<Image> icon;
};

}  // namespace glimmer::popups
