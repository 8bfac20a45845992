/*
 * Builds the campaign popup from the manager's current campaign, and the map button that opens it.
 * A tap on the watch button goes to the manager; its OnRewardedWatched event comes back here and
 * starts the unlock animation, which saves the count and then raises the popup's own event to let
 * the manager check for the end. The count lives in the manager, while the popup copies the
 * campaign when it is enabled. Locks are found by their position among the children, so the layout
 * and the methods that index into it must change together.
 */
#include "features/rewarded_campaign/rewarded_campaign_popup.h"

#include "ads/ads_manager.h"
#include "economy/gifts/gift_look.h"
#include "features/rewarded_campaign/rewarded_campaign_manager.h"
#include "foundation/connection/internet_connection_listener.h"
#include "platform/graphics/particle_system.h"
#include "platform/runtime/log.h"
#include "store/purchasing/purchasing_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::features {
namespace {

using namespace ui;

/// The store product whose price tells what the bundle is worth.
constexpr const char* PrizeProduct = "whistle_210_large";
// The icons in a slot are fractions of this: the lock is 84, the tick 90 and the burst 156, so the
// burst reaches past the slot's edge.
constexpr float SlotSide = 120;

// Null while there is no manager, so callers test it before use.
RewardedCampaignManager* Manager() {
    return RewardedCampaignManager::Instance.Get();
}

const char* Flag(bool value) {
    return value ? "True" : "False";
}

/// A locked ad: the lock, what it turns into, and the burst that plays between them.
Widget AdSlot(int number) {
    // The order of the children is a contract: RefreshTexts and PlayUnlockAnimation take child 0
    // as the lock, child 1 as the tick, and the first child of child 2 as the burst.
    return Stack({
                     Icon("icons/lock", SlotSide * 0.7f).Named("Locked"),
                     Icon("icons/tick", SlotSide * 0.75f).Named("Unlocked").Hidden(),
                     Stack({Icon("kit/sparkle", SlotSide * 1.3f)
                                .Tinted(Theme::Gold)
                                .Add<Spin>(180.0f)
                                .Named("Burst")
                                .Hidden()}),
                 })
        .Named(fmt::format("Ad{}", number))
        .Background("kit/round_cream")
        .Size(SlotSide, SlotSide);
}

}  // namespace

Widget RewardedCampaignPopup::Layout() {
    const NewRewardedCampaign& campaign = Manager() ? Manager()->CurrentCampaign() : RewardedCampaignManager::Empty();
    // The video sign takes index 0, so ad number i sits at child i. A campaign of 3 ads gives 4
    // children.
    Widgets slots{Icon("icons/video", SlotSide * 0.8f).Named("Start")};
    for (int i = 1; i <= campaign.rewardCount; ++i) slots.push_back(AdSlot(i));
    Widgets gifts;
    if (Manager()) {
        for (const economy::GiftClass& gift : Manager()->GetCurrentCampaignGifts().giftClasses) {
            gifts.push_back(GiftCell(economy::GiftIcon(gift.giftType), economy::GiftAmountText(gift), 150));
        }
    }
    // clang-format off
    return Dialog(Phrase("WATCH AND WIN"), {
        Shining(Icon("rewards/chest_gold", 260).Add<Bob>(), 460).With({
            Sticker(&prizeBadgeText).Scale(0.85f).At(Anchor::TopRight, {-30, -40}),
        }).Height(300),
        Row(gifts, 10).Named("Gifts").Bind(&giftsRow),
        Well({Column({
            Row(slots, 10).Named("Locks").Bind(&lockObject),
            ProgressBar({}, BarColor::Gold).Width(640).Bind(&progressBar),
        }, 16)}),
        Paragraph(&levelDescriptionText).Width(700),
        AdButton(Phrase("WATCH")).Named("WatchAd").Bind(&rewardWatchButton).Bind(&watchButton),
    });
    // clang-format on
}

// The campaign and its count must be set before RefreshTexts, which reads both. The button takes
// its first state straight from the ads manager, as OnAdStatus only tells of later reports.
void RewardedCampaignPopup::OnEnable() {
    PopupEnums::OnEnable();
    if (!Manager()) return;
    _currentCampaign = Manager()->CurrentCampaign();
    _rewardCount = _currentCampaign.rewardCount;
    prizeBadgeText->SetText(store::PurchasingManager::PriceTextOr(PrizeProduct, ""));
    RefreshTexts();
    ChangeButtonStatus(store::AdsManager::IsRewardedVideoReady());
    // A closing in the middle of the last unlock left the bundle unpaid.
    if (_rewardCount > 0 && Manager()->rewardedAdCount >= _rewardCount) Manager()->CheckIfRewardedEnds();
}

void RewardedCampaignPopup::OnStart() {
    rewardWatchButton->Clicked.Subscribe(this, [] {
        if (Manager()) Manager()->OpenRewardVideo();
    });
    if (!Manager()) return;
    Manager()->OnRewardedWatched.Subscribe(this, [this] { StartRoutine(PlayUnlockAnimation()); });
    // The subscriber's key is the manager, not the popup, and OnDisable has to unsubscribe with
    // the same key.
    _checkIfRewardedEnds.Subscribe(Manager(), [] {
        if (Manager()) Manager()->CheckIfRewardedEnds();
    });
    Manager()->OnAdStatus.Subscribe(this, &RewardedCampaignPopup::ChangeButtonStatus);
}

void RewardedCampaignPopup::OnDisable() {
    PopupEnums::OnDisable();
    if (!Manager()) return;
    Manager()->OnRewardedWatched.Unsubscribe(this);
    _checkIfRewardedEnds.Unsubscribe(Manager());
    Manager()->OnAdStatus.Unsubscribe(this);
}

// Needs a manager. Sets everything that follows from the count at once, without animation, so it
// serves both the opening and the end of an unlock.
void RewardedCampaignPopup::RefreshTexts() {
    const int count = Manager()->rewardedAdCount;
    // 2 ads watched of 5 fill the bar to 0.4; a campaign without ads shows an empty bar instead of
    // dividing by zero.
    progressBar->SetValue(_rewardCount > 0 ? static_cast<float>(count) / static_cast<float>(_rewardCount) : 0.0f);
    levelDescriptionText->SetText(Tr(Phrase("{0} levels to lose rewards."),
                                     _currentCampaign.EndingLevel - RewardedCampaignManager::CurrentLevel()));
    const std::vector<SceneObject*>& locks = lockObject->Children();
    // Starts at 1 to pass over the video sign, and stops at the last slot if the count is larger
    // than the number of locks.
    for (int i = 1; i <= count && i < std::ssize(locks); ++i) {
        locks[static_cast<std::size_t>(i)]->Children().at(0)->SetActive(false);
        locks[static_cast<std::size_t>(i)]->Children().at(1)->SetActive(true);
    }
}

void RewardedCampaignPopup::ChangeButtonStatus(bool isActive) {
    Log::Info("Rewarded Campaign Popup : Changed button status: {0}", Flag(isActive));
    Log::Info("Rewarded Campaign Popup: Rewarded Ad Active: {0}", Flag(store::AdsManager::IsRewardedVideoReady()));
    watchButton->SetActive(isActive);
}

// Opens the lock of the ad just watched, then fills the bar. The manager has already raised the
// count, so the count itself is the index of that slot. About 1.7 seconds pass (0.2 + 1 + 0.5)
// before the campaign's end is checked.
Routine RewardedCampaignPopup::PlayUnlockAnimation() {
    const int count = Manager()->rewardedAdCount;
    const std::vector<SceneObject*>& slots = lockObject->Children();
    // A count without a slot skips the burst, but the bar, the saving and the end check still
    // follow.
    if (count >= 1 && count < std::ssize(slots)) {
        SceneObject& slot = *slots[static_cast<std::size_t>(count)];
        SceneObject& lock = *slot.Children().at(0);
        SceneObject& unlocked = *slot.Children().at(1);
        SceneObject& burst = *slot.Children().at(2)->Children().at(0);
        co_await WaitFor::Seconds(0.2);
        lock.SetActive(false);
        burst.SetActive(true);
        unlocked.SetActive(true);
        co_await WaitFor::Seconds(1);
        burst.SetActive(false);
    }
    progressBar->AnimateTo(_rewardCount > 0 ? static_cast<float>(count) / static_cast<float>(_rewardCount) : 0, 0.5f);
    co_await WaitFor::Seconds(0.5);
    // The count is stored before the event below lets the manager pay the bundle.
    Manager()->SaveData();
    RefreshTexts();
    _checkIfRewardedEnds.Raise();
}

Widget RewardedCampaignMapButton::Face() {
    // The component must exist before its layout, since Layout binds the widgets to the
    // component's own members.
    return Stack({}).Named("RewardedCampaign").Prepare([](SceneObject& object) {
        object.Add<RewardedCampaignMapButton>().Layout().AddTo(object);
    });
}

Widget RewardedCampaignMapButton::Layout() {
    const ParticleRecipe sparkles{.art = "effects/spark",
                                  .rate = 6,
                                  .loop = true,
                                  .life = 0.8f,
                                  .radius = {40, 90},
                                  .size = {30, 56},
                                  .colors = {Theme::Gold},
                                  .sizeOverLife = {0, 1, 0}};
    // clang-format off
    return Tappable(Stack({
        Icon("rewards/chest_gold", 150).Add<Bob>(),
        Icon("icons/video", 84).At(Anchor::BottomRight, {-24, 26}),
        Box().Add<ParticleSystem>(sparkles).Hidden().Bind(&particle),
    }).Size(170, 160)).Named("OpenRewardedCampaign").Bind(&campaignButton).OnClick(this, &RewardedCampaignMapButton::OnClick);
    // clang-format on
}

// The sparks stand for a connection. They are set here and after each tap, not while the button
// merely stays in sight.
void RewardedCampaignMapButton::OnEnable() {
    SetParticle(InternetConnectionListener::IsOnline());
}

// Offline, the tap opens the no-connection popup instead of the campaign; either way the sparks
// are brought in line with what the tap found.
void RewardedCampaignMapButton::OnClick() {
    if (InternetConnectionListener::IsOnline()) {
        if (Manager()) Manager()->OpenCampaignPopup();
        SetParticle(true);
    } else {
        if (const Popup* popup = PopupReferenceHolderMap::NoConnection()) PopupManager::Instance->OpenPopup(popup);
        SetParticle(false);
    }
}

void RewardedCampaignMapButton::SetParticle(bool shown) {
    if (particle) particle->SetActive(shown);
}

}  // namespace glimmer::features
