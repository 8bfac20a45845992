/*
 * Builds the older deals page by hand and checks which campaigns, banners and packages it shows,
 * and which product a button buys. The page decides what to show when it is activated, and
 * deactivating it puts it back to its folded state. A button has no product id of its own: it
 * comes from the name of the row that holds it.
 */
#include "store/legacy/more_deals.h"

#include "platform/storage/preferences.h"
#include "store/purchasing/purchasing_manager.h"
#include "tests/store/store_test.h"

namespace glimmer::store {
namespace {

class OlderDeals : public StoreTest {
protected:
    /// The page with four campaigns, five banners, two packages and a button in a "Small" row.
    MoreDeals& Page(SceneObject*& smallRow) {
        SceneObject& object = SceneObject::Create("MoreDeals");
        // Inactive while the lists are filled, so the page does not set itself up with empty ones.
        object.SetActive(false);
        MoreDeals& deals = object.Add<MoreDeals>();
        // Children start hidden, so whatever is visible later was switched on by the page.
        const auto hidden = [&](const std::string& name) {
            SceneObject& child = object.AddChild(name);
            child.SetActive(false);
            return Ref<SceneObject>(child);
        };
        for (int i = 0; i < 4; ++i) deals.Campaigns.push_back(hidden(fmt::format("Campaign{}", i)));
        // The names count from 1 and the list from 0, so Banners[2] is "Banner3".
        for (int i = 0; i < 5; ++i) deals.Banners.push_back(hidden(fmt::format("Banner{}", i + 1)));
        for (int i = 0; i < 3; ++i) deals.InApps.push_back(hidden(fmt::format("InApp{}", i)));
        deals.MoreDealsBtn = hidden("MoreDealsBtn");
        deals.ContentPanel = object.AddChild("Content");
        smallRow = &object.AddChild("Small");
        deals.buttons.push_back(smallRow->AddChild("Buy").Add<Button>());
        return deals;
    }
};

TEST_F(OlderDeals, ShowsItsBannersByTheSessionAndBuysWhatTheLiveStoreDoesNotSell) {
    Start();
    SceneObject* small = nullptr;
    MoreDeals& deals = Page(small);
    // Set before the activation below, because the choice of banners is made at that moment.
    deals.SessionCount = 15;
    deals.Object().SetActive(true);
    EXPECT_TRUE(deals.CampaignOpen);
    EXPECT_TRUE(deals.Campaigns[0]->IsActiveSelf()) << "a player who never bought";
    EXPECT_FALSE(deals.Banners[2]->IsActiveSelf()) << "a campaign takes the third banner's place";
    EXPECT_TRUE(deals.Banners[3]->IsActiveSelf());
    EXPECT_TRUE(deals.InApps[0]->IsActiveSelf() && deals.InApps[1]->IsActiveSelf());
    EXPECT_FALSE(deals.InApps[2]->IsActiveSelf());
    EXPECT_EQ(Preferences::GetInt("BannerBuyer"), 3);

    std::string failed;
    PurchasingManager::OnPurchaseFail.Subscribe(this, [&](const std::string& id) { failed = id; });
    // The button lies in the row "Small", which gives "101_small". The event is logged before the
    // store refuses the id.
    small->GetInChildren<Button>()->Click();
    Do("run 1");
    EXPECT_EQ(Logged("SendPurchaserEvent: 101_small"), 1);
    EXPECT_EQ(failed, "101_small") << "no such product in the live catalogue";

    deals.OpenMoreDeals();
    EXPECT_EQ(deals.ContentPanel->LocalPosition().y, MoreDeals::ExpandedY);
    EXPECT_TRUE(deals.InApps[2]->IsActiveSelf());
    EXPECT_FALSE(deals.MoreDealsBtn->IsActiveSelf());
    deals.Object().SetActive(false);
    // IsActiveSelf reads the object's own flag, so this shows that the page hid the package itself
    // and not merely that its parent is off.
    EXPECT_FALSE(deals.InApps[0]->IsActiveSelf());
    EXPECT_TRUE(deals.MoreDealsBtn->IsActiveSelf());
}

TEST_F(OlderDeals, NamesTheProductsByTheirRows) {
    for (const auto& [row, id] :
         {std::pair("StarterPack", "301_starter"), std::pair("Banner5", "205_all"), std::pair("Super", "107_super"),
          std::pair("RemoveAds", "501_removeads"), std::pair("Elsewhere", "")}) {
        EXPECT_EQ(MoreDeals::ProductOf(row), id) << row;
    }
}

}  // namespace
}  // namespace glimmer::store
