/*
 * Draws the shop's strip of daily reward steps, its countdown and the two popups that explain it.
 * The banner makes one card for each step, choosing the card's class by the step's type name, and
 * every card compares its own index with the shared current step to show itself as taken,
 * claimable or locked. A claim grants the gift and moves that shared step on, and the step's
 * change event makes the cards redraw. The timer notices the start of a new day and resets the
 * manager, whose reset event refills the existing cards. The lesson claims the first step through
 * a card of its own.
 */
#include "features/shop_rewards/shop_rewards_banner.h"

#include "ads/ads_manager.h"
#include "claim/flights/claim_manager.h"
#include "economy/gifts/gift_look.h"
#include "economy/wallet/gift_manager.h"
#include "features/shop_rewards/shop_rewards_data_model.h"
#include "features/shop_rewards/shop_rewards_manager.h"
#include "foundation/connection/internet_connection_listener.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/text/localization.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::features {
namespace {

using namespace ui;
using services::EventAnalyticsManager;
using store::AdsManager;

/// The outlines of the orange and the grey button's captions, and the grey of the video sign.
constexpr Color OrangeOutline = Color::Hex(0x9a4606), GreyOutline = Color::Hex(0x4c5078),
                GreyWatch = Color::Hex(0xd8d8e4);

// Dereferences the instance without a test, so code that can run without the manager checks
// ShopRewardsManager::Instance first.
ShopRewardsManager& Rewards() {
    return *ShopRewardsManager::Instance;
}

// The enumerator's name, as the analytics events report the gift.
std::string KindName(const economy::GiftClass& gift) {
    return std::string(EnumName(gift.giftType));
}

/// Where the lesson's hand taps its button: low in its right corner, where the glove leaves the word in sight.
constexpr Vec2 ButtonCorner{0.82f, 0.22f};

/// The lesson's card and words above the shop's strip, the card over the first step that it stands for, so that the
/// strip itself and the packages below stay in sight. It follows the strip while the shop still moves.
class AboveTheStrip final : public Component {
public:
    void Update() override;

private:
    /// Between the strip and the lesson, and from the screen's edges.
    static constexpr float Gap = 20, Margin = 16;
};

// Works out each frame where the lesson belongs and moves it there. All rectangles are first
// brought into the parent's space, so that the strip and the lesson can be compared although they
// live in different popups.
void AboveTheStrip::Update() {
    const Popup* shop = PopupReferenceHolderMap::GemsShop();
    // The lookup starts from the shop's object in the scene, which may be missing; the strip is
    // then null and the lesson is left where it is.
    const ShopRewardsBanner* strip =
        shop && shop->ObjectInScene ? shop->ObjectInScene->GetInChildren<ShopRewardsBanner>() : nullptr;
    const ShopRewardStepView* first = strip ? strip->Object().GetInChildren<ShopRewardStepView>() : nullptr;
    SceneObject* parent = Object().Parent();
    // Without the strip in sight the lesson keeps the middle of the screen.
    if (!first || !first->Object().IsActive() || !parent || Object().ChildCount() == 0) return;

    const Affine toLocal = parent->ToWorld().Inverse();
    const Rect stripArea = toLocal.Bounds(RectTransform::Of(strip->Object()).WorldRect());
    const Rect step = toLocal.Bounds(RectTransform::Of(first->Object()).WorldRect());
    const Rect screen = RectTransform::Of(*parent).LocalRect();
    RectTransform& own = RectTransform::Of(Object());
    const Rect lesson = toLocal.Bounds(own.WorldRect());
    // Where the card stands in the lesson, which is its right end when read from the right.
    const float cardOffset =
        toLocal.Bounds(RectTransform::Of(Object().Child(0)).WorldRect()).Center().x - lesson.Center().x;

    const Vec2 half = lesson.Size() / 2.0f;
    // Puts the card, not the whole lesson, over the step. With the step at x = -300 and the card
    // 280 left of the lesson's middle, the lesson's centre goes to -20. Its lower edge ends up Gap
    // above the strip.
    Vec2 centre{step.Center().x - cardOffset, stripArea.max.y + Gap + half.y};
    // On a screen from -540 to 540 and with a lesson 800 wide, x stays within -124 and 124. The
    // std::max keeps the upper bound from falling below the lower one when the lesson is wider
    // than the screen, as std::clamp requires.
    centre.x = std::clamp(centre.x, screen.min.x + Margin + half.x,
                          std::max(screen.min.x + Margin + half.x, screen.max.x - Margin - half.x));
    // The screen's top edge wins over the gap: with too little room the lesson comes down towards
    // the strip.
    centre.y = std::min(centre.y, screen.max.y - Margin - half.y);
    // The lesson is anchored to its parent's centre, so its position is an offset from there.
    const Vec2 wanted = centre - screen.Center();
    // Differences of up to half a unit are ignored, so the position is not rewritten every frame
    // once the lesson has settled.
    if (glm::length(wanted - own.AnchoredPosition()) > 0.5f) own.SetAnchoredPosition(wanted);
}

}  // namespace

// A step.

template <class View>
Widget ShopRewardStepView::Face(float width) {
    // The view is added first and then lays itself out, because Layout binds the widgets to the
    // view's members and asks it for the parts that differ by kind.
    return Stack({}).Prepare([width](SceneObject& object) { object.Add<View>().Layout(width).AddTo(object); });
}

// The claim button, the pill and the tick share one place, and SetStepUI decides which of them are
// seen. The width is kept because InstantiateFlyText limits its text by it.
Widget ShopRewardStepView::Layout(float cardWidth) {
    width = cardWidth;
    // clang-format off
    return Column({
        Stack({
            Icon({}, 120).Offset({0, 14}).Bind(&rewardImage),
            Text(&rewardCount, Theme::Number).FontSize(42).OneLine().At(Anchor::Bottom, {0, 26}),
            Icon("icons/lock", 90).Bind(&lockObject),
        }).Size(width - 30, 190).Background("kit/well").Then([this](SceneObject& hole) { holeImage = hole.Get<Image>(); }),
        Stack({
            ClaimFace().Bind(&claimButton),
            // A later step shows what it will ask, a taken one a tick.
            Stack({Icon(KindIcon(), 56)}).Background("kit/pill").Size(width - 50, 80).Bind(&lockButton),
            Icon("icons/tick", 86).Bind(&claimedButton),
        }).Height(100),
    }, 8).Padding({14, 16}).Background("kit/card").Width(width).With({
        Badge("!").At(Anchor::TopRight, {-14, -14}).Bind(&exclamationMark),
    }).With(Corner());
    // clang-format on
}

void ShopRewardStepView::OnStart() {
    ShopRewardsDataModel::OnStepChanged.Subscribe(this, [this] { SetStepUI(); });
    // Each kind of card brings its own ClaimReward; the button is wired once here for all of them.
    claimButton->GetInChildren<Button>()->Clicked.Subscribe(this, [this] { ClaimReward(); });
}

// The event belongs to the data model and outlives the card, so a card left subscribed would be
// called after its destruction.
void ShopRewardStepView::OnDestroy() {
    ShopRewardsDataModel::OnStepChanged.Unsubscribe(this);
}

// Also called again on cards already in use when the strip is reset. The fields must be filled
// before SetStepUI, which draws from them. Needs the layout to be built, as it reaches into the
// claim button.
void ShopRewardStepView::SetStepData(const ShopRewardsStepData& data) {
    StepConsumableRewards = data.ConsumableItemData;
    StepIndex = data.StepIndex;
    RewardIndexes = data.RewardIndex;
    // For the driver: "ClaimStep2" is the second step's button.
    claimButton->GetInChildren<Button>()->Object().name = fmt::format("ClaimStep{}", StepIndex);
    SetStepUI();
}

// Derives the whole look from the card's index and the current step. With step 2 current, card 1
// is taken, card 2 can be claimed and card 3 is locked.
void ShopRewardStepView::SetStepUI() {
    const int step = ShopRewardsDataModel::ShopRewardsCurrentStep();
    const bool current = StepIndex == step, taken = StepIndex < step;
    claimButton->SetActive(current);
    lockButton->SetActive(!current);
    // The kind's sign is for a later step; a taken one has its tick there.
    for (SceneObject* sign : lockButton->Children()) sign->SetActive(!taken);
    claimedButton->SetActive(taken);
    exclamationMark->SetActive(current);
    lockObject->SetActive(!current && !taken);
    holeImage->SetSprite(current || taken ? "kit/well" : "kit/well_dark");
    // A lesson card that has just been taken enters neither branch and keeps the picture it has,
    // while a locked card hides what it will give.
    if (current || (taken && !isTutorialStep)) {
        UnlockRewardUI();
    } else if (!current && !taken) {
        rewardImage->Object().SetActive(false);
        rewardCount->Object().SetActive(false);
    }
}

// Fills in the gift and shows it. The currency card extends this with its price and discount.
void ShopRewardStepView::UnlockRewardUI() {
    rewardImage->SetSprite(economy::GiftIcon(StepConsumableRewards.giftType));
    rewardCount->SetText(fmt::format("+{}", StepConsumableRewards.amount));
    rewardImage->Object().SetActive(true);
    rewardCount->Object().SetActive(true);
}

// The common end of a claim on the strip. The wallet is credited before the flight starts, so the
// gift does not depend on the animation; a gift without a flight is simply added.
void ShopRewardStepView::GrantAndFly() {
    const economy::GiftClass gift = StepConsumableRewards;
    economy::GiftManager::Instance->AddGiftData(gift.giftType, gift.amount);
    if (claim::ClaimManager::Instance && claim::ClaimManager::HasFlight(gift.giftType)) {
        claim::ClaimManager::Instance->PlayAnimation(claim::ClaimManager::GetFloatInOutByGiftType(gift.giftType),
                                                     rewardImage->Object().Position(), gift.amount);
    }
    // Moving the step comes last: claiming step 2 makes 3 current, which turns this card into a
    // taken one and opens the next.
    ShopRewardsDataModel::SetShopRewardsCurrentStep(ShopRewardsDataModel::ShopRewardsCurrentStep() + 1);
}

// Reports the gift and the step of this card. Only the lesson passes true for withSource, which
// puts a Source entry before the others.
void ShopRewardStepView::SendEarnEvent(const char* rewardType, bool withSource) const {
    EventAnalyticsManager::TextParameters parameters;
    if (withSource) parameters.push_back({"Source", "ShopRewards"});
    parameters.push_back({"RewardType", rewardType});
    parameters.push_back({"RewardStep", ToText(StepIndex)});
    EventAnalyticsManager::EarnVirtualCurrencyEvent("ShopRewards", KindName(StepConsumableRewards),
                                                    StepConsumableRewards.amount, parameters, false);
}

// Floats a short notice over the card to say why a claim was refused. It hangs on the reward
// picture, so it can be seen only while that picture is shown. It is switched on after it has been
// attached, and FlyTextManager destroys it when its animation ends.
void ShopRewardStepView::InstantiateFlyText(Phrase phrase) {
    // On a dark pill, to be read over the light cards, and no wider than its own: a long text takes two lines.
    Stack({Text(phrase, Theme::Light).FontSize(36)})
        .Background("kit/pill")
        .Padding({24, 12})
        .MaxWidth(width - 10)
        .At(Anchor::Center, {0, 40})
        // Over the cards beside it.
        .SortAt(SortingLayer::Popup, 1)
        .Hidden()
        .Add<FlyTextManager>()
        .AddTo(rewardImage->Object())
        .SetActive(true);
}

void FreeShopRewardStepView::ClaimReward() {
    SendEarnEvent("Free");
    GrantAndFly();
}

Widget FreeShopRewardStepView::ClaimFace() {
    return SmallButton(Phrase("Free"));
}

// RewardIndexes points into the currency pool, not into the strip. An index outside the pool gives
// 0: in a pool of 4 entries, 0 to 3 are valid.
std::int64_t CurrencyShopRewardStepView::GetVirtualCurrencyPrice() const {
    const auto& pool = Rewards().GetShopRewards().RewardPool.CurrencyRewardsPool.CurrencyPoolRewards;
    return RewardIndexes >= 0 && RewardIndexes < static_cast<int>(pool.size())
               ? pool[static_cast<std::size_t>(RewardIndexes)].VirtualCurrencyPrice
               : 0;
}

// Looked up like the price, by the same index and with the same bounds.
float CurrencyShopRewardStepView::GetVirtualCurrencyDiscount() const {
    const auto& pool = Rewards().GetShopRewards().RewardPool.CurrencyRewardsPool.CurrencyPoolRewards;
    return RewardIndexes >= 0 && RewardIndexes < static_cast<int>(pool.size())
               ? pool[static_cast<std::size_t>(RewardIndexes)].Discount
               : 0;
}

// The caption is a bound label, empty of any price until UnlockRewardUI sets the number.
Widget CurrencyShopRewardStepView::ClaimFace() {
    return SmallButton(&currencyText, Hue::Green, "icons/coin");
}

Widgets CurrencyShopRewardStepView::Corner() {
    // Within the card, clear of the strip's title above it.
    return {Sticker(&discountText).Scale(0.6f).At(Anchor::TopLeft, {34, -34}).Bind(&discountBadge)};
}

// The sign on a later step's pill, telling in advance how that step is paid for.
Art CurrencyShopRewardStepView::KindIcon() const {
    return "icons/coin";
}

Art RewardedShopRewardStepView::KindIcon() const {
    return "icons/video";
}

// The base runs first and may fill in the price and discount. The badge is then limited to the
// current step, although a taken card has its discount text filled in as well.
void CurrencyShopRewardStepView::SetStepUI() {
    ShopRewardStepView::SetStepUI();
    discountBadge->SetActive(StepIndex == ShopRewardsDataModel::ShopRewardsCurrentStep());
}

void CurrencyShopRewardStepView::UnlockRewardUI() {
    ShopRewardStepView::UnlockRewardUI();
    currencyText->SetNumber(GetVirtualCurrencyPrice());
    // The percent sign stands before the number, so 12.5 reads as %12.5.
    discountText->SetText(fmt::format("%{}", GetVirtualCurrencyDiscount()));
}

// The price is read once, so that the check, the event and the deduction agree. A balance equal to
// the price is enough. A refusal returns before anything is reported or taken, and the coins are
// removed before the gift is granted.
void CurrencyShopRewardStepView::ClaimReward() {
    const std::int64_t price = GetVirtualCurrencyPrice();
    if (economy::GiftManager::Instance->ActualUserGifts().coin < price) {
        return InstantiateFlyText(Phrase("NOT ENOUGH STARS!"));
    }
    SendEarnEvent("Currency");
    EventAnalyticsManager::AnalyticsSpendGems(KindName(StepConsumableRewards), static_cast<int>(price), "ShopRewards");
    economy::GiftManager::Instance->RemoveGiftData(economy::GiftType::Coin, static_cast<int>(price));
    GrantAndFly();
}

// Keeps the parts that CheckAndSetButtonUI recolours. The images are taken by order: the first is
// the button's own face and the second the video sign, so another image placed before the sign
// would be recoloured in its stead.
Widget RewardedShopRewardStepView::ClaimFace() {
    return SmallButton(Phrase("Free"), Hue::Orange, "icons/video").Then([this](SceneObject& button) {
        buttonImage = button.GetInChildren<Image>();
        const std::vector<Image*> images = button.GetAllInChildren<Image>();
        adWatchImage = *images.at(1);
        watchButtonText = button.GetInChildren<Label>();
    });
}

// An ad may have been loaded or used up while the card was out of sight.
void RewardedShopRewardStepView::OnEnable() {
    CheckAndSetButtonUI();
}

// Waits for the loaded event only if no ad is ready at the start; the base call is needed for the
// step event and the claim button.
void RewardedShopRewardStepView::OnStart() {
    ShopRewardStepView::OnStart();
    if (!AdsManager::IsRewardedVideoReady() && AdsManager::Instance) {
        AdsManager::Instance->OnRewardedAdLoaded.Subscribe(this, [this] { CheckAndSetButtonUI(); });
    }
}

void RewardedShopRewardStepView::OnDestroy() {
    ShopRewardStepView::OnDestroy();
    if (AdsManager::Instance) AdsManager::Instance->OnRewardedAdLoaded.Unsubscribe(this);
}

void RewardedShopRewardStepView::CheckAndSetButtonUI() {
    // Grey while no ad is ready, but still tappable, so that a tap can say why.
    const bool ready = AdsManager::IsRewardedVideoReady();
    buttonImage->SetSprite(ready ? "kit/button_orange" : "kit/button_grey");
    adWatchImage->color = ready ? Color::White() : GreyWatch;
    // The style is edited as a copy, so it has to be set back on the label to take effect.
    TextStyle style = watchButtonText->Style();
    style.outlineColor = style.shadowColor = ready ? OrangeOutline : GreyOutline;
    watchButtonText->SetStyle(style);
}

// Readiness is asked again at the tap, since the grey button still takes taps. Nothing is granted
// here: the gift waits for the success callback.
void RewardedShopRewardStepView::ClaimReward() {
    if (!AdsManager::IsRewardedVideoReady()) {
        return InstantiateFlyText(InternetConnectionListener::IsOnline() ? Phrase("Ads Not Ready Yet")
                                                                         : Phrase("No Internet Connection"));
    }
    AdsManager::Instance->ShowRewardedVideo(
        this, [this] { OnRewardedSuccess(); }, [this] { OnRewardedFail(); }, "ShopRewards");
}

void RewardedShopRewardStepView::OnRewardedSuccess() {
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_ShopReward");
    SendEarnEvent("Rewarded");
    EventAnalyticsManager::AnalyticsMonetization("rewarded", "ShopRewards", 0);
    GrantAndFly();
}

// The step is not moved, so the card stays claimable and the player can tap again.
void RewardedShopRewardStepView::OnRewardedFail() {
    Log::Info("Shop rewards on rewarded fail");
}

Widget TutorialShopRewardStepView::ClaimFace() {
    return SmallButton(Phrase("CLAIM"));
}

// The flag must be set before SetStepData, because SetStepUI reads it. The card always takes the
// first step's data, and only if there are steps, as front() on an empty list is undefined.
void TutorialShopRewardStepView::OnEnable() {
    isTutorialStep = true;
    if (ShopRewardsManager::Instance && !Rewards().RewardSteps.empty()) SetStepData(Rewards().RewardSteps.front());
}

// The button goes first, so that a second tap cannot claim again while the popup is closing. The
// gift and the shown flag are set before the routine starts and so do not wait for its animation.
void TutorialShopRewardStepView::ClaimReward() {
    claimButton->SetActive(false);
    SendEarnEvent("Free", true);
    economy::GiftManager::Instance->AddGiftData(StepConsumableRewards.giftType, StepConsumableRewards.amount);
    // The banner's OnStart reads this flag: until it is set, the strip stays hidden there.
    ShopRewardsDataModel::SetIsTutorialShown(true);
    StartRoutine(PlayInOutAndClosePopup());
}

// Does the visible part of the lesson's claim. The gift has been added already, so only the
// flight, the step and the closing remain.
Routine TutorialShopRewardStepView::PlayInOutAndClosePopup() {
    const economy::GiftClass gift = StepConsumableRewards;
    if (claim::ClaimManager::Instance && claim::ClaimManager::HasFlight(gift.giftType)) {
        claim::ClaimManager::Instance->PlayAnimation(claim::ClaimManager::GetFloatInOutByGiftType(gift.giftType),
                                                     rewardImage->Object().Position(), gift.amount);
    }
    // Moved before the wait, so the strip under the lesson can show its first step as taken while
    // the gift is still flying.
    ShopRewardsDataModel::SetShopRewardsCurrentStep(ShopRewardsDataModel::ShopRewardsCurrentStep() + 1);
    co_await WaitFor::Seconds(0.8f);
    co_await PopupManager::Instance->ClosePopup(PopupReferenceHolderMap::ShopRewardTutorialStepTwo());
}

// The banner.

Widget ShopRewardsBanner::Face() {
    // Builds the frame with an empty row for the steps; the cards follow in OnStart.
    return Stack({}).Named("ShopRewards").Prepare([](SceneObject& object) {
        auto& banner = object.Add<ShopRewardsBanner>();
        // clang-format off
        Column({
            // One line that shrinks: a long title would otherwise run into the steps below.
            Row({Heading(Phrase("DAILY REWARDS")).OneLine().FillWidth(),
                 TimerPill("").Add<ShopRewardsTimer>().Set<ShopRewardsTimer>([](ShopRewardsTimer& timer) {
                     // The timer sits on the pill and needs the pill's own label, which it writes
                     // the remaining time to.
                     timer.timerText = timer.Object().GetInChildren<Label>();
                 })}, 12).Width(960),
            Row({}, 12).Named("Steps").Bind(&banner.layoutGroup),
        }, 10).Padding({20, 18}).Background("kit/card_blue").Width(1000).AddTo(object);
        // clang-format on
    });
}

// The cards are made and the reset is subscribed to even if the strip is then hidden. With an
// opening level of 10, a player whose last opened level is 10 sees the strip and one at 9 does
// not.
void ShopRewardsBanner::OnStart() {
    InstantiateRewardsGroupByData();
    if (ShopRewardsManager::Instance) Rewards().OnShopRewardsReset.Subscribe(this, [this] { ResetStepData(); });
    // The coin shop shows it from its opening level, once the strip has been explained.
    Object().SetActive(ShopRewardsManager::Instance &&
                       StaticPlayerPref::LastOpenedLevel() >= Rewards().OpeningLevel() &&
                       ShopRewardsDataModel::IsTutorialShown());
}

void ShopRewardsBanner::OnDestroy() {
    if (ShopRewardsManager::Instance) Rewards().OnShopRewardsReset.Unsubscribe(this);
}

// Pairs step i with the type name at place i and stops at the shorter list: 5 steps with 4 names
// make 4 cards. A type without a card is passed over.
void ShopRewardsBanner::InstantiateRewardsGroupByData() {
    if (!ShopRewardsManager::Instance || Rewards().RewardSteps.empty()) return;
    const std::vector<std::string>& order = Rewards().GetRewardOrder();
    for (std::size_t i = 0; i < Rewards().RewardSteps.size() && i < order.size(); ++i) {
        const std::optional<Widget> face = GetShopRewardByType(order[i]);
        if (!face) continue;
        SceneObject& made = face->AddTo(*layoutGroup);
        ShopRewardStepView& view = *made.GetInChildren<ShopRewardStepView>();
        // Only possible after AddTo, which builds the widgets that SetStepData writes to.
        view.SetStepData(Rewards().RewardSteps[i]);
        rewardStepViews.emplace_back(view);
        made.SetActive(true);
    }
}

// The names are compared exactly, including case. Nothing is returned for any other name, and the
// caller then makes no card.
std::optional<Widget> ShopRewardsBanner::GetShopRewardByType(std::string_view type) {
    if (type == "Free") return ShopRewardStepView::Face<FreeShopRewardStepView>();
    if (type == "Currency") return ShopRewardStepView::Face<CurrencyShopRewardStepView>();
    if (type == "Rewarded") return ShopRewardStepView::Face<RewardedShopRewardStepView>();
    return std::nullopt;
}

// Refills the cards instead of rebuilding them, so a reset changes their gifts and indexes but
// neither their number nor their kinds.
void ShopRewardsBanner::ResetStepData() {
    for (std::size_t i = 0; i < rewardStepViews.size() && i < Rewards().RewardSteps.size(); ++i) {
        rewardStepViews[i]->SetStepData(Rewards().RewardSteps[i]);
    }
}

// The countdown and the floating text.

std::string ShopRewardsTimer::GetFormattedRemainingTime(std::int64_t seconds) {
    // A negative time counts as zero. 3725 seconds read 01:02:05; the hours wrap at 24, so a full
    // day of 86400 seconds reads 00:00:00.
    seconds = std::max<std::int64_t>(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

void ShopRewardsTimer::UpdateText(std::int64_t remaining) {
    if (timerText) timerText->SetText(GetFormattedRemainingTime(remaining));
}

// Also stores the value, against which SlowLateUpdate measures the next one.
void ShopRewardsTimer::RefreshRemainingTime() {
    remainingTime = ShopRewardsManager::RemainingTime();
    UpdateText(remainingTime);
}

// The remaining time normally falls, so a rise of more than an hour marks a new day: from 5
// seconds to 86390 is a jump of 86385. A smaller rise, such as 600 seconds, only changes the text.
void ShopRewardsTimer::SlowLateUpdate() {
    const std::int64_t remaining = ShopRewardsManager::RemainingTime();
    if (remaining - remainingTime <= 3600) {
        remainingTime = remaining;
        UpdateText(remaining);
        return;
    }
    // Midnight has passed with the shop open: a new day's strip.
    if (ShopRewardsManager::Instance) Rewards().Reset();
    // Storing the new value keeps the next call from seeing the same jump and resetting again;
    // that call also brings the text up to date.
    remainingTime = remaining;
}

// The fade and the rise run beside the shrinking, and only the shrinking is awaited, so its
// duration decides when the object is destroyed.
Routine FlyTextManager::FloatAnimation() {
    Tween::Fade(Object(), 0, fadeDuration).From(1.0f);
    Tween::LocalMoveY(Object(), Object().LocalPosition().y + 1.2f, scaleDuration);
    co_await Tween::Scale(Object(), 0, scaleDuration).SetEase(Ease::InQuad);
    Object().Destroy();
}

// The explanation.

Widget ShopRewardTutorialStepOne::Layout() {
    // The button only closes this popup; the second step is not opened from here.
    return Dialog(Phrase("DAILY REWARDS"),
                  {
                      Shining(Icon("icons/gift", 280).Add<Bob>(), 480),
                      Paragraph(Phrase("Every day the shop has gifts for you. The first one is free!")),
                      MainButton(Phrase("CONTINUE")).Named("Continue").Add<ButtonListeners>(Buttons::Button_Close),
                  });
}

// The clear box lies at the bottom and keeps taps from what is behind the popup, and the hand lies
// on top. The card must stay the row's first child, since AboveTheStrip measures child 0 to find
// it.
Widget ShopRewardTutorialStepTwo::Layout() {
    // The card alone, as big as the strip's first step and above it, and the hand at its button's corner, clear of its
    // word. The words stand beside the card.
    return Stack({
                     Box().Stretch().BlocksPointer(),
                     Row({ShopRewardStepView::Face<TutorialShopRewardStepView>(),
                          SpeechBubble(Phrase("Take today's first gift!"), Anchor::Left).MaxWidth(560)},
                         30)
                         .Align(Anchor::Center)
                         .At(Anchor::Center)
                         .Named("Lesson")
                         .Add<AboveTheStrip>(),
                     TutorialHand(),
                 })
        .Stretch()
        .Then([](SceneObject& popup) {
            // Read from the right, the card is the lesson's right end, and the hand taps its near corner to stay on
            // the screen.
            const Vec2 corner = Localization::IsRightToLeft() ? Vec2(1 - ButtonCorner.x, ButtonCorner.y) : ButtonCorner;
            // Runs when the popup's parts exist, as both the hand and the button are looked up in
            // it. Read from the right, the corner's x is mirrored from 0.82 to 0.18.
            popup.GetInChildren<HandView>()->PointAt(popup.GetInChildren<TutorialShopRewardStepView>()->ClaimButton(),
                                                     corner);
        });
}

}  // namespace glimmer::features
