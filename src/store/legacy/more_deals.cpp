/*
 * Runs the shop's panel of deals, from wiring its buy buttons to folding it up again. OnEnable
 * subscribes the buttons and chooses the offers to show by lives, session number, earlier
 * purchases and removed ads. OpenMoreDeals unfolds the full lists, and OnDisable drops the
 * subscriptions and hides them again. The Show helpers skip unset references and indices past the
 * end, so a scene may leave some of the offers out.
 */
#include "store/legacy/more_deals.h"

#include <algorithm>
#include <array>
#include <map>

#include "ads/ads_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/widgets/label.h"
#include "store/purchasing/purchasing_manager.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::store {
namespace {

// Session numbers on which a campaign opens. The two lists share no number; if one were in both,
// the first list would win, as it is tested first.
constexpr std::array FirstCampaignSessions{3, 15, 25, 55, 100, 150, 180};
constexpr std::array SecondCampaignSessions{20, 35, 75, 130, 200, 350};
constexpr int BannerBuyer = 3;

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects) Show(object, shown);
}

void ShowAt(const std::vector<Ref<SceneObject>>& objects, size_t index) {
    if (index < objects.size()) Show(objects[index], true);
}

}  // namespace

// Maps the name of a button's parent object to a product id: "Small" gives "101_small". The match
// is exact and case-sensitive, so renaming an object in the scene cuts its button off from its
// product. An unknown name gives an empty string.
std::string MoreDeals::ProductOf(std::string_view parentName) {
    // The transparent std::less<> lets `find` take the string_view without making a string of it.
    static const std::map<std::string, std::string, std::less<>> products{{"StarterPack", "301_starter"},
                                                                          {"SpecialOffer", "302_special"},
                                                                          {"BestDeal", "303_best"},
                                                                          {"ExclusiveOffer", "304_exclusive"},
                                                                          {"Banner1", "201_welcome"},
                                                                          {"Banner2", "202_return"},
                                                                          {"Banner3", "203_loyal"},
                                                                          {"Banner4", "204_fan"},
                                                                          {"Banner5", "205_all"},
                                                                          {"Small", "101_small"},
                                                                          {"Medium", "102_medium"},
                                                                          {"Large", "103_large"},
                                                                          {"XL", "104_xl"},
                                                                          {"XXL", "105_xxl"},
                                                                          {"Extra", "106_extra"},
                                                                          {"Super", "107_super"},
                                                                          {"RemoveAds", "501_removeads"}};
    const auto found = products.find(parentName);
    return found == products.end() ? std::string() : found->second;
}

void MoreDeals::OnCreate() {
    Show(RestoreButton, false);
}

void MoreDeals::OnEnable() {
    if (RewardedAds) {
        // The amount is written only if there is a "Text" child that carries a label.
        if (SceneObject* text = RewardedAds->Find("Text"); text && text->Get<Label>()) {
            text->Get<Label>()->SetNumber(economy::GameEconomyInitializer::Current().rewardedVideoInAppShop.amount);
        }
    }
    for (const Ref<Button>& button : buttons) {
        const SceneObject* parent = button ? button->Object().Parent() : nullptr;
        const std::string id = parent ? ProductOf(parent->name) : std::string();
        // A button that is unset, has no parent or sits under an unknown name gets no handler.
        if (id.empty()) continue;
        // The id is captured by value, because the local string is gone when the tap comes.
        button->Clicked.Subscribe(this, [id] {
            Log::Info("SendPurchaserEvent: {}", id);
            if (PurchasingManager::Instance) PurchasingManager::Instance->Buy(id);
        });
    }
    // Offered only while a video is ready and none has been watched from here yet.
    Show(RewardedAds, !watchVideoOnce && AdsManager::IsRewardedVideoReady());
    Preferences::SetInt("BannerBuyer", BannerBuyer);

    const bool unlimited = economy::LifeManager::UnlimitedLifeActive();
    // The two gem shop entries exclude each other: one is for unlimited lives, the other for
    // counted ones. The timer is hidden only in the game scene, and OnDisable brings it back under
    // the same test.
    if (unlimited) {
        Show(LifesUnlimited, false);
        Show(LifesGemsShop, false);
        Show(LifesGemsShopUnlimited, true);
    } else {
        Show(LifesGemsShop, true);
        Show(LifesGemsShopUnlimited, false);
        if (ui::SceneController::IsCurrentSceneGame()) Show(LifesTimer, false);
    }

    Log::Info("Session : {}", SessionCount);
    const bool isBuyer = PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer) > 0;
    CampaignOpen = false;
    // Campaigns holds two pairs, each with the non-buyer's offer first. Session 15 shows index 1
    // to a buyer and 0 to others; session 35 shows 3 or 2. Other sessions open none.
    if (std::ranges::find(FirstCampaignSessions, SessionCount) != FirstCampaignSessions.end()) {
        ShowAt(Campaigns, isBuyer ? 1 : 0);
        CampaignOpen = true;
    } else if (std::ranges::find(SecondCampaignSessions, SessionCount) != SecondCampaignSessions.end()) {
        ShowAt(Campaigns, isBuyer ? 3 : 2);
        CampaignOpen = true;
    }
    if (Preferences::GetInt("BannerBuyer") == BannerBuyer) {
        ShowAt(Banners, 3);
        if (!CampaignOpen) ShowAt(Banners, 2);
    }
    ShowAt(InApps, 0);
    ShowAt(InApps, 1);
    // Comes after the offers are shown, so that an object which is also in one of those lists ends
    // up hidden.
    if (StaticPlayerPref::RemoveAdsActive()) ShowAll(RemoveAds, false);
}

void MoreDeals::OpenMoreDeals() {
    SessionCount = Preferences::GetInt("Session");
    ShowAll(InApps, true);
    ShowAll(Banners, true);
    if (ContentPanel) {
        // Only the height changes; the panel keeps its x.
        Vec2 position = ContentPanel->LocalPosition();
        position.y = ExpandedY;
        ContentPanel->SetLocalPosition(position);
    }
    Log::Info("Open More Delas");
    Show(MoreDealsBtn, false);
    // Must follow the ShowAll calls above, which would otherwise bring these objects back.
    if (StaticPlayerPref::RemoveAdsActive()) ShowAll(RemoveAds, false);
}

void MoreDeals::ShowRewarded() {
    // Tests again what OnEnable tested, since the video may no longer be ready by the time of the
    // tap.
    if (!AdsManager::IsRewardedVideoReady() || watchVideoOnce) return;
    AdsManager::Instance->ShowRewardedVideo("GemsShop");
    ui::PopupManager::Instance->ClosePopup(ui::PopupReferenceHolderGame::GemsShopOnlyCoinBar());
    watchVideoOnce = true;
    Show(RewardedAds, false);
}

void MoreDeals::OnDisable() {
    for (const Ref<Button>& button : buttons) {
        // Pairs with the Subscribe in OnEnable. Without it each reopening would add a handler, and
        // after two openings one tap would ask for the purchase twice.
        if (button) button->Clicked.Unsubscribe(this);
    }
    ShowAll(InApps, false);
    ShowAll(Banners, false);
    Show(MoreDealsBtn, true);
    // Undoes the hiding done in OnEnable: the unlimited sign or, in the game scene, the timer. The
    // state of lives is read afresh, so if unlimited lives began or ended meanwhile, the current
    // state decides.
    if (economy::LifeManager::UnlimitedLifeActive()) {
        Show(LifesUnlimited, true);
    } else if (ui::SceneController::IsCurrentSceneGame()) {
        Show(LifesTimer, true);
    }
}

}  // namespace glimmer::store
