/*
 * Builds the square cells that show a gift, and fills them in. One tree of glow, icon, badge and
 * amount serves both the claim popup's MiniGift and the chest's SingleGift; each layout adds its
 * component and points it at the children by name. The methods that show a gift read the amount
 * from the component, so it must be set before they are called.
 */
#include "claim/flow/gift_cells.h"

#include "claim/icons_place_holder.h"
#include "economy/gifts/gift_look.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "ui/kit/kit.h"

namespace glimmer::claim {
namespace {

/// The badge is part of the icon, and leaves with it.
Widget Cell(Art icon, float side) {
    const Widget badge = Icon("icons/infinity", side * 0.42f).Named("Unlimited").At(Anchor::Center).Hidden();
    return Box({
                   Icon("kit/glow", side * 1.3f)
                       .Named("Glow")
                       .At(Anchor::Center)
                       .Tinted(ui::Theme::Gold.WithAlpha(0.7f)),
                   Icon(std::move(icon), side * 0.76f)
                       .Named("Icon")
                       .At(Anchor::Center, {0, side * 0.08f})
                       .With({badge}),
                   Text("", ui::Theme::Number)
                       .Named("Amount")
                       .FontSize(side * 0.28f)
                       .Size(side, side * 0.4f)
                       .At(Anchor::Bottom, {0, side * 0.15f}),
               })
        .Named("Gift")
        .Size(side, side);
}

}  // namespace

Art CellIcon(economy::GiftType type) {
    return type == economy::GiftType::SingleLife ? economy::GiftIcon(type)
                                                 : economy::GiftTypeExtension::GetSprite(type);
}

Widget MiniGift::Layout(Art icon, float side) {
    return Cell(std::move(icon), side).Hidden().Then([](SceneObject& cell) {
        auto& gift = cell.Add<MiniGift>();
        gift.rewardRoot = cell;
        // These paths must match the names given in Cell. The badge is a child of the icon, hence
        // Icon/Unlimited.
        gift.rewardImage = cell.Find("Icon")->Get<Image>();
        gift.rewardAmountTxt = cell.Find("Amount")->Get<Label>();
        gift.unlimitedGift = cell.Find("Icon/Unlimited");
    });
}

Art MiniGift::GetRewardSprite() const {
    return rewardImage->Sprite();
}

// This also undoes CloseReward, since a positive amount turns the icon and label back on. An
// amount of 0 hides the whole cell and leaves the old text in the label.
void MiniGift::ShowReward() {
    for (SceneObject* part : {rewardRoot.Get(), &rewardImage->Object(), &rewardAmountTxt->Object()}) {
        part->SetActive(rewardAmount > 0);
    }
    if (rewardAmount > 0) rewardAmountTxt->SetNumber(rewardAmount);
}

void MiniGift::CloseReward() {
    rewardImage->Object().SetActive(false);
    rewardAmountTxt->Object().SetActive(false);
}

// Call this after ShowReward, which writes the bare number: for 90 minutes the label first reads
// 90, then the duration text. False changes nothing, so it doesn't take away a badge that is
// already on.
void MiniGift::ShowUnlimitedGift(bool isUnlimited) {
    if (!isUnlimited) return;
    if (unlimitedGift) unlimitedGift->SetActive(true);
    rewardAmountTxt->SetText(economy::GiftDurationText(rewardAmount));
}

Widget SingleGift::Layout(float side) {
    return Cell({}, side).Then([](SceneObject& cell) {
        auto& gift = cell.Add<SingleGift>();
        gift.boosterImage = cell.Find("Icon")->Get<Image>();
        gift.text = cell.Find("Amount")->Get<Label>();
        gift.unlimitedObject = cell.Find("Icon/Unlimited");
        gift.boosterImage->Object().Add<ui::Bob>(Vec2(0, 6));
    });
}

// Set giftAmount first, as the label is written from it. The badge is switched both ways, so a
// cell can go from an unlimited gift to a counted one.
void SingleGift::ActivateGift(Art sprite, bool isUnlimited) {
    text->Object().SetActive(true);
    unlimitedObject->SetActive(isUnlimited);
    boosterImage->Object().SetActive(true);
    boosterImage->SetSprite(std::move(sprite));
    text->SetText(isUnlimited ? economy::GiftDurationText(giftAmount) : std::to_string(giftAmount));
}

}  // namespace glimmer::claim
