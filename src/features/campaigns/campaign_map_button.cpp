/*
 * Puts the running campaign on the map as a tappable badge with its discount and countdown. Face
 * creates the controller and hangs its Layout beneath it; OnEnable then fills the bound widgets
 * from CampaignsManager.
 */
#include "features/campaigns/campaign_map_button.h"

#include "features/campaigns/campaigns_manager.h"
#include "ui/kit/kit.h"

namespace glimmer::features {

using namespace ui;

Widget CampaignMapButtonController::Face() {
    // The component must exist before Layout runs, as Layout binds widgets to this instance's
    // fields.
    return Stack({}).Named("Campaign").Prepare([](SceneObject& object) {
        object.Add<CampaignMapButtonController>().Layout().AddTo(object);
    });
}

Widget CampaignMapButtonController::Layout() {
    // clang-format off
    return Tappable(Column({
        Icon("campaigns/badge_bear", 160).Bind(&badgeImage).Add<Pulse>(0.03f).With({
            Stack({Text("", Theme::Light).FontSize(34).OneLine().Bind(&discountText)}).Background("kit/badge")
                // Far enough in that the right-hand column's edge, and its pulse, never cut it.
                .Size(96, 60).At(Anchor::TopRight, {-36, -12}),
        }),
        Text("", Theme::LightNote).FontSize(32).OneLine().Bind(&timerText),
    }, -8)).Named("OpenCampaign").Width(180).Bind(&campaignButton)
        .OnClick(this, [] { if (CampaignsManager::Instance) CampaignsManager::Instance->OpenCampaignPopup(); });
    // clang-format on
}

void CampaignMapButtonController::OnEnable() {
    // Without a manager the texts stay as they were laid out, empty.
    if (!CampaignsManager::Instance) return;
    CampaignsManager& manager = *CampaignsManager::Instance;
    badgeImage->SetSprite(manager.GetBadgeSprite());
    const auto& campaign = manager.CurrentCampaign();
    // A discount of 30 reads "%30"; with no campaign the sticker's text is emptied.
    discountText->SetText(campaign ? fmt::format("%{}", campaign->discountPercentage) : std::string{});
    manager.RemainingCampaignTimeCounter(*timerText);
}

}  // namespace glimmer::features
