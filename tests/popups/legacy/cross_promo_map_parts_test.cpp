/*
 * Checks two small parts of the legacy map promotion: a frame that reveals its close crosses after
 * a delay, and a promo whose tap picks a popup from the level unlock state and the network time.
 * Both parts are added to bare scene objects, so the tests need no finished popup around them.
 */
#include "popups/notices/legacy/cross_promo_map_parts.h"

#include "content/unlock/level_unlock_manager2.h"
#include "tests/store/store_test.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

class CrossPromoMapParts : public store::StoreTest {
protected:
    // One round may not be enough, because another popup can open once the first has closed. The
    // wait inside the loop lets it appear before the next check.
    void OnAClearMap() {
        OpenMap();
        while (ui::PopupManager::Instance->ActivePopup()) {
            ui::PopupManager::Instance->CloseAllPopups();
            Do("until ready");
        }
    }
};

TEST_F(CrossPromoMapParts, TheCrossComesAMomentAfterItsFrame) {
    Start();
    SceneObject& frame = SceneObject::Create("LateOpen");
    SceneObject &cross = frame.AddChild("Cross"), &android = frame.AddChild("androidCross"),
                &ios = frame.AddChild("iosCross");
    cross.SetActive(false);
    // The frame stays off while the component is added and its fields are filled, so switching it
    // on starts the delay with the crosses already in place.
    frame.SetActive(false);
    LateOpen& late = frame.Add<LateOpen>();
    late.Cross = cross;
    late.androidCross = android;
    late.iosCross = ios;
    frame.SetActive(true);
    Do("run 0.5");
    // The two platform crosses began active, so the component itself must have hidden them.
    EXPECT_FALSE(android.IsActiveSelf());
    EXPECT_FALSE(ios.IsActiveSelf());
    EXPECT_FALSE(cross.IsActiveSelf());
    Do("run 1");
    EXPECT_TRUE(android.IsActiveSelf());
    EXPECT_TRUE(cross.IsActiveSelf());
    EXPECT_FALSE(ios.IsActiveSelf());
    frame.SetActive(false);
    // The cross's own flag is off again, not merely hidden by its parent.
    EXPECT_FALSE(cross.IsActiveSelf());
}

TEST_F(CrossPromoMapParts, ATapOffersTheLevelsToComeOrSaysThereIsNoConnection) {
    OnAClearMap();
    LevelCrossPromo& promo = SceneObject::Create("LevelCrossPromo").Add<LevelCrossPromo>();
    promo.Tap();
    Do("run 1");
    // Both answers are valid, since they depend on the level content. The expected popup follows
    // the same managers.
    const bool isDue = content::LevelUnlockManager2::Instance->AreAllLevelsUnlocked() ||
                       content::LevelUnlockManager2::Instance->CanUnlockNewLevels();
    EXPECT_EQ(Popups(), isDue ? "UnlockLevels" : "NewLevels2");
    promo.Tap();
    Do("run 1");
    EXPECT_EQ(Popups(), isDue ? "UnlockLevels" : "NewLevels2") << "not over a popup";
}

TEST_F(CrossPromoMapParts, WithoutNetworkTimeATapSaysThereIsNoConnection) {
    // The time service fails before the map opens, so no network time has been fetched by the tap.
    Do("service time fail");
    OnAClearMap();
    SceneObject::Create("LevelCrossPromo").Add<LevelCrossPromo>().Tap();
    Do("run 1");
    EXPECT_EQ(Popups(), "NoConnection");
}

}  // namespace
}  // namespace glimmer::popups
