/*
 * Checks the map button that offers a limited number of rewarded videos a day. The amount left and
 * its date are saved preferences, and CheckRewardedMapAvailability renews them when the day has
 * changed, then updates the label and the button. The tests move the date and the player's
 * segment, call that method and read the results back.
 */
#include "store/legacy/map_rewarded_button.h"

#include "ads/ads_manager.h"
#include "ads/map_rewarded_video_button_manager.h"
#include "content/segmentation/segmentation_controller.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/time/network_time_manager.h"
#include "platform/storage/preferences.h"
#include "tests/store/store_test.h"

namespace glimmer::store {
namespace {

class MapRewardedButton : public StoreTest {
protected:
    // Builds the button without its prefab. The label and the button are assigned by hand before
    // the first frame runs, as the component writes to both.
    ControlMapRewardedButton& Place() {
        SceneObject& object = SceneObject::Create("MapRewarded");
        ControlMapRewardedButton& button = object.Add<ControlMapRewardedButton>();
        button.MapRewardedBtn = object.AddChild("Button").Add<Button>();
        button.MapRewardedTxt = object.AddChild("Count").Add<Label>();
        return button;
    }
    // Taken from the network time, the clock that the saved date is compared with here, and cut to
    // midnight so that only the day counts.
    static DateTime Today() { return NetworkTimeManager::Instance()->UtcNow().Date(); }
};

TEST_F(MapRewardedButton, CountsItsDayAndStaysShutWithoutASegmentOrAnAd) {
    using content::SegmentationController;
    OpenMap();
    const int segment = SegmentationController::CurrentSegmentID();
    SegmentationController::SetCurrentSegmentID(0);
    ControlMapRewardedButton& button = Place();
    Do("run 0.1");
    EXPECT_EQ(button.MapRewardedTxt->Text(), "0") << "a player of no segment has none";
    EXPECT_FALSE(button.MapRewardedBtn->Object().IsActiveSelf());
    EXPECT_EQ(ControlMapRewardedButton::MapButtonDate(), Today());

    // The same day keeps what is left, and a shown ad has taken its one before it plays.
    ControlMapRewardedButton::SetRewardedVideoAmountInADay(3);
    button.CheckRewardedMapAvailability();
    EXPECT_EQ(button.MapRewardedTxt->Text(), "3");
    // Videos being left is not enough: the button shows only while an ad is loaded, so the
    // expectation follows the ad's state.
    EXPECT_EQ(button.MapRewardedBtn->Object().IsActiveSelf(), AdsManager::IsRewardedVideoReady());
    if (AdsManager::IsRewardedVideoReady()) {
        button.ShowReward();
        EXPECT_EQ(ControlMapRewardedButton::RewardedVideoAmountInADay(), 2);
    }

    // The next day begins again at the segment's amount.
    SegmentationController::SetCurrentSegmentID(std::max(segment, 1));
    // Yesterday's date makes the next check treat the saved 2 or 3 as used up and start over.
    ControlMapRewardedButton::SetMapButtonDate(Today().AddDays(-1));
    button.CheckRewardedMapAvailability();
    EXPECT_EQ(ControlMapRewardedButton::RewardedVideoAmountInADay(),
              SegmentationController::CurrentSegmentData().GamePlayData.MapRewarded5Daily);
    EXPECT_FALSE(MapRewardedVideoButtonManager().ObjectCanOpen());
}

TEST_F(MapRewardedButton, ReadsAnOlderDateAndTakesAnUnreadableOneForTheEarliest) {
    Start();
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::MapRewardButton, std::string("not a date"));
    EXPECT_EQ(ControlMapRewardedButton::MapButtonDate(), DateTime::MinValue());
    // The older form is a count of seconds since 1970: 1767225600 is midnight UTC on 1 January
    // 2026.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::MapRewardButton, std::string("1767225600"));
    EXPECT_EQ(ControlMapRewardedButton::MapButtonDate().Date(), DateTime(2026, 1, 1));
}

}  // namespace
}  // namespace glimmer::store
