#pragma once

#include <map>
#include <optional>
#include <string>

#include "economy/config/products.h"
#include "platform/widgets/widget.h"
#include "store/purchasing/product_ids.h"

namespace glimmer::store {

/// What every card of a store package has: its record, its picture and the remove-ads marker. It fills itself in each
/// time it is shown.
class PackageCard : public Component {
public:
    explicit PackageCard(InAppTypes slot) : InAppID(slot) {}

    InAppTypes InAppID;
    std::string inappId;
    /// Empty if the economy has none.
    std::optional<economy::InApp> inAppData;

    virtual void SetInappData();
    virtual void SetInappPackageUI() = 0;
    /// Also keeps it in `inappId`.
    const std::string& GetInappId(InAppTypes inappType);

    void OnEnable() override;

protected:
    /// For the layout, which may leave out the marker.
    Widget Picture(float width);
    Widget RemoveAdsMarker();

    void SetInappPackageImage();
    void CheckRemoveAds();

private:
    Ref<Image> picture;
    Ref<SceneObject> removeAdsGroup;
};

/// The wide card of a package with several gifts.
class InappPackage : public PackageCard {
public:
    explicit InappPackage(InAppTypes slot);

    Color packageHeaderBackgroundColor, packageBackgroundColor;

    /// As wide as there is room. `action` is the buy button.
    Widget Layout(Widget action);

    void SetInappPackageUI() override;
    virtual void SetInappPackageHeaderText();

    void OnEnable() override;

protected:
    /// For a layout of one's own: the gifts, of which the package's are shown.
    Widget GiftGrid(int columns, float side);

    Ref<Label> packageHeaderText;
    /// Either may be left out.
    Ref<Image> packageHeaderImage, packageBackgroundImage;

private:
    void SetPackageColor();
    void SetInappPackageRewards();

    std::map<economy::GiftType, Ref<SceneObject>> giftObjects;
};

/// The card of a package that holds one thing.
class InappBanner final : public PackageCard {
public:
    using PackageCard::PackageCard;

    /// A tile for coins, a strip for remove-ads. `action` is the buy button.
    Widget Layout(Widget action);

    void SetInappPackageUI() override;

private:
    Ref<Label> giftCountText;
};

/// Shows its header while the player is being shown ads by time played.
class InAppRemoveAdsHeaderController final : public Component {
public:
    Ref<SceneObject> removeAdsHeader;

    void OnEnable() override;
};

}  // namespace glimmer::store
