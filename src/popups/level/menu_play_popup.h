#pragma once

#include "economy/gifts/gift_type.h"
#include "popups/level/level_card_popup.h"

namespace glimmer::shooting {
class MenuPlayBoostIcon;
}

namespace glimmer::popups {

/// The map's popup before a level.
class MenuPlayPopup final : public LevelCardPopup {
public:
    /// Built as children of the popup when they are due. While one is empty, its lesson is put off.
    static inline Template tutorialTemplate, bigUpdatePopoverTemplate;

    explicit MenuPlayPopup(const ui::Theme& theme) : LevelCardPopup(theme, OnMap) {}

    /// This popup if the level can be loaded; otherwise the one that says why not. Set the open level first.
    static const ui::Popup* GetMenuPlayOrNoConnectionForLevel(int level);

    Widget Layout();

    void PlayGame() override;
    void PrepareGame();

    void SetPlayButtonEnabledState(bool isInteractable);
    shooting::MenuPlayBoostIcon& GetAimBoost() const;
    shooting::MenuPlayBoostIcon& GetSwitchBoost() const;
    /// Gives the booster that the tutorial has shown, and selects it.
    void MenuPlayBoosterTutorialShownHandler(economy::BoostType booster);
    /// Gives one of each, and selects them.
    void OnBoostTutorialForBigUpdateDestroyed();

    void OnCreate() override;
    void OnEnable() override;

private:
    void BoosterControls();
    Routine BoostTutorialOpen();
    void CreateMenuPlayTutorial();
    Routine OpenBoostTutorialForBigUpdate();
    void Select(economy::BoostType booster);
};

}  // namespace glimmer::popups
