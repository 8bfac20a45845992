/*
 * Ties each tester popup to its role in the popup catalogue, and adds the dated level unlock to a
 * scene where a preference asks for it.
 */
#include "qa/testers/testers_setup.h"

#include "content/unlock/level_unlock_manager.h"
#include "platform/storage/preferences.h"
#include "qa/testers/feature_testers.h"
#include "qa/testers/purchase_tester.h"
#include "ui/popup_stack/popup_catalogue.h"

namespace glimmer::qa {

using ui::PopupCatalogue;
using ui::PopupRole;

void RegisterTesterPopups() {
    // One mask of four scene kinds serves each registration below, so a role can be found by the
    // panel's buttons in the menu, on both maps and in a level.
    constexpr ui::In everywhere = ui::In::Menu | ui::In::Map | ui::In::RewardMap | ui::In::Game;
    PopupCatalogue::Add<RewardMapTestPopup>(PopupRole::RewardMapTest, everywhere);
    PopupCatalogue::Add<CrownTestPopup>(PopupRole::CrownTest, everywhere);
    // The treasure's manager lives only on the regular map.
    PopupCatalogue::Add<EndlessTreasureTestPopup>(PopupRole::EndlessTreasureTest, everywhere);
    PopupCatalogue::Add<PiggyTester>(PopupRole::PiggyTest, everywhere);
    PopupCatalogue::Add<DailyEventTestPopup>(PopupRole::DailyEventTest, everywhere);
    PopupCatalogue::Add<InterstitialAdsTestPopup>(PopupRole::InterstitialAdsTest, everywhere);
    PopupCatalogue::Add<SegmentationTestUI>(PopupRole::SegmentationTest, everywhere);
    PopupCatalogue::Add<TestSession>(PopupRole::SessionTest, everywhere);
    PopupCatalogue::Add<IAPTest>(PopupRole::IAPTest, everywhere);
}

void AddDatedUnlock(SceneObject& root) {
    // The preference is read when the scene is put together, so a change shows only in a scene
    // built after it. Zero adds no object.
    if (Preferences::GetInt("testButtons") == 0) return;
    root.AddChild("DatedUnlock").Add<content::LevelUnlockManager>();
}

}  // namespace glimmer::qa
