#pragma once

#include "gameplay/level/level_info.h"
#include "platform/runtime/event.h"
#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::inline platform {
class Animator;
}

namespace glimmer::ui {
class ProgressView;
}

namespace glimmer::popups {

/// The level's goal, alone on a bar or above one of the three offers of bombs for a video.
class PreTutorialPopup final : public ui::PopupEnums {
public:
    enum class Kind { Bar, Dynamite, Gift, Slots };

    /// Both from the slot machine only: its watch button, and the end of its reveal.
    static inline Event<bool> OnPreTutorialWatch;
    static inline Event<> OnPreTutorialAnimationEnd;

    explicit PreTutorialPopup(Kind kind) : kind(kind) {}

    Widget Layout();

    void OnEnable() override;
    void OnDisable() override;
    void OnDeviceBack() override {}
    void OnCloseButton() override;

private:
    Widgets Goal();
    Widget Prize();
    void ShowGoal();
    void OnWatchButtonClicked();
    void RunAnimation(int index) { StartRoutine(Reveal(index)); }
    Routine Reveal(int index);

    Kind kind;
    gameplay::ModeGame modeNumber{};
    Ref<Image> missionAnimal;
    Ref<Label> titleText, missionAmountText;
    Ref<Button> watchButton, closeButton;
    Ref<ui::ProgressView> timer;
    Ref<Animator> slotRewardAnimationSystem;
};

}  // namespace glimmer::popups
