#pragma once

#include "economy/gifts/gift_type.h"
#include "platform/runtime/component.h"
#include "platform/widgets/widget.h"

namespace glimmer::inline platform {
class Image;
}

namespace glimmer::claim {

class SingleReward : public Component {
public:
    /// The whole cell.
    Ref<SceneObject> rewardRoot;
    Ref<Image> rewardImage;
    Ref<Label> rewardAmountTxt;
    /// May be empty.
    Ref<SceneObject> unlimitedGift;
    /// Minutes for an unlimited gift.
    int rewardAmount = 0;

    virtual std::string GetRewardAmount() const = 0;
    virtual Art GetRewardSprite() const = 0;
    virtual void ShowReward() = 0;
    virtual void CloseReward() = 0;
};

/// A cell of the claim popup.
class MiniGift final : public SingleReward {
public:
    /// Hidden until it has an amount.
    static Widget Layout(Art icon, float side);

    std::string GetRewardAmount() const override { return std::to_string(rewardAmount); }
    Art GetRewardSprite() const override;
    /// Hides the cell if the amount isn't positive.
    void ShowReward() override;
    /// Leaves the cell's room, so that its neighbours stay where they are.
    void CloseReward() override;
    void SetData(int value) { rewardAmount = value; }
    void ShowUnlimitedGift(bool isUnlimited);
};

/// A gift that has come out of a chest.
class SingleGift final : public Component {
public:
    static Widget Layout(float side);

    Ref<SceneObject> unlimitedObject;
    Ref<Label> text;
    Ref<Image> boosterImage;
    economy::GiftType giftType{};
    int giftAmount = 0;

    void ActivateGift(Art sprite, bool isUnlimited);
};

/// The icon to go under a cell's own unlimited badge.
Art CellIcon(economy::GiftType type);

}  // namespace glimmer::claim
