#include "qa/testers/tester_pages.h"

#include "content/unlock/level_unlock_manager.h"
#include "platform/widgets/button.h"
#include "qa/panel/panel_pages.h"
#include "ui/kit/kit.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::qa {

using namespace ui;

namespace {

/// The tester of the scene the panel stands in.
const Popup* TesterPopup(PopupRole role) {
    if (SceneController::IsCurrentSceneMenu()) return FindPopup(role, In::Menu);
    if (SceneController::IsCurrentSceneGame()) return FindPopup(role, In::Game);
    if (SceneController::IsCurrentSceneMapReward()) return FindPopup(role, In::RewardMap);
    if (SceneController::IsCurrentSceneMapAny()) return FindPopup(role, In::Map);
    return nullptr;
}

void Place(PanelPage page, PopupRole role, std::string caption) {
    AddToPage(page, [role, caption] {
        return SmallButton(caption, Hue::Blue)
            .Named("Open" + EnumName(role))
            .Width(560)
            .Set<Button>([role](Button& button) {
                button.BoundClicked.Subscribe(&button, [role] {
                    if (const Popup* tester = TesterPopup(role)) PopupManager::Instance->OpenPopup(tester);
                });
            });
    });
}

/// One of the dated unlock's stage buttons; there is nothing to act on away from a tester's map.
void PlaceStageButton(const char* name, const char* caption, void (content::LevelUnlockManager::*action)()) {
    AddToPage(PanelPage::Map, [=] {
        return SmallButton(caption, Hue::Blue).Named(name).Width(560).Set<Button>([action](Button& button) {
            button.BoundClicked.Subscribe(&button, [action] {
                if (content::LevelUnlockManager::instance) (*content::LevelUnlockManager::instance.*action)();
            });
        });
    });
}

}  // namespace

void PlaceTesters() {
    PlaceStageButton("OpenNextStage", "Open next stage", &content::LevelUnlockManager::UpdateStageTest);
    PlaceStageButton("ResetLevelUnlock", "Reset level unlock", &content::LevelUnlockManager::DeleteDataTest);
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
