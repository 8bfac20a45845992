/*
 * Pays out a past month's unclaimed rewards from one popup. OnEnable copies the manager's rewards
 * into a grid of gift cells, and the claim button credits that same copy in a single transaction,
 * resets the pass data and lets FlyRewards animate the cells before the popup closes. The wallet's
 * auto update is shared state: it is switched off for the claim, so the ways out of the claim go
 * through ReleaseCounters.
 */
#include "features/battle_pass/legacy/previous_claim_screen.h"

#include "claim/flights/claim_manager.h"
#include "claim/flights/in_out_helper.h"
#include "claim/flow/gift_cells.h"
#include "economy/gifts/gift_type.h"
#include "economy/wallet/gift_manager.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/battle_pass/battle_pass_popup.h"
#include "platform/runtime/log.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::features {
namespace {

using namespace ui;

BattlePassManager& Pass() {
    return *BattlePassManager::Instance;
}

}  // namespace

Widget BattlePassPreviousClaimScreen::Layout() {
    // clang-format off
    return Stack({
        Solid(Theme::Dim).Stretch(),
        Column({
            Ribbon(Phrase("LAST MONTH'S REWARDS")),
            Shining(Icon(BattlePassPopup::VipSprite(), 300), 520),
            Text(Phrase("You left these rewards unclaimed. They are yours!"), Theme::Light).Width(860),
            Grid(4, {}, 14).Bind(&rewardsGrid),
            MainButton(Phrase("CLAIM")).Named("Claim").Bind(&claimButton)
                .OnClick(this, [this] { OnClaimButtonClicked(); }),
        }, 36),
    }).Stretch().BlocksPointer();
    // clang-format on
}

std::vector<economy::GiftClass> BattlePassPreviousClaimScreen::GetClaimData() const {
    return Pass().UnclaimedRewards;
}

void BattlePassPreviousClaimScreen::OnEnable() {
    PopupEnums::OnEnable();
    // Once the claim has begun, enabling the popup again must not rebuild the cells, which
    // FlyRewards may still be using.
    if (claimed) return;
    Rewards = GetClaimData();
    // The grid and the cell list are emptied together, so that no reference to a destroyed cell
    // stays behind.
    for (SceneObject* child : rewardsGrid->Children()) child->Destroy();
    cells.clear();
    constexpr float CellSide = 200;
    for (const economy::GiftClass& gift : Rewards) {
        SceneObject& object = claim::SingleGift::Layout(CellSide).AddTo(*rewardsGrid);
        auto& cell = object.Require<claim::SingleGift>();
        cell.giftType = gift.giftType;
        cell.giftAmount = gift.amount;
        cell.ActivateGift(claim::CellIcon(gift.giftType), economy::GiftTypeExtension::IsUnlimited(gift.giftType));
        cells.emplace_back(cell);
    }
}

void BattlePassPreviousClaimScreen::OnDisable() {
    PopupEnums::OnDisable();
    ReleaseCounters();
}

void BattlePassPreviousClaimScreen::OnClaimButtonClicked() {
    // Sets the flag and reads its old value in one step, so a second tap returns before it can
    // credit anything.
    if (std::exchange(claimed, true)) return;
    claimButton->Object().SetActive(false);
    economy::GiftManager& wallet = *economy::GiftManager::Instance;
    // Goes before Commit; the flights' handler takes part in the counters until ReleaseCounters.
    wallet.SetAutoUpdateEnabled(false);
    economy::GiftManager::Transaction reward;
    for (const economy::GiftClass& gift : Rewards) reward.Gifts().Add(gift.giftType, gift.amount);
    if (!reward.Commit()) {
        // Nothing is lost: the month stays as it was, to be claimed again.
        Log::Error("BattlePass | Last month's rewards could not be credited.");
        // Auto update is already off at this point, so a failed credit has to release it too.
        ReleaseCounters();
        PopupManager::Instance->ClosePopup(PopupReferenceHolderMap::BattlePassPreviousRewards());
        return;
    }
    // In the frame of the credit, so that the rewards are neither lost nor paid twice.
    Pass().ResetBattlePassData();
    StartRoutine(FlyRewards());
}

Routine BattlePassPreviousClaimScreen::FlyRewards() {
    std::vector<claim::InOutStruct> flights;
    for (const Ref<claim::SingleGift>& cell : cells) {
        // A gift without a flight is credited all the same; its cell just shrinks.
        if (!claim::ClaimManager::HasFlight(cell->giftType)) continue;
        flights.push_back({claim::ClaimManager::GetChestInOutByGiftType(cell->giftType), cell->Object().Position(),
                           cell->giftAmount});
    }
    // Subscribed before PlayAnimation starts, so that the handler hears the animation from its
    // beginning.
    claim::ClaimManager::OnInOutInterpolation.Subscribe(this, &claim::InOutHelper::InOutInterpolationHandler);
    for (const Ref<claim::SingleGift>& cell : cells) Tween::Scale(cell->Object(), 0, 0.3f).SetEase(Ease::InBack);
    if (claim::ClaimManager::Instance && !flights.empty()) {
        co_await claim::ClaimManager::Instance->PlayAnimation(std::move(flights), 0.25f);
    }
    ReleaseCounters();
    PopupManager::Instance->ClosePopup(PopupReferenceHolderMap::BattlePassPreviousRewards());
}

// Reached from a failed credit, from the end of the flights and from OnDisable, which covers a
// popup closed halfway. The finishing call is made only while auto update is off.
void BattlePassPreviousClaimScreen::ReleaseCounters() {
    claim::ClaimManager::OnInOutInterpolation.Unsubscribe(this);
    if (economy::GiftManager::Instance && !economy::GiftManager::Instance->AutoUpdateEnabled()) {
        claim::InOutHelper::OnInOutsFinished();
    }
}

}  // namespace glimmer::features
