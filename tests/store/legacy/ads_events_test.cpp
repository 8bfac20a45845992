/*
 * Builds small scenes by hand and checks that the ad holder pays a reward only in the scene called
 * "map". The holder is created once and outlives the scene loads, while the icon and the editor
 * with the reward settings come anew with each scene. A test sets currentReward, calls
 * CheckRewardedAds and then looks at the gems, the lives and the icon.
 */
#include "store/legacy/ads_events.h"

#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "gameplay/legacy/level_editor_base.h"
#include "platform/runtime/scenes.h"
#include "platform/widgets/image.h"
#include "tests/store/store_test.h"

namespace glimmer::store {
namespace {

class OlderAdHolder : public StoreTest {
protected:
    /// A scene of that name with the older map's reward icon and the first version's settings.
    void Load(const std::string& name) {
        Scenes::Register({name, [](SceneObject& root) {
                              SceneObject& icon = root.AddChild("Canvas").AddChild("Reward");
                              icon.Add<Image>();
                              // Hidden at first, so an icon that shows later proves that a reward
                              // was paid.
                              icon.SetActive(false);
                              auto& editor = root.AddChild("LevelEditorBase").Add<gameplay::LevelEditorBase>();
                              editor.rewardedGems = 40;
                              editor.admobUIDAndroid = "android-id";
                          }});
        Scenes::LoadNow(name);
        Do("run 0.1");
    }
    static bool IconShown() { return Scenes::Find("Canvas")->Find("Reward")->IsActiveSelf(); }
    static std::string IconFace() { return Scenes::Find("Canvas")->Find("Reward")->Get<Image>()->Sprite().Name(); }
};

TEST_F(OlderAdHolder, PaysAWatchedAdOnlyOnTheOlderMap) {
    Start();
    AdsEvents& holder = SceneObject::Create("AdsEvents").Add<AdsEvents>();
    EXPECT_EQ(AdsEvents::THIS.Get(), &holder);
    EXPECT_FALSE(AdsEvents::IsRewardedReady());

    // This scene has the same objects as "map" below, so only its name can be the reason that
    // nothing is paid.
    Load("elsewhere");
    holder.currentReward = RewardedAdsType::GetGems;
    const int coins = economy::GemManager::Gems();
    holder.CheckRewardedAds();
    EXPECT_EQ(economy::GemManager::Gems(), coins);
    EXPECT_FALSE(IconShown());

    Load("map");
    EXPECT_TRUE(AdsEvents::THIS) << "it outlives the scene";
    // The holder has taken the id over from the editor of the scene just loaded.
    EXPECT_EQ(holder.admobUIDAndroid, "android-id");
    holder.CheckRewardedAds();
    EXPECT_EQ(economy::GemManager::Gems(), coins + 40);
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(IconFace(), holder.rewardSprites[0].Name()) << "coins wear the first face";

    // Starting from one life makes the refill visible, since this reward fills the lives up to the
    // maximum.
    economy::LifeManager::SetSingleLifeCount(1);
    holder.currentReward = RewardedAdsType::GetLifes;
    holder.CheckRewardedAds();
    EXPECT_EQ(economy::LifeManager::SingleLifeCount(), economy::LifeManager::maxLifeCount);
    EXPECT_EQ(IconFace(), holder.rewardSprites[1].Name()) << "a life wears the second";
    EXPECT_NE(holder.rewardSprites[0], holder.rewardSprites[1]);
    holder.currentReward = RewardedAdsType::GetGoOn;
    holder.CheckRewardedAds();
    // This reward adds no gems: the sum is still the 40 from the first payment.
    EXPECT_EQ(economy::GemManager::Gems(), coins + 40);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

}  // namespace
}  // namespace glimmer::store
