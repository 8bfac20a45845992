/*
 * Gives each tester popup a button on a page of the test panel. PlaceTesters pairs a page with a
 * popup role and a caption, and Place hands the panel a function that builds the button for that
 * pair.
 */
#include "qa/testers/tester_pages.h"

#include "platform/widgets/button.h"
#include "qa/panel/panel_pages.h"
#include "qa/panel/test_panel.h"
#include "ui/kit/kit.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::qa {

using namespace ui;

namespace {

// The caption is kept as a bare pointer until the button is built, so it must outlive this call,
// as the string literals below do.
void Place(PanelPage page, PopupRole role, const char* caption) {
    AddToPage(page, [role, caption] {
        return SmallButton(Phrase(caption), Hue::Blue)
            .Named("Open" + EnumName(role))
            .Width(560)
            .Set<Button>([role](Button& button) {
                // The popup is looked up at the press, so the button holds no pointer to it.
                // Without one in the scene the press does nothing.
                button.BoundClicked.Subscribe(&button, [role] {
                    if (const Popup* tester = PopupInThisScene(role)) PopupManager::Instance->OpenPopup(tester);
                });
            });
    });
}

}  // namespace

void PlaceTesters() {
    Place(PanelPage::Game, PopupRole::SessionTest, "Session tester");
    Place(PanelPage::Reward, PopupRole::RewardMapTest, "Reward map tester");
    Place(PanelPage::PiggyBank, PopupRole::PiggyTest, "Piggy bank tester");
    Place(PanelPage::EndlessTreasure, PopupRole::EndlessTreasureTest, "Endless treasure tester");
    Place(PanelPage::CrownTest, PopupRole::CrownTest, "Crown tester");
    Place(PanelPage::DailyEvent, PopupRole::DailyEventTest, "Daily event tester");
    Place(PanelPage::Segmentation, PopupRole::SegmentationTest, "Segment tester");
    Place(PanelPage::IAPTest, PopupRole::IAPTest, "Purchase tester");
    Place(PanelPage::AdsInterstitial, PopupRole::InterstitialAdsTest, "Interstitial tester");
}

}  // namespace glimmer::qa
