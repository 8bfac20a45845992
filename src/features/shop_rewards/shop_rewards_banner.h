#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/gifts/gift_class.h"
#include "features/shop_rewards/shop_rewards_data.h"
#include "foundation/routines/slow_behaviour.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::features {

/// One step of the day's strip: its gift, and whether it is taken, takeable now or still to come.
class ShopRewardStepView : public Component {
public:
    bool isTutorialStep = false;
    int StepIndex = 0, RewardIndexes = 0;
    economy::GiftClass StepConsumableRewards;

    /// The card of a kind of step, with the component of that kind on it.
    template <class View>
    static Widget Face(float width = 296);

    void SetStepData(const ShopRewardsStepData& data);
    virtual void SetStepUI();
    virtual void UnlockRewardUI();
    virtual void ClaimReward() = 0;

    void OnStart() override;
    void OnDestroy() override;

    /// The claim button's object, which the explanation's hand points at.
    SceneObject& ClaimButton() const { return *claimButton; }

protected:
    virtual Widget ClaimFace() = 0;
    /// On a later step's pill: what it will ask.
    virtual Art KindIcon() const { return "icons/gift"; }
    /// Stuck on the card's corner.
    virtual Widgets Corner() { return {}; }
    /// The gift to the wallet, its flight, and the next step.
    void GrantAndFly();
    void SendEarnEvent(const char* rewardType, bool withSource = false) const;
    void InstantiateFlyText(Phrase phrase);

    Ref<SceneObject> claimButton, lockButton, claimedButton, lockObject, exclamationMark;
    Ref<Image> rewardImage, holeImage;
    Ref<Label> rewardCount;

private:
    Widget Layout(float width);

    /// The card's, which a floating text keeps within.
    float width = 0;
};

class FreeShopRewardStepView final : public ShopRewardStepView {
public:
    void ClaimReward() override;

protected:
    Widget ClaimFace() override;
};

class CurrencyShopRewardStepView final : public ShopRewardStepView {
public:
    std::int64_t GetVirtualCurrencyPrice() const;
    float GetVirtualCurrencyDiscount() const;
    void SetStepUI() override;
    void UnlockRewardUI() override;
    void ClaimReward() override;

protected:
    Widget ClaimFace() override;
    Art KindIcon() const override;
    Widgets Corner() override;

private:
    Ref<Label> currencyText, discountText;
    Ref<SceneObject> discountBadge;
};

class RewardedShopRewardStepView final : public ShopRewardStepView {
public:
    void CheckAndSetButtonUI();
    void ClaimReward() override;
    void OnRewardedSuccess();
    void OnRewardedFail();

    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

protected:
    Widget ClaimFace() override;
    Art KindIcon() const override;

private:
    Ref<Image> buttonImage, adWatchImage;
    Ref<Label> watchButtonText;
};

/// The step of the first-time explanation: always the day's first, whatever its kind.
class TutorialShopRewardStepView final : public ShopRewardStepView {
public:
    void ClaimReward() override;
    void OnEnable() override;

protected:
    Widget ClaimFace() override;

private:
    Routine PlayInOutAndClosePopup();
};

/// The coin shop's strip of the day.
class ShopRewardsBanner final : public Component {
public:
    static Widget Face();

    void InstantiateRewardsGroupByData();
    /// The template of a kind of step; none for an unknown kind.
    static std::optional<Widget> GetShopRewardByType(std::string_view type);
    void ResetStepData();

    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<SceneObject> layoutGroup;
    std::vector<Ref<ShopRewardStepView>> rewardStepViews;
};

/// The time to local midnight; a jump of more than an hour means a new day, and a new strip.
class ShopRewardsTimer final : public SlowBehaviour {
public:
    Ref<Label> timerText;

    static std::string GetFormattedRemainingTime(std::int64_t seconds);
    void UpdateText(std::int64_t remaining);
    void RefreshRemainingTime();

    void OnStart() override { RefreshRemainingTime(); }
    void OnFocus(bool focused) override {
        if (focused) RefreshRemainingTime();
    }

protected:
    void SlowLateUpdate() override;

private:
    std::int64_t remainingTime = 0;
};

/// A text that rises, fades and goes.
class FlyTextManager final : public Component {
public:
    float fadeDuration = 1, scaleDuration = 1;
    void OnEnable() override { StartRoutine(FloatAnimation()); }

private:
    Routine FloatAnimation();
};

/// The first of the two explanations: the shop has a gift for every day.
class ShopRewardTutorialStepOne final : public ui::PopupEnums {
public:
    Widget Layout();
};

/// The second, over the shop: the day's first step, to take now.
class ShopRewardTutorialStepTwo final : public ui::PopupEnums {
public:
    Widget Layout();
    void OnDeviceBack() override {}
};

}  // namespace glimmer::features
