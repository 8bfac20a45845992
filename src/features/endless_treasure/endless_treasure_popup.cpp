/*
 * Shows the current package and those after it as cards, and carries a claim from the tap to the
 * next package. A free claim goes straight to ClaimingRewardHandler; a paid one reaches it through
 * the store's success event. The handler moves the manager's place on, and the popup then adds the
 * gifts to the wallet, flies them and slides the cards up. Buttons are locked from the tap until
 * the slide ends or the purchase fails. Closing or covering the popup can cut the animations
 * short, so enabling it rebuilds the cards and disabling it releases the wallet's counters.
 */
#include "features/endless_treasure/endless_treasure_popup.h"

#include <algorithm>

#include "claim/flights/claim_manager.h"
#include "claim/flights/flight_visuals.h"
#include "claim/flights/in_out_helper.h"
#include "economy/gifts/gift_collection.h"
#include "economy/gifts/gift_look.h"
#include "economy/gifts/gift_type.h"
#include "economy/wallet/gift_manager.h"
#include "features/common/package_sales.h"
#include "features/common/periods.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/connection/internet_connection_listener.h"
#include "platform/graphics/drawable.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/log.h"
#include "platform/services/analytics.h"
#include "services/analytics/event_analytics_manager.h"
#include "store/purchasing/purchasing_manager.h"
#include "store/purchasing/purchasing_ui_controller.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::features {
namespace {

using namespace ui;
using economy::GiftClass;
using economy::GiftType;
using store::PurchasingManager;
using store::PurchasingUIController;

// Three places of 180 with two gaps of 12 take 564 of the 570 given to the slots' row. That row, a
// gap of 10 and the button's 250 make 830, inside the card's 840.
constexpr float PlaceSide = 180, PackageWidth = 840, PackageHeight = 300;

// Dereferences without a test, so the manager must exist whenever the popup, its cards or the map
// button run.
EndlessTreasureManager& Treasure() {
    return *EndlessTreasureManager::Instance;
}

bool IsTimed(GiftType type) {
    return type == GiftType::UnlimitedLife || type == GiftType::Unlimited_MenuplayBooster_AimBoost ||
           type == GiftType::Unlimited_MenuplayBooster_ExtraSwitchBall;
}

std::string AmountText(const GiftClass& gift) {
    if (!IsTimed(gift.giftType)) return std::to_string(gift.amount);
    // A timed gift's amount is in minutes and turns to hours only when they come out whole: 120
    // reads as 2 hours, while 90 stays 90 minutes.
    return gift.amount % 60 == 0 ? fmt::format("{}{}", gift.amount / 60, Tr(Phrase("hrs")))
                                 : fmt::format("{}{}", gift.amount, Tr(Phrase("mins")));
}

/// The package's gifts, sorted by kind; equal kinds keep their order.
std::vector<GiftClass> SortedGifts(std::vector<GiftClass> gifts) {
    // Stable, by insertion: equal kinds keep their order.
    for (std::size_t i = 1; i < gifts.size(); ++i) {
        // The strict comparison stops at an equal kind, which is what keeps their order. Kinds 3,
        // 1, 3, 2 become 1, 3, 3, 2 and then 1, 2, 3, 3, with the two 3s never swapped.
        for (std::size_t j = i; j > 0 && gifts[j].giftType < gifts[j - 1].giftType; --j)
            std::swap(gifts[j], gifts[j - 1]);
    }
    return gifts;
}

}  // namespace

// A package.

Widget EndlessTreasurePackage::Layout() {
    // A slot stacks a plain gift view and a chest in the same spot, and
    // SetupRewardsAndChestsinPackage shows at most one of them. One index therefore names the same
    // slot in places, chests and slotObjects.
    Widgets slots;
    for (int place = 0; place < PlacesCount; ++place) {
        // clang-format off
        slots.push_back(Stack({
            Stack({Icon({}, 130).Offset({0, 12}).Bind(&placeImages), Text("", Theme::Number).FontSize(46).OneLine()
                       .Bind(&placeAmounts).At(Anchor::Bottom, {0, 22})}).Background("kit/well").Stretch().Bind(&places),
            Tappable(Icon("rewards/chest_gold", 160).Add<Bob>()).Named(fmt::format("Chest{}", place + 1))
                .Bind(&chests).Bind(&chestButtons).OnClick(this, [this, place] { SetGetInfoListner(place); }),
        }).Size(PlaceSide, PlaceSide).Bind(&slotObjects));
        // clang-format on
    }
    // clang-format off
    return Stack({
        // The places in use stand together in the middle of theirs.
        Row({Row(slots, 12).Align(Anchor::Center).Width(570), Stack({
                // One line that shrinks, with room for the longest word for "free".
                TextButton("", Hue::Green).OneLine().Named("ClaimPackage").Bind(&claimReward)
                    .OnClick(this, [this] { ClaimEndlessReward(); })
                    .Then([this](SceneObject& button) { claimRewardButtonText = button.GetInChildren<Label>(); }),
                Icon("icons/tick", 150).Hidden().Bind(&tick),
             }).Width(250)}, 10),
        // Inside its own card, clear of the one above.
        Icon("icons/lock", 96).At(Anchor::TopRight, {-52, -52}).Bind(&lock),
        // On a dark pill, to be read over the gifts and any card colour.
        Stack({Text(Phrase("Claim the one above first!"), Theme::Light).TextColor(Theme::Gold).OneLine()
                   .Bind(&notAbleToClaimNowText)})
            .Background("kit/pill").Padding({36, 16}).MaxWidth(640).At(Anchor::Center).Hidden()
            .Bind(&notAbleToClaimNow),
        // Placed beside the tapped chest, over the dialog's title and the other cards.
        Stack({Grid(2, {}, 8).Bind(&chestPopoverContent)}).Background("kit/bubble").Padding({30, 24})
            .At(Anchor::Center).SortAt(SortingLayer::Popup, 1).Hidden().Opacity(1).BlocksPointer().Add<Button>().Named("CloseChestInfo")
            .OnClick(this, [this] { CloseChestInfo(); }).Bind(&chestPopover),
    }).Background("kit/card").Tinted(Color::Hex(0xffffff)).Size(PackageWidth, PackageHeight)
        .Then([this](SceneObject& object) { backgroundBoxImg = object.Get<Image>(); });
    // clang-format on
}

void EndlessTreasurePackage::OnEnable() {
    // The store's own failure, while the popup is still in sight: the one shown again after the failure popup has
    // gone comes when this popup lies hidden under it, and hears nothing.
    PurchasingManager::OnPurchaseFail.Subscribe(this, &EndlessTreasurePackage::ClaimPaidRewardFailure);
    PurchasingManager::OnNoConnection.Subscribe(this, &EndlessTreasurePackage::ClaimPaidRewardFailure);
    // Other cards listen to the same events, so the handlers tell their own purchase by
    // userIsBuying and the package id.
    PurchasingUIController::OnPurchaseSuccess.Subscribe(this, &EndlessTreasurePackage::ClaimingRewardHandler);
}

void EndlessTreasurePackage::OnDisable() {
    PurchasingManager::OnPurchaseFail.Unsubscribe(this);
    PurchasingManager::OnNoConnection.Unsubscribe(this);
    PurchasingUIController::OnPurchaseSuccess.Unsubscribe(this);
    // Hidden at once, without the fade; a bubble left open would otherwise be there again when the
    // card is next shown.
    chestPopover->SetActive(false);
}

void EndlessTreasurePackage::BuildPackageContent(const economy::EndlessTreasureData& data, int colorIndex) {
    // The card works on its own copy, because FillEndlessData replaces the chain this data comes
    // from. Sorting comes before the layout, so chest ranges and plain places index the sorted
    // list.
    PackageContent = data;
    PackageContent.Rewards = SortedGifts(data.Rewards);
    // PackageIndex must be set by now. With package 4 current, the card of 4 has no lock and the
    // cards of 5 and 6 have one.
    lock->SetActive(Treasure().CurrentEndlessPackageId() < PackageIndex);
    if (data.IsFree) {
        claimRewardButtonText->SetPhrase(Phrase("Free"));
    } else if (!InternetConnectionListener::IsOnline()) {
        Log::Error("Paid Endless data couldn't load...");
        claimRewardButtonText->SetText(fmt::format("${}", data.PackagePrice));
    } else if (PurchasingManager::Instance) {
        const Result<std::string> price = PurchasingManager::Instance->GetLocalizedPriceText(data.PackageId);
        // If the store can't give a localized price, the chain's own price stands in, shown in
        // dollars.
        claimRewardButtonText->SetText(price.IsSuccessful() ? price.Data() : fmt::format("${}", data.PackagePrice));
    }
    // The remainder keeps the index within the three colours, so 3 would reuse the first. A
    // negative index would make at() throw.
    backgroundBoxImg->color = EndlessTreasurePopup::BgColors().at(static_cast<std::size_t>(colorIndex % 3));
    SetupRewardsAndChestsinPackage(PackageContent.Rewards, data.IsFree);
}

void EndlessTreasurePackage::SetupRewardsAndChestsinPackage(const std::vector<GiftClass>& rewards, bool isFreePackage) {
    const int n = static_cast<int>(rewards.size());
    rewardsInPackage = n;
    if (n > PackageCapacity) {
        return Log::Error("There is wrong in Endless Saved Data, The Package Capacity must be only: {}",
                          PackageCapacity);
    }
    // Full chests are taken first and the rest lie open. With a ChestCapacity of 4 and three
    // places, say, 5 gifts give one chest and one open gift. 7 gifts would need one chest and
    // three open ones, four places in all, so the open ones go into a second chest instead.
    chestCount = n / ChestCapacity;
    normalRewardsCount = n % ChestCapacity;
    ChestsLimits.clear();
    if (chestCount + normalRewardsCount > PlacesCount) {
        ++chestCount;
        normalRewardsCount = 0;
    }
    rewardsInChests = n - normalRewardsCount;
    for (int i = 0; i < PlacesCount; ++i) {
        places[static_cast<std::size_t>(i)]->SetActive(false);
        chests[static_cast<std::size_t>(i)]->SetActive(false);
    }
    for (int j = 0; j < normalRewardsCount; ++j) FillRewardContents(j, j);
    // Open gifts take the first of the sorted list and chests the ranges after them, both ends
    // included. In the same example, 5 gifts put 0 in the open and 1 to 4 in the chest; 7 gifts
    // fill chests with 0 to 3 and 4 to 6, the last range cut at the final gift.
    int from = normalRewardsCount, to = from + ChestCapacity - 1;
    for (int c = 0; c < chestCount; ++c) {
        const std::size_t place = static_cast<std::size_t>(normalRewardsCount + c);
        ChestsLimits.emplace_back(static_cast<int>(place), from, std::min(to, n - 1));
        chests[place]->SetActive(true);
        // A paid package's chests are the gold ones.
        chests[place]->Require<Image>().SetSprite(isFreePackage ? "rewards/chest_wood" : "rewards/chest_gold");
        from = to + 1;
        to = std::min(to + ChestCapacity, rewardsInChests + normalRewardsCount - 1);
    }
    for (int i = 0; i < PlacesCount; ++i) {
        const std::size_t place = static_cast<std::size_t>(i);
        slotObjects[place]->SetActive(places[place]->IsActiveSelf() || chests[place]->IsActiveSelf());
    }
}

void EndlessTreasurePackage::FillRewardContents(int index, int rewardId) {
    const GiftClass& gift = PackageContent.Rewards.at(static_cast<std::size_t>(rewardId));
    const std::size_t place = static_cast<std::size_t>(index);
    places[place]->SetActive(true);
    placeImages[place]->SetSprite(economy::GiftIcon(gift.giftType));
    placeAmounts[place]->SetText(AmountText(gift));
}

void EndlessTreasurePackage::SetGetInfoListner(int id) {
    const auto limits = std::ranges::find(ChestsLimits, id, &ChestLimits::index);
    // A place without a recorded chest falls back to the range 0 to 0, which shows the first gift
    // alone; the loop's second bound covers an empty package.
    const ChestLimits chest = limits != ChestsLimits.end() ? *limits : ChestLimits(0, 0, 0);
    // The card has one bubble for its chests, so the cells of the chest shown before must go
    // first.
    for (SceneObject* child : chestPopoverContent->Children()) child->Destroy();
    for (int p = chest.from; p <= chest.to && p < static_cast<int>(PackageContent.Rewards.size()); ++p) {
        const GiftClass& gift = PackageContent.Rewards[static_cast<std::size_t>(p)];
        Column({Icon(economy::GiftIcon(gift.giftType), 100), Text(AmountText(gift), Theme::Body).OneLine()}, 0)
            .AddTo(*chestPopoverContent);
    }
    ShowChestInfo(chest.index);
}

void EndlessTreasurePackage::ShowChestInfo(int chestId) {
    const std::size_t place = static_cast<std::size_t>(std::clamp(chestId, 0, PlacesCount - 1));
    // Its lower left corner up and to the side of the chest, so that the chest stays in sight; inside the card.
    auto& popover = RectTransform::Of(*chestPopover);
    // Its content has just been replaced, so the size read next would be that of the previous
    // chest without a layout pass.
    popover.LayOutNow();
    const Vec2 half = popover.WorldRect().Size() / 2.0f;
    const Rect card = RectTransform::Of(backgroundBoxImg->Object()).WorldRect();
    // The offset is in canvas units and is divided into world units. Adding half the size turns
    // the wanted lower left corner into the bubble's centre.
    const Vec2 at = chests[place]->Position() + chestPopoverPositionControlVector / CanvasUnitsPerWorldUnit + half;
    // The centre stays half a width inside the card: with a card from -4 to 4 and a half width of
    // 1, it ranges from -3 to 3. A bubble wider than the card would put right below left, which
    // std::clamp doesn't allow, so right is raised to left.
    const float left = card.min.x + half.x, right = std::max(card.max.x - half.x, left);
    chestPopover->SetPosition({std::clamp(at.x, left, right), at.y});
    chestPopover->SetActive(true);
    // A closing fade still under way would otherwise finish and switch off the bubble just opened.
    chestTween.Kill();
    WidgetGroup& group = chestPopover->Require<WidgetGroup>();
    group.alpha = 0;
    chestTween = Tween::Fade(group, 1, 0.25f);
}

void EndlessTreasurePackage::CloseChestInfo() {
    chestTween.Kill();
    chestTween = Tween::Fade(chestPopover->Require<WidgetGroup>(), 0, 0.15f).OnComplete([this] {
        chestPopover->SetActive(false);
    });
}

void EndlessTreasurePackage::ClaimEndlessReward() {
    // The current package is the lowest index that can be claimed; a card further down only shows
    // the message and leaves the buttons unlocked.
    if (Treasure().CurrentEndlessPackageId() < PackageIndex) {
        Log::Error("Endless Treasure You need to claim previous gifts");
        return ClaimPreviousPackageFirst();
    }
    // Locks before the 0.2 seconds of button animation, so that a second tap during it can't start
    // another claim or close the popup.
    if (EndlessTreasurePopup::Instance) EndlessTreasurePopup::Instance->LockButtons();
    Tween::Sequence(this)
        .Append(Tween::Scale(claimReward->Object(), 0.85f, 0.1f))
        .Append(Tween::Scale(claimReward->Object(), 1, 0.1f))
        .OnComplete([this] {
            if (PackageContent.IsFree) return ClaimingRewardHandler(PackageContent.PackageId);
            // Set before Buy, so that an answer raised during the call itself is still recognised
            // by ClaimingRewardHandler.
            userIsBuying = true;
            PurchasingManager::Instance->Buy(PackageContent.PackageId);
        });
}

void EndlessTreasurePackage::ClaimPreviousPackageFirst() {
    notAbleToClaimNow->SetActive(true);
    // A further tap while the message is rising starts no second routine, which would fight the
    // first over position and opacity.
    if (!std::exchange(isAnimating, true)) StartRoutine(NotAbleToClaim());
}

Routine EndlessTreasurePackage::NotAbleToClaim() {
    SceneObject& message = *notAbleToClaimNow;
    message.SetLocalPosition({0, -0.3f});
    // Not awaited: the rise runs beside the fade, which also takes 3 seconds. With the cubic ease
    // the message is still at 0.875 opacity halfway, as only 0.5 cubed, or 0.125, of the fade is
    // done.
    Tween::LocalMove(message, {0, 0.9f}, 3);
    // Clear at first, and gone by the end.
    co_await Tween::Fade(message, 0, 3).From(1.0f).SetEase(Ease::InCubic);
    message.SetActive(false);
    isAnimating = false;
}

void EndlessTreasurePackage::ClaimingRewardHandler(const std::string& id) {
    // A paid card answers only while its own purchase is under way. A free card gets past this
    // line, so the id check below is what turns away purchases of other packages.
    if (!PackageContent.IsFree && !userIsBuying) return;
    if (id != PackageContent.PackageId) return;
    userIsBuying = false;
    if (!PackageContent.IsFree) {
        PurchasingManager::AddRemoveAds();
        EndlessTreasureManager::SendECommerceFirebaseEvents(PackageContent.PackageId);
        const auto price = StorePriceOf(PackageContent.PackageId);
        if (price && services::EventAnalyticsManager::ActivateFacebookEvents) {
            SocialEvents::LogPurchase(price->amount, price->currency);
        }
    }
    // Read before the place moves on, since the popup needs the package being paid out. A claim at
    // 4 keeps 4 here while the stored place becomes 5; at the chain's end the stored place may
    // even jump back.
    const int claimed = Treasure().CurrentEndlessPackageId();
    Treasure().IncreaseCurrentPackageId();
    if (EndlessTreasurePopup::Instance) {
        EndlessTreasurePopup::Instance->ClaimEndlessPackage(claimed, GetRewardPositions(claimed));
    }
}

void EndlessTreasurePackage::ClaimPaidRewardFailure(const std::string& id) {
    // Unlocks on a failure of any package, while userIsBuying is cleared only on the card whose
    // own purchase failed.
    if (EndlessTreasurePopup::Instance) EndlessTreasurePopup::Instance->UnlockButtons();
    if (userIsBuying && id == PackageContent.PackageId) userIsBuying = false;
}

std::vector<Vec2> EndlessTreasurePackage::GetRewardPositions(int packageId) const {
    std::vector<Vec2> positions;
    const auto& chain = Treasure().Data;
    if (packageId < 0 || packageId >= static_cast<int>(chain.size())) return positions;
    // Without chests there is one position for each gift, and gifts beyond the last place share
    // it. The counts and chests are those of the last BuildPackageContent, so this has to run
    // before the card is rebuilt for another package.
    if (chestCount == 0) {
        for (std::size_t i = 0; i < chain[static_cast<std::size_t>(packageId)].Rewards.size(); ++i) {
            positions.push_back(places[std::min(i, places.size() - 1)]->Position());
        }
        return positions;
    }
    for (int i = 0; i < normalRewardsCount; ++i) positions.push_back(places[static_cast<std::size_t>(i)]->Position());
    for (const ChestLimits& chest : ChestsLimits) {
        // Adds ChestCapacity positions for each chest, however full it is. With a capacity of 4,
        // one open gift and one chest give 5 positions, the last four alike; 7 gifts in two chests
        // give 8, one more than needed.
        for (int i = 0; i < ChestCapacity; ++i)
            positions.push_back(chests[static_cast<std::size_t>(chest.index)]->Position());
    }
    return positions;
}

Routine EndlessTreasurePackage::AnimateTickSign() {
    lock->SetActive(false);
    co_await Tween::Scale(claimReward->Object(), 1.2f, 0.1f);
    co_await Tween::Scale(claimReward->Object(), 0, 0.2f);
    // The button stays hidden and at scale 0 until ResetRewardButtonState brings it back for the
    // next package.
    claimReward->Object().SetActive(false);
    tick->SetActive(true);
    AudioManager::PlaySound(MapAudioNames::TickSound);
    co_await Tween::Scale(*tick, 1, 0.25f).From(Vec2(0.2f)).SetEase(Ease::OutBack);
    AudioManager::PlaySound(MapAudioNames::TickParticle);
    tick->AddChild("Sparks").Add<ParticleSystem>(claim::Sparkles(22, {500, 1400}, {40, 90}));
    co_await WaitFor::Seconds(1);
}

Routine EndlessTreasurePackage::UnlockAnimation() {
    if (!lock->IsActiveSelf()) co_return;
    // Remembered once, while the lock is at rest. Read anew after an interrupted animation, a
    // place halfway through the fall would become its home.
    if (!lockHome) lockHome = lock->LocalPosition();
    const Vec2 at = *lockHome;
    co_await Tween::LocalMove(*lock, at + Vec2(25, 60) / CanvasUnitsPerWorldUnit, 0.35f);
    // Drops below its home while the longer fade, awaited next, is running, so the lock is gone
    // from sight only after it has landed.
    Tween::LocalMove(*lock, at - Vec2(0, 100) / CanvasUnitsPerWorldUnit, 0.25f).SetEase(Ease::InQuad);
    co_await Tween::Fade(*lock, 0, 0.5f);
    lock->SetActive(false);
    // Put back in place and made opaque after it is switched off, so the reset isn't seen and the
    // lock is ready for the next locked package.
    lock->SetLocalPosition(at);
    lock->Require<OpacityGroup>().alpha = 1;
}

// Stops the tweens before restoring anything, or they would go on writing over the restored scale,
// position and opacity. Whether the lock shows is left to BuildPackageContent, which runs
// afterwards.
void EndlessTreasurePackage::ResetRewardButtonState() {
    // Also what a claim's animation left, if a popup covered this one before it ended.
    for (SceneObject* moved : {&Object(), &claimReward->Object(), &*tick, &*lock}) Tween::KillAll(*moved);
    claimReward->Object().SetActive(true);
    claimReward->Object().SetLocalScale(1);
    tick->SetActive(false);
    Object().SetLocalScale(1);
    // No value means that UnlockAnimation has never moved the lock, so there is nothing to undo.
    if (lockHome) lock->SetLocalPosition(*lockHome);
    // The fade that drops it away gives it the group.
    if (auto* group = lock->Get<OpacityGroup>()) group->alpha = 1;
}

// The popup.

const std::vector<Color>& EndlessTreasurePopup::BgColors() {
    // Must keep at least three entries, since BuildPackageContent picks by a remainder of 3.
    static const std::vector<Color> colors{Color::Hex(0xec7d5c), Color::Hex(0x426cd6), Color::Hex(0xe56f6f)};
    return colors;
}

Widget EndlessTreasurePopup::Layout() {
    Widgets packages;
    for (int i = 0; i < EndlessTreasurePackage::PlacesCount; ++i) {
        packages.push_back(
            Stack({}).Named(fmt::format("Package{}", i + 1)).Bind(&views).Prepare([](SceneObject& object) {
                // The card's content becomes a child of the view. SlideUp moves that first child
                // and leaves the view itself where the column put it.
                object.Add<EndlessTreasurePackage>().Layout().AddTo(object);
            }));
    }
    // clang-format off
    // The frame keeps its size: only what is in it grows, so that the close button stays on the screen.
    return Dialog(Phrase("ENDLESS TREASURE"), {
        Column({TimerPill(&TimerTxt), Column(packages, 24)}, 24).Bind(&contentPanel),
    }, {.close = &Exit, .width = 980});
    // clang-format on
}

void EndlessTreasurePopup::OnCreate() {
    if (!ClaimSlot(Instance, Duplicate::DestroysItsObject)) return;
    // Filled in the order of the views, so that one index pairs a view with its package.
    for (const Ref<SceneObject>& view : views) Packages.emplace_back(view->Get<EndlessTreasurePackage>());
    Exit->Clicked.Subscribe(this, [this] { ExitEndless(); });
}

void EndlessTreasurePopup::CalculateScreen() {
    const float ratio = static_cast<float>(Screen::Height()) / static_cast<float>(std::max(Screen::Width(), 1));
    const auto entry =
        std::ranges::find_if(screenCalculations, [ratio](const auto& step) { return step.first > ratio; });
    if (entry != screenCalculations.end()) contentPanel->SetLocalScale(entry->second);
}

void EndlessTreasurePopup::OnEnable() {
    CalculateScreen();
    PopupEnums::OnEnable();
    LockableButtons = {Exit};
    for (const Ref<EndlessTreasurePackage>& package : Packages) LockableButtons.push_back(package->ClaimButton());
    TimeForReset = Treasure().TimeForReset;
    // Refreshed before the cards are built, as they read their packages from the manager's chain.
    Treasure().FillEndlessData();
    ShowSuitableEndlessPackages();
    // A popup that covered this one ended a claim's animation where it stood, and with it the wait to unlock; the
    // claim itself was done. Only a purchase still on its way keeps them locked.
    if (std::ranges::none_of(Packages, [](const auto& package) { return package->userIsBuying; })) UnlockButtons();
}

void EndlessTreasurePopup::OnDisable() {
    PopupEnums::OnDisable();
    LockableButtons.clear();
    // A claim cut short by closing never reaches its own release, and the wallet's counters would
    // stay frozen.
    ReleaseCounters();
}

void EndlessTreasurePopup::Update() {
    if (TimeForReset > DeviceUtcNow()) {
        TimerTxt->SetText(Treasure().GetFormattedRemainingTime());
    } else {
        TimerTxt->SetPhrase(Phrase("Time is over"));
    }
}

int EndlessTreasurePopup::GetRemainingPackages() {
    const EndlessTreasureManager& treasure = Treasure();
    // In a chain of 10, package 3 leaves 7, cut to 3 cards, and package 8 leaves 2. An empty chain
    // gives 0.
    return std::clamp(static_cast<int>(treasure.Data.size()) - treasure.CurrentEndlessPackageId(), 0, 3);
}

void EndlessTreasurePopup::ShowSuitableEndlessPackages() {
    const int current = Treasure().CurrentEndlessPackageId(), remaining = GetRemainingPackages();
    for (int i = 0; i < static_cast<int>(views.size()); ++i) {
        // Cards beyond the end of the chain are hidden; the repeating tail isn't shown ahead. At
        // the last package there is one card, and the jump back shows only after its claim.
        views[static_cast<std::size_t>(i)]->SetActive(i < remaining);
        if (i >= remaining) continue;
        // The order below matters: the index is needed to decide on the lock, and the reset clears
        // what the last claim's animation left before the new content goes in.
        EndlessTreasurePackage& package = *Packages[static_cast<std::size_t>(i)];
        package.PackageIndex = current + i;
        package.ResetRewardButtonState();
        // For the driver: "ClaimPackage1" is the top one's.
        package.ClaimButton()->Object().name = fmt::format("ClaimPackage{}", i + 1);
        package.BuildPackageContent(Treasure().Data[static_cast<std::size_t>(current + i)], i);
    }
}

void EndlessTreasurePopup::LockButtons() {
    for (const Ref<Button>& button : LockableButtons) button->SetInteractable(false);
}

void EndlessTreasurePopup::UnlockButtons() {
    for (const Ref<Button>& button : LockableButtons) button->SetInteractable(true);
}

// The manager's place has already moved on when this runs, so the gifts are looked up by packageID
// and not through the current package.
void EndlessTreasurePopup::ClaimEndlessPackage(int packageID, const std::vector<Vec2>& spawnPositions) {
    const auto& chain = Treasure().Data;
    const bool hasGifts = packageID >= 0 && packageID < static_cast<int>(chain.size()) &&
                          !chain[static_cast<std::size_t>(packageID)].Rewards.empty();
    if (!hasGifts) {
        // Nothing to fly: the chain still moves on, and the popup with it.
        StartRoutine(SlideUp());
        return;
    }
    const economy::EndlessTreasureData& package = chain[static_cast<std::size_t>(packageID)];
    economy::GiftClassList list;
    for (const GiftClass& gift : package.Rewards) list.giftClasses.emplace_back(gift.giftType, gift.amount);
    const economy::GiftCollection collection(list);
    // Frozen before the gifts are added. The wallet receives them here, ahead of the animation, so
    // an interrupted flight costs the player nothing; only the counters wait for it.
    economy::GiftManager::Instance->SetAutoUpdateEnabled(false);
    economy::GiftManager::Instance->AddGiftData(collection);
    std::vector<claim::InOutStruct> flights;
    try {
        flights = claim::InOutHelper::GetFloatInOutStructs(collection, spawnPositions);
    } catch (const std::out_of_range&) {
        // The claim goes on: flights stays empty, and the branch for that below releases the
        // counters and moves the cards.
        Log::Error("I can't get float in outs");
    }
    for (const GiftClass& gift : package.Rewards) {
        EndlessTreasureManager::SendVirtualFirebaseEvents(gift.giftType, gift.amount, packageID);
    }
    if (flights.empty()) {
        // Nothing flies, so nothing would unfreeze the wallet.
        ReleaseCounters();
        StartRoutine(SlideUp());
        return;
    }
    // ReleaseCounters removes this subscription, both after the flights and when the popup is
    // disabled.
    claim::ClaimManager::OnInOutInterpolation.Subscribe(this, &claim::InOutHelper::InOutInterpolationHandler);
    StartRoutine(ClaimRoutine(std::move(flights)));
}

Routine EndlessTreasurePopup::ClaimRoutine(std::vector<claim::InOutStruct> flights) {
    // Without a claim manager the flights are skipped, and the release and the slide still follow.
    if (claim::ClaimManager::Instance)
        co_await claim::ClaimManager::Instance->PlayAnimation(std::move(flights), inOutDelayTime);
    ReleaseCounters();
    co_await SlideUp();
}

void EndlessTreasurePopup::ReleaseCounters() {
    claim::ClaimManager::OnInOutInterpolation.Unsubscribe(this);
    // Runs the finish only while automatic updates are off, so a second call, such as OnDisable
    // after a completed claim, has no effect on the wallet.
    if (economy::GiftManager::Instance && !economy::GiftManager::Instance->AutoUpdateEnabled()) {
        claim::InOutHelper::OnInOutsFinished();
    }
}

Routine EndlessTreasurePopup::SlideUp() {
    // The claimed card is the first one, because ClaimEndlessReward refuses the cards below it.
    EndlessTreasurePackage& top = *Packages.front();
    co_await top.AnimateTickSign();
    co_await Tween::Scale(top.Object(), 0, 0.5f).SetEase(Ease::InBack);
    // The next package's lock drops away before the chain rises.
    if (views.size() > 1 && views[1]->IsActiveSelf()) co_await Packages[1]->UnlockAnimation();
    // The chain moves on by one: the views show it again from the new current package, and rise into place.
    const float rise =
        RectTransform::Of(*views[1]).WorldRect().Center().y - RectTransform::Of(*views[0]).WorldRect().Center().y;
    // Cards showing packages 4, 5 and 6 now show 5, 6 and 7. Each content then starts one card
    // lower, where its package stood a moment ago, and rises to zero, so the exchange looks like
    // movement. This also restores the top card, which was scaled to 0.
    ShowSuitableEndlessPackages();
    for (const Ref<SceneObject>& view : views) {
        if (!view->IsActiveSelf()) continue;
        SceneObject& content = *view->Children().front();
        content.SetLocalPosition({0, rise});
        Tween::LocalMove(content, {0, 0}, 0.5f).SetEase(Ease::OutQuad);
    }
    // The rises aren't awaited one by one; this wait matches their 0.5 seconds, so the buttons
    // unlock once the cards stand still.
    co_await WaitFor::Seconds(0.5f);
    UnlockButtons();
}

void EndlessTreasurePopup::ExitEndless() {
    PopupManager::Instance->ClosePopup(PopupReferenceHolderMap::EndlessPopup());
}

// The map's button.

Widget EndlessMapButton::Face() {
    return Stack({}).Named("Endless").Prepare([](SceneObject& object) {
        auto& button = object.Add<EndlessMapButton>();
        Tappable(Column({Icon("rewards/endless_treasure", 150).Add<Bob>(),
                         Text(&button.timerText, Theme::LightNote).FontSize(32).OneLine()},
                        -10))
            .Named("OpenEndless")
            .Width(180)
            .OnClick(&button,
                     [] {
                         // Looked up at each tap; if the map has no such popup, the tap does
                         // nothing.
                         if (const Popup* popup = PopupReferenceHolderMap::EndlessPopup()) {
                             PopupManager::Instance->OpenPopup(popup);
                         }
                     })
            .AddTo(object);
    });
}

Routine EndlessMapButton::CountDown() {
    // Reads the live clock on each pass, so a wait that ran long doesn't make the countdown drift.
    // When the week is over the button hides; starting the next week is left to the manager's
    // ObjectCanOpen.
    while (Treasure().CalculateRemainingTime() > TimeSpan::Zero()) {
        timerText->SetText(Treasure().GetFormattedRemainingTime());
        co_await WaitFor::Seconds(1);
    }
    Object().SetActive(false);
}

}  // namespace glimmer::features
