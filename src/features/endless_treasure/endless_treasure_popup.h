#pragma once

#include <optional>
#include <string>
#include <vector>

#include "claim/flights/in_out_name.h"
#include "economy/config/reward_packages.h"
#include "features/endless_treasure/endless_treasure_manager.h"
#include "platform/animation/tween.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::features {

class EndlessTreasurePopup;

/// One package of the chain: up to three places, each a gift or a chest of up to four, and its claim button.
class EndlessTreasurePackage final : public Component {
public:
    static constexpr int PackageCapacity = 12, PlacesCount = 3, ChestCapacity = 4;

    int PackageIndex = 0;
    economy::EndlessTreasureData PackageContent;
    bool isAnimating = false, userIsBuying = false;
    int chestCount = 0, normalRewardsCount = 0, rewardsInPackage = 0, rewardsInChests = 0;
    std::vector<ChestLimits> ChestsLimits;
    /// From the tapped chest to the middle of its popover, in canvas units.
    Vec2 chestPopoverPositionControlVector{90, 90};

    Widget Layout();

    void BuildPackageContent(const economy::EndlessTreasureData& data, int colorIndex);
    void SetupRewardsAndChestsinPackage(const std::vector<economy::GiftClass>& rewards, bool isFreePackage);
    void SetGetInfoListner(int id);
    void ShowChestInfo(int chestId);
    void CloseChestInfo();
    void ClaimEndlessReward();
    void ClaimingRewardHandler(const std::string& id);
    void ClaimPaidRewardFailure(const std::string& id);
    std::vector<Vec2> GetRewardPositions(int packageId) const;
    Routine AnimateTickSign();
    /// The lock hops and drops away, as the package above it has been claimed.
    Routine UnlockAnimation();
    void ResetRewardButtonState();
    Ref<Button> ClaimButton() const { return claimReward; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void FillRewardContents(int index, int rewardId);
    void ClaimPreviousPackageFirst();
    Routine NotAbleToClaim();

    std::vector<Ref<SceneObject>> slotObjects, places, chests, chestButtons;
    std::vector<Ref<Image>> placeImages;
    std::vector<Ref<Label>> placeAmounts;
    Ref<Button> claimReward;
    Ref<Label> claimRewardButtonText, notAbleToClaimNowText;
    Ref<SceneObject> lock, tick, chestPopover, chestPopoverContent, notAbleToClaimNow;
    Ref<Image> backgroundBoxImg;
    Tween chestTween;
    /// Where the lock stands before it drops away.
    std::optional<Vec2> lockHome;
};

/// The next three packages of the week's chain, top first. A claim ticks the top one, and the chain slides up.
class EndlessTreasurePopup final : public ui::PopupEnums {
public:
    static inline Ref<EndlessTreasurePopup> Instance;
    static const std::vector<Color>& BgColors();
    /// Screen ratios (height over width) and the content's scale below each, in order: a tall screen has room for
    /// larger packages.
    using RatioVector3 = std::vector<std::pair<float, Vec2>>;

    float inOutDelayTime = 0.5f;
    RatioVector3 screenCalculations{{1.9f, Vec2(1)}, {2.1f, Vec2(1.02f)}, {1000, Vec2(1.04f)}};
    /// Scaled to the screen's shape.
    Ref<SceneObject> contentPanel;

    Widget Layout();

    void ShowSuitableEndlessPackages();
    static int GetRemainingPackages();
    void LockButtons();
    void UnlockButtons();
    void ClaimEndlessPackage(int packageID, const std::vector<Vec2>& spawnPositions);
    void ExitEndless();
    /// Scales the content for the screen's ratio; with no ratio above it, the scale stays.
    void CalculateScreen();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine ClaimRoutine(std::vector<claim::InOutStruct> flights);
    Routine SlideUp();
    void ReleaseCounters();

    std::vector<Ref<EndlessTreasurePackage>> Packages;
    std::vector<Ref<SceneObject>> views;
    Ref<Label> TimerTxt;
    Ref<Button> Exit;
    std::vector<Ref<Button>> LockableButtons;
    DateTime TimeForReset;
};

/// The map's button: the week's time left; it goes when the week is over.
class EndlessMapButton final : public Component {
public:
    static Widget Face();
    void OnEnable() override { StartRoutine(CountDown()); }

private:
    Routine CountDown();
    Ref<Label> timerText;
};

}  // namespace glimmer::features
