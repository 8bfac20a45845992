#pragma once

#include "ui/popup_stack/popup.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::popups {

/// The step of every level's opening that shows the goal for a moment, with an offer of bombs if a video is ready.
class PreTutorial final : public Component {
public:
    static constexpr float OfferSeconds = 4;

    static inline Ref<PreTutorial> Instance;
    static inline int ModeNumber = 0;
    /// The player has asked for this level's video.
    static inline bool RewardButton = false;

    /// From the video on, it is the gift and not the popup that ends the step.
    bool isAnimating = false;

    /// False too outside a level.
    static bool IsPreTutorialActive() { return Instance && Instance->activePopup; }
    const ui::Popup* ActivePopup() const { return activePopup; }

    /// The start of the step.
    void StartPreTutorialActions();
    /// Harmless with nothing open, or while it is closing.
    void ClosePopup();
    /// Lets the opening go on, once.
    void OnEventFinished();
    void OnWatchButtonClick();
    /// With true the offer stays open to reveal its prize.
    void SetTutorialPopup(bool state);

    void OnCreate() override;
    void OnStart() override;

private:
    void OnOfferAccepted(bool closesPopup);
    void OnGiftSettled();
    Routine Close();

    const ui::Popup* activePopup = nullptr;
    RoutineHandle closing;
    bool canTutorialPopup = false, isGiftSettled = false, isFinished = false;
};

}  // namespace glimmer::popups
