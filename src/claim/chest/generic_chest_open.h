#pragma once

#include <vector>

#include "claim/flights/in_out_name.h"
#include "economy/gifts/gift_class.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::claim {

class SingleGift;

/// The heart of a screen on which a chest opens, spreads its gifts and pays them out; `ChestStage` (chest_stage.h) lays
/// one out. It opens once and pays once, however often it is asked.
class GenericChestOpen final : public Component {
public:
    static inline Event<> OnChestOpened, OnChestClosed;
    /// The gifts have reached their places, and can be claimed.
    static inline Event<> OnFlyAnimationFinished;
    /// Every flight has landed, or the credit has failed.
    static inline Event<> OnClaimAnimationFinished;
    /// The gifts are in the wallet: the moment to record the claim. Its subscribers are dropped after any claim.
    Event<> OnTransactionSuccessful;

    /// Holds a `SingleGift`.
    Template giftTemplate;
    /// Has an `Animator` with the triggers "TapToOpen" and "CloseChest".
    Ref<SceneObject> chestVisual;
    /// Seconds between the flights of two gifts.
    float inOutDelay = 1;
    /// The cells that have left the chest, which are what a claim pays.
    std::vector<Ref<SingleGift>> givenGifts;

    void ChestOpen(economy::GiftClassList giftClassList);
    /// Since the first `ChestOpen`.
    bool HasOpened() const { return stage != Stage::Closed; }
    /// With the doubled gifts.
    void Rewarded2xActions(economy::GiftClassList giftClassList) { ChestOpen(std::move(giftClassList)); }
    /// Called by the opening clip as the lid comes off.
    void PerformFlyAnimation();
    void FlyObjectsToTargets();
    void StartClaimAnimations();
    /// For gifts that were credited elsewhere.
    void StartClaimAnimationsWithoutGifts();
    void ChestClose();
    /// Reports that the doubling offer was used.
    void RewardedActions();

    void SetGiftPlaces(std::vector<Ref<SceneObject>> places) { giftPlaces = std::move(places); }
    void SetGiftData(economy::GiftClassList gifts) { giftData = std::move(gifts); }

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Stage { Closed, Opening, Spread, Flying, Done };

    Routine Open();
    Routine Spread();
    Routine Close();
    Routine FlyToCounters();
    SceneObject& MakeCell(const economy::GiftClass& gift);
    void OnLanding(InOutName name, float share);
    void ReleaseCounters();
    void Finish();

    std::vector<Ref<SceneObject>> giftPlaces;
    economy::GiftClassList giftData;
    Stage stage = Stage::Closed;
    /// The gifts have come to rest in their places.
    bool spread = false;
    RoutineHandle spreading;
};

}  // namespace glimmer::claim
