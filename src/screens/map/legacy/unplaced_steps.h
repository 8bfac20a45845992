#pragma once

#include <functional>

#include "screens/map/steps/popup_steps.h"

// Map steps whose features the game doesn't have yet: the cloud save's login and the campaigns.
namespace glimmer::ui {

/// In a few chosen runs, reminds the player that progress can be saved to the cloud.
class FaceBookSequenceController final : public PopupStep {
public:
    static constexpr int FacebookLoginCheckSessions[] = {6, 31, 66, 91, 141, 221};

    void FaceBookSequenceStart(std::function<bool()> isLoggedIn);

private:
    static inline bool connectNowPopupShown = false;
};

/// Lets the campaign scheduler show its offer. The scheduler outlives scenes, and reports through the slot.
class CampaignSequenceController final : public AbstractSequenceController {
public:
    static inline Ref<CampaignSequenceController> Instance;

    void CampaignsSequenceStart(std::function<void()> askScheduler) { askScheduler(); }

    void OnCreate() override { ClaimSlot(Instance); }
};

}  // namespace glimmer::ui
