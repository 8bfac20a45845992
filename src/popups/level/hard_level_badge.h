#pragma once

#include <vector>

#include "platform/widgets/widget.h"

namespace glimmer::popups {

/// Tells a hard level's reward multiplier, on its pre-level popup.
class HardLevelBadge final : public Component {
public:
    /// It covers the dialog that it is added to, and sits on its top edge.
    static Widget For(bool isVeryHard);

    void OpenPopover() { ShowPopover(true); }
    void ClosePopover() { ShowPopover(false); }

    void OnCreate() override;

private:
    Widget Layout(bool isVeryHard);
    void ShowPopover(bool shown);

    Ref<Label> rewardMultiplierText;
    Ref<SceneObject> closePopoverButton, rewardPopover;
};

/// Shows all that the multiplier raises for this player.
class HardLevelPopover final : public Component {
public:
    Widget Layout();

    void OnEnable() override;

private:
    Widget Group(Art icon, std::string name);
    void OpenAnimation();
    void CheckDailyEvent();

    Ref<Label> descriptionText;
    Ref<Image> backgroundImage, dailyEventTarget;
    Ref<SceneObject> starGroup, dailyEventGroup, piggyBankGroup, battlePassGroup;
    std::vector<Ref<Label>> rewardMultiplierTexts;
    std::vector<Ref<SceneObject>> animationObjects;
};

}  // namespace glimmer::popups
