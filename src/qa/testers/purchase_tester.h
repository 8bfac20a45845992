#pragma once

#include <string>
#include <vector>

#include "economy/config/products.h"
#include "platform/text/date_time.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::inline platform {
class Button;
class Dropdown;
class Label;
}  // namespace glimmer::inline platform

namespace glimmer::qa {

/// Buys any package through the real purchase flow, then checks that the wallet gained just what the package
/// promises.
class IAPTest final : public ui::PopupEnums {
public:
    static constexpr const char* Correct = "\n\nIn App Purchase Correct";
    static constexpr const char* Wrong = "\n\nSomething wrong in In App Purchase!!!";

    Ref<Dropdown> dropdown;
    Ref<Button> buy, check;
    Ref<Label> content;

    /// The chosen name; after a buy, its product id.
    std::string packageName;
    std::string contentHeader;
    std::string infoText;

    Widget Layout();

    /// The store's packages, then the campaigns.
    static std::vector<std::string> PackageNames();
    /// What a package holds, as the economy lists it; empty without an economy.
    std::string PackageText(const std::string& name);
    void ShowContent(int index);
    void Buy();
    void Check();

    void OnStart() override;

private:
    /// The stored counts; the end times stay apart.
    static economy::InApp StoredCounts();

    std::vector<std::string> options;
    bool isCampaign = false;
    economy::Campaign currentCampaign;
    economy::InApp addedInAppValues, addedCampaignValues, prefDataBeforePurchase;
    DateTime prefUnlimitedLife, prefUnlimitedAim, prefUnlimitedSwitch;
};

}  // namespace glimmer::qa
