/*
 * Takes a chest one way through its stages: the lid clip plays, the clip's event spreads one cell
 * per gift, a claim credits those cells and flies them to the counters, and the end is announced.
 * `stage` is the guard: the steps that open, spread and claim check it first and return when they
 * come too early or twice. The credit is committed before anything flies, so the flights only
 * illustrate it, and `ReleaseCounters` must follow on every way out. Waits live in routines that
 * end when the component is disabled, which is why `OnEnable` resumes from `stage`.
 */
#include "claim/chest/generic_chest_open.h"

#include "claim/flights/claim_manager.h"
#include "claim/flights/in_out_helper.h"
#include "claim/flow/gift_cells.h"
#include "content/segmentation/segmentation_controller.h"
#include "economy/bars/bottom_gift_bar_controller.h"
#include "economy/wallet/gift_manager.h"
#include "platform/animation/animator.h"
#include "platform/runtime/log.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"

namespace glimmer::claim {
namespace {

using namespace economy;

constexpr float SpreadSeconds = 1, GrowSeconds = 0.45f, SizeInTheChest = 0.2f;

// One transaction holds all the cells, so a single result covers the whole claim. It reads the
// cells rather than `giftData`, which `SetGiftData` can still replace after the spread.
bool Credit(const std::vector<Ref<SingleGift>>& cells) {
    GiftManager::Transaction reward;
    for (const Ref<SingleGift>& cell : cells) reward.Gifts().Add(cell->giftType, cell->giftAmount);
    return reward.Commit();
}

}  // namespace

void GenericChestOpen::OnEnable() {
    // Another popup has covered this one, and ended its routines; what the screen missed under it is told again.
    if (stage == Stage::Opening) StartRoutine(Open());
    // While `spread` is false the delayed call in `Spread` is still to come and will raise the
    // event itself.
    if (stage == Stage::Spread && spread) After(0, [] { OnFlyAnimationFinished.Raise(); });
    // The interrupted flight is not replayed: its gifts were credited before it began, so only the
    // ending is left.
    if (stage == Stage::Flying) After(0, [this] { Finish(); });
}

void GenericChestOpen::OnDisable() {
    // The routine that would have done this has just ended; without it the counters would stay
    // frozen and `OnLanding` subscribed.
    if (stage == Stage::Flying) ReleaseCounters();
}

void GenericChestOpen::ChestOpen(GiftClassList giftClassList) {
    if (stage > Stage::Opening) return;
    // A doubled list still counts while the lid is on.
    giftData = std::move(giftClassList);
    // The exchange gives the old stage: the first call finds Closed and starts the clip, a second
    // one during Opening only replaces the list.
    if (std::exchange(stage, Stage::Opening) == Stage::Closed) StartRoutine(Open());
}

Routine GenericChestOpen::Open() {
    auto& animator = chestVisual->Require<Animator>();
    animator.SetTrigger("TapToOpen");
    Log::Info("chest opening sound playing");
    co_await WaitFor::Seconds(animator.CurrentLength());
    OnChestOpened.Raise();
}

void GenericChestOpen::PerformFlyAnimation() {
    if (stage > Stage::Opening || spreading.IsRunning()) return;
    // `Spread` turns on one place per gift, so with four places and two gifts the layout centres
    // just two.
    for (const Ref<SceneObject>& place : giftPlaces) place->SetActive(false);
    FlyObjectsToTargets();
}

void GenericChestOpen::FlyObjectsToTargets() {
    // `stage` stays at Opening for the frame that `Spread` waits, so the running check is what
    // stops a second spread in that frame.
    if (stage <= Stage::Opening && !spreading.IsRunning()) spreading = StartRoutine(Spread());
}

Routine GenericChestOpen::Spread() {
    // More gifts than places wrap around: with three places, gifts 3 and 4 share places 0 and 1.
    // There must be at least one place if there are gifts.
    const auto placeOf = [this](std::size_t gift) { return giftPlaces.at(gift % giftPlaces.size()); };
    for (std::size_t i = 0; i < giftData.giftClasses.size(); ++i) placeOf(i)->SetActive(true);
    // For the layout to centre them.
    co_await WaitFor::NextFrame();

    // From here a new gift list is refused and a claim is accepted.
    stage = Stage::Spread;
    for (std::size_t i = 0; i < giftData.giftClasses.size(); ++i) {
        SceneObject& cell = MakeCell(giftData.giftClasses[i]);
        Tween::LocalMove(cell, Object().WorldToLocal(placeOf(i)->Position()), SpreadSeconds).SetEase(Ease::OutQuint);
        Tween::Scale(cell, 1, GrowSeconds).From(Vec2(SizeInTheChest)).SetEase(Ease::OutBack);
    }
    // Tweens go on under a popup that covers this one, which then hears nothing of it.
    Tween::DelayedCall(this, SpreadSeconds, [this] {
        spread = true;
        OnFlyAnimationFinished.Raise();
    });
}

SceneObject& GenericChestOpen::MakeCell(const GiftClass& gift) {
    SceneObject& object = Object().AddChild(giftTemplate);
    auto& cell = object.Require<SingleGift>();
    cell.giftType = gift.giftType;
    cell.giftAmount = gift.amount;
    cell.ActivateGift(CellIcon(gift.giftType), GiftTypeExtension::IsUnlimited(gift.giftType));
    RectTransform::Of(object).LayOutNow();
    object.SetPosition(chestVisual->Position());
    givenGifts.emplace_back(cell);
    return object;
}

void GenericChestOpen::StartClaimAnimations() {
    if (stage != Stage::Spread) return;
    stage = Stage::Flying;
    // Frozen before the credit, or the counters would jump to the new totals ahead of the
    // landings.
    GiftManager::Instance->SetAutoUpdateEnabled(false);
    const bool credited = Credit(givenGifts);
    ChestClose();
    if (credited) OnTransactionSuccessful.Raise();
    OnTransactionSuccessful.Clear();
    if (credited) {
        StartRoutine(FlyToCounters());
    } else {
        // Nothing flies after a failed credit, but the finish is still announced so that a waiting
        // screen can go on.
        ReleaseCounters();
        After(0, [this] { Finish(); });
    }
}

void GenericChestOpen::StartClaimAnimationsWithoutGifts() {
    if (stage != Stage::Spread) return;
    stage = Stage::Flying;
    StartRoutine(FlyToCounters());
}

Routine GenericChestOpen::FlyToCounters() {
    GiftClassList shown = giftData;
    std::erase_if(shown.giftClasses, [](const GiftClass& gift) { return GiftTypeExtension::IsPlayOn(gift.giftType); });
    if (const auto bar = BottomGiftBarController::Instance()) co_await bar->ShowIfRequired(shown);

    std::vector<InOutStruct> flights;
    for (const Ref<SingleGift>& cell : givenGifts) {
        // A gift without a flight is already credited and just stays in its place; asking for its
        // flight name would throw.
        if (!ClaimManager::HasFlight(cell->giftType)) continue;
        flights.push_back(
            {ClaimManager::GetChestInOutByGiftType(cell->giftType), cell->Object().Position(), cell->giftAmount});
    }
    ClaimManager::OnInOutInterpolation.Subscribe(this, &GenericChestOpen::OnLanding);
    if (ClaimManager::Instance) co_await ClaimManager::Instance->PlayAnimation(std::move(flights), inOutDelay);
    ReleaseCounters();
    Finish();
}

void GenericChestOpen::OnLanding(InOutName name, float share) {
    // Share 0 marks a take-off, and hides the first cell of that type still showing, so two coin
    // cells leave one at a time. Later shares move the counters.
    if (share != 0) return InOutHelper::InOutInterpolationHandler(name, share);
    const auto type = ClaimManager::TryGetGiftTypeByInOutName(name);
    const auto leaving = std::ranges::find_if(givenGifts, [&](const Ref<SingleGift>& cell) {
        return cell->giftType == type && cell->Object().IsActiveSelf();
    });
    if (leaving != givenGifts.end()) (*leaving)->Object().SetActive(false);
}

void GenericChestOpen::ReleaseCounters() {
    ClaimManager::OnInOutInterpolation.Unsubscribe(this);
    if (GiftManager::Instance) InOutHelper::OnInOutsFinished();
}

void GenericChestOpen::Finish() {
    stage = Stage::Done;
    OnClaimAnimationFinished.Raise();
}

void GenericChestOpen::ChestClose() {
    StartRoutine(Close());
}

Routine GenericChestOpen::Close() {
    // Without an animator or a closing clip there is no wait, and `OnChestClosed` is raised at
    // once.
    Animator* animator = chestVisual ? chestVisual->Get<Animator>() : nullptr;
    if (animator && animator->HasClip("CloseChest")) {
        animator->SetTrigger("CloseChest");
        Log::Info("chest closing sound playing");
        co_await WaitFor::Seconds(animator->CurrentLength());
    } else {
        Log::Info("Trigger not found ! The chest has no closing clip.");
    }
    OnChestClosed.Raise();
}

void GenericChestOpen::RewardedActions() {
    if (content::SegmentationController::CurrentSegmentID() < 1) return;
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_Chestx2");
    services::EventAnalyticsManager::EarnVirtualCurrencyEvent("RewardedVideoChestx2", "", 0, {{"content_type", ""}},
                                                              true);
}

}  // namespace glimmer::claim
