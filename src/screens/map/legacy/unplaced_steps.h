#pragma once

#include <functional>

#include "screens/map/steps/popup_steps.h"

// Map steps whose features the game doesn't have yet: the campaigns.
namespace glimmer::ui {

/// Lets the campaign scheduler show its offer. The scheduler outlives scenes, and reports through the slot.
class CampaignSequenceController final : public AbstractSequenceController {
public:
    static inline Ref<CampaignSequenceController> Instance;

    void CampaignsSequenceStart(std::function<void()> askScheduler) { askScheduler(); }

    void OnCreate() override { ClaimSlot(Instance); }
};

}  // namespace glimmer::ui
