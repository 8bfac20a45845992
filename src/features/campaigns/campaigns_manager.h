#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/config/products.h"
#include "features/campaigns/campaign_schedule.h"
#include "platform/graphics/art.h"
#include "platform/runtime/component.h"
#include "ui/bars/map_feature.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::inline platform {
class Label;
}

namespace glimmer::ui {
struct Popup;
}

namespace glimmer::features {

/// The store's discounted bundles, offered on the map in a repeating window by one of six heroes. Buying one blocks
/// the offers for 12 hours. Outlives scenes.
class CampaignsManager final : public Component, public ui::ISequenceElementOnFinish, public ui::IObjectCanOpen {
public:
    static constexpr double PurchaseBlockHours = 12;
    /// Day, month, year and time, as the purchase block is stored.
    static constexpr const char* StoredTimeForm = "dd/MM/yyyy HH:mm:ss";

    static inline Ref<CampaignsManager> Instance;

    Art chickBadge = "campaigns/badge_bear", roosterBadge = "campaigns/badge_squirrel",
        cowBadge = "campaigns/badge_fox", bullBadge = "campaigns/badge_rabbit",
        donkeySheepBadge = "campaigns/badge_hedgehog", rakeBadge = "campaigns/badge_babies";

    economy::SpecialDaysEnum specialDay = economy::SpecialDaysEnum::Blank;
    TimeSpan remainingCampaignTime;
    /// Local time.
    DateTime campaignEndDateTime;
    bool campaignPurchasedBlock = false, campaignWaitingBlock = false;

    economy::CampaignTypes CampaignType() const { return campaignType; }
    /// Picks the last active offer of that type, and moves the heroes on if the last run's offer has ended since.
    void SetCampaignType(economy::CampaignTypes type);
    /// None until the cycle has been read, and while no active offer fits.
    const std::optional<economy::Campaign>& CurrentCampaign() const { return currentCampaign; }

    void CheckCurrentCampaign();
    void CalculateCampaignTypeFromBuyerStatus();
    static Heroes GetCurrentHero();
    Art GetBadgeSprite() const;
    std::vector<economy::GiftClass> CurrentCampaignGiftList() const;
    bool CampaignHasRemoveAds() const;

    /// Keeps the label at the time left until the offer ends.
    void RemainingCampaignTimeCounter(Label& text);
    void OpenCampaignPopup();
    /// The map's step: opens the offer once every few sessions.
    void AutoOpenCampaignPopup();
    void CampaignSequenceStart() { AutoOpenCampaignPopup(); }
    /// Whether that popup's closing ends the map's step; answers yes once for each opening by the step.
    bool IsStepPopup(const ui::Popup* closed);
    bool ObjectCanOpen() override;
    static void SendPurchaserEvent(const std::string& id);
    static bool IsCampaignPopup(std::string_view id);
    void CampaignPurchased(const std::string& id);
    static void ClosePopupAndButton();

    /// Both go to the map's campaign step, if the scene has one.
    void OnSequenceElementCompleted() override;
    void OnSequenceElementNoAction() override;

    /// The special day of the economy's list that holds today, if any.
    void SpecialDayControl();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine CampaignPurchasedCountdown();
    Routine WaitThenBlock();
    Routine CountDownOn(Ref<Label> text);
    void OnPopupClosed(const ui::Popup* popup);
    bool HeroShouldChange() const;

    economy::CampaignTypes campaignType = economy::CampaignTypes::Blank;
    std::optional<economy::Campaign> currentCampaign;
    /// The offer opened as the map's step, whose closing ends it.
    bool stepIsOpen = false;
};

}  // namespace glimmer::features
