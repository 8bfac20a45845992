/*
 * Turns a request into flying copies and reports how many have landed. `Fly` finds the settings
 * and picture for a flight name, takes copies and launches them one by one; `CopyFlight` builds
 * each motion, and its completion calls `Land`, which raises the landed share. Requests of one
 * name share an entry in `inTheAir`, and a list ends only when that map is empty. `motions` keeps
 * the latest tween of each object, so that a new one can finish it first. The static lookups
 * translate between gift types and flight names through the `Rewards` table.
 */
#include "claim/flights/claim_manager.h"

#include "claim/flights/copy_flight.h"
#include "claim/flights/flight_catalogue.h"
#include "claim/flights/in_out_object.h"
#include "economy/bars/bottom_gift_bar_controller.h"
#include "economy/wallet/gift_manager.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/widgets/image.h"
#include "shooting/boosters/in_game_boost_icon.h"
#include "ui/bars/bar_holders.h"
#include "ui/bars/player_statics.h"

namespace glimmer::claim {
namespace {

using economy::BottomGiftBarController;
using economy::GiftType;

const RewardFlights* FlightsOf(GiftType type) {
    const auto found = std::ranges::find(Rewards, type, &RewardFlights::gift);
    return found == Rewards.end() ? nullptr : &*found;
}

InOutName FlightOf(GiftType type, FlightVariant variant, const char* parameter) {
    const RewardFlights* flights = FlightsOf(type);
    // `RejectGiftType` throws, so the null pointer never reaches the line below; `parameter` only
    // names the argument in the error.
    if (!flights) economy::RejectGiftType(parameter, type);
    return InVariant(flights->fly, variant);
}

/// A booster's place in the gift bar or, in a level where that is down, its own button.
SceneObject* BoosterSlot(Ref<Image> BottomGiftBarController::* slot,
                         Ref<shooting::InGameBoostIcon> ui::BottomBarReferenceHolder::* button = nullptr) {
    const Ref<BottomGiftBarController> giftBar = BottomGiftBarController::Instance();
    const Ref<ui::BottomBarReferenceHolder> levelBar = ui::BottomBarReferenceHolder::Instance;
    SceneObject* inGiftBar = giftBar ? &((*giftBar).*slot)->Object() : nullptr;
    // A visible slot in the gift bar wins, then the level's own button. Failing both, the hidden
    // slot serves as the target, laid out first so that its position is up to date. With no gift
    // bar either, the result is null.
    if (inGiftBar && inGiftBar->IsActive()) return inGiftBar;
    if (button && levelBar && (*levelBar).*button) return &((*levelBar).*button)->Object();
    if (inGiftBar) RectTransform::Of(*inGiftBar).LayOutNow();
    return inGiftBar;
}

}  // namespace

void ClaimManager::OnCreate() {
    ClaimSlot(Instance, Duplicate::DestroysItsObject);
}

void ClaimManager::OnDestroy() {
    // Whatever was in the air will never land, and its sender may be going too.
    const Ref<economy::GiftManager> wallet = economy::GiftManager::Instance;
    // A duplicate that destroys itself is not `Instance`, and must not unfreeze counters that the
    // real player is still moving.
    if (Instance == this && wallet && !wallet->AutoUpdateEnabled()) wallet->SetAutoUpdateEnabled(true);
}

RoutineHandle ClaimManager::PlayAnimation(InOutName inOutName, Vec2 spawnPosition, int amount) {
    return amount == 0 ? RoutineHandle() : StartRoutine(Fly({inOutName, spawnPosition, amount}));
}

RoutineHandle ClaimManager::PlayAnimation(std::vector<InOutStruct> inOutStructs, float delay) {
    return StartRoutine(FlyAll(std::move(inOutStructs), delay));
}

Routine ClaimManager::FlyAll(std::vector<InOutStruct> requests, float delay) {
    for (const InOutStruct& request : requests) {
        // Each request runs in its own routine, so flights overlap: three requests with a delay of
        // 1 start at about 0, 1 and 2 seconds, however long each one flies.
        StartRoutine(Fly(request));
        if (&request != &requests.back()) co_await WaitFor::Seconds(delay);
    }
    // This looks at everything in the air, so a flight started by another caller also holds back
    // the end of the list.
    co_await WaitFor::Until([this] { return IsIdle(); });
    OnInOutsCompleted.Raise();
}

Routine ClaimManager::Fly(InOutStruct request) {
    const auto found = std::ranges::find(savedInOuts, request.Name, &InOutAsset::Name);
    const Ref<InOutObject> visual = found == savedInOuts.end() ? nullptr : inOutObjectDictionary[found->Image];
    if (!visual) Log::Warning("ClaimManager | {} has nothing to fly.", EnumName(request.Name));
    const auto copies = visual ? visual->GetInOuts(request.Count) : std::vector<Ref<SceneObject>>();

    if (copies.empty()) {
        // It counts as landed, unless others of its kind are in the air to speak for it.
        if (inTheAir.contains(request.Name)) co_return;
        // Listeners get the same start and end as from a real flight, so a chest still hides its
        // cell and the counters still reach their totals.
        OnInOutInterpolation.Raise(request.Name, 0);
        OnInOutInterpolation.Raise(request.Name, 1);
        co_return;
    }

    const InOutAsset asset = *found;
    const Vec2 start = copies.front()->Parent()->WorldToLocal(request.SpawnPosition);
    // Clears the cool-downs, so each request can show a burst with its first copy.
    spawnParticleTimer = enterParticleTimer = 0;
    // The whole batch is counted before the first launch, or one early landing would already
    // report 1. If five copies join ten of which four have landed, the next landing reports 5/15.
    inTheAir[request.Name].total += static_cast<int>(copies.size());
    OnInOutInterpolation.Raise(request.Name, 0);

    Tween last;
    for (const Ref<SceneObject>& copy : copies) {
        if (last) co_await WaitFor::Seconds(delayBetweenStars);
        last = Launch(asset, *visual, *copy, start);
    }
    // The copies share the same steps and start in order, so the last one launched is the one to
    // wait for.
    co_await last;
}

Tween ClaimManager::Launch(const InOutAsset& asset, InOutObject& visual, SceneObject& copy, Vec2 localStart) {
    // A copy that is needed again while still in the air lands at once.
    motions[copy.Serial()].Kill(true);
    // Has to follow the kill, whose completion hides this same copy and counts it as landed. That
    // landing cannot empty the entry, as `Fly` has already added the new batch to the total.
    visual.ShowCopy(copy, true);
    copy.SetLocalPosition(localStart);
    return motions[copy.Serial()] = CopyFlight(*this, asset, visual, copy)
                                        .Build()
                                        .OnComplete([this, name = asset.Name, visual = Ref(visual), copy = Ref(copy)] {
                                            visual->ShowCopy(*copy, false);
                                            Land(name);
                                        });
}

void ClaimManager::Land(InOutName name) {
    const auto entry = inTheAir.find(name);
    if (entry == inTheAir.end()) return;
    const int landed = ++entry->second.landed, total = entry->second.total;
    // Erased before the event, so a listener that checks `IsIdle` or starts another flight of this
    // kind finds the map up to date. The counts are copied first because the entry is gone by
    // then.
    if (landed == total) inTheAir.erase(entry);
    OnInOutInterpolation.Raise(name, static_cast<float>(landed) / static_cast<float>(total));
}

SceneObject* ClaimManager::FindTarget(AnimateTargets target) const {
    using enum AnimateTargets;
    using GiftBar = BottomGiftBarController;
    using LevelBar = ui::BottomBarReferenceHolder;
    const Ref<ui::PlayerStatics> counters = ui::PlayerStatics::Instance();
    const Ref<ui::TopBarReferenceHolder> topBar = ui::TopBarReferenceHolder::Instance;

    switch (target) {
        case Star:
        // `None` still flies to the star counter; it only goes without the bump on arrival.
        case None: return counters ? counters->starTarget.Get() : nullptr;
        case Life: return counters ? counters->lifeTarget.Get() : nullptr;
        case BottomBar_AimBoost: return BoosterSlot(&GiftBar::AimBoostImage);
        case BottomBar_ExtraSwitch: return BoosterSlot(&GiftBar::ExtraSwitchImage);
        case BottomBar_FireBall: return BoosterSlot(&GiftBar::FireBallImage, &LevelBar::FireBallBoost);
        case BottomBar_ColorBall: return BoosterSlot(&GiftBar::ColorBallImage, &LevelBar::ColorBallBoost);
        case BottomBar_FiveBall: return BoosterSlot(&GiftBar::FiveBallImage, &LevelBar::ExtraFiveBallBoost);
        case BattlePassMapButton: return battlePassMapButton.Get();
        case PiggyMapButton: return piggyMapButton.Get();
        case DailyEventTargetIcon: return dailyEventTargetIcon.Get();
        case DailyEventRewardIcon: return dailyEventRewardIcon.Get();
        case PiggyBank: return piggyBank.Get();
        case BottomRightCorner: return bottomRightCorner.Get();
        case TopBarImage: return topBar && topBar->targetIcon ? &topBar->targetIcon->Object() : nullptr;
    }
    throw std::logic_error(fmt::format("Flight target {} is not implemented.", static_cast<int>(target)));
}

bool ClaimManager::HasFlight(GiftType type) {
    return FlightsOf(type) != nullptr;
}

InOutName ClaimManager::GetPopupClaimInOutByGiftType(GiftType type) {
    return FlightOf(type, FlightVariant::Popup, "type");
}

InOutName ClaimManager::GetFloatInOutByGiftType(GiftType giftType) {
    return FlightOf(giftType, FlightVariant::Float, "giftType");
}

InOutName ClaimManager::GetChestInOutByGiftType(GiftType giftType) {
    return FlightOf(giftType, FlightVariant::Chest, "giftType");
}

std::optional<GiftType> ClaimManager::TryGetGiftTypeByInOutName(InOutName inOutName) {
    // Flight names are numbered in blocks, one block per row of `Rewards` and in the same order,
    // so the division gives the row. If a block held three variants, names 6, 7 and 8 would all
    // give row 2. The enum and the table must therefore change together.
    const auto block = static_cast<std::size_t>(inOutName) / FlightVariantCount;
    if (block < Rewards.size() && Rewards[block].gift) return Rewards[block].gift;
    Log::Info("Unknown in out name!");
    return std::nullopt;
}

}  // namespace glimmer::claim
