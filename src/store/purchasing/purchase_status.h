#pragma once

#include <vector>

#include "platform/widgets/widget.h"
#include "store/purchasing/purchasing_manager.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::store {

/// The popup that says how a purchase is going. It neither pauses a level nor listens to the back key.
class PurchaseStatus final : public ui::PopupEnums {
public:
    using Status = PurchasingManager::PurchaseStatus;

    explicit PurchaseStatus(Status status) : CurrentStatus(status) {}

    Status CurrentStatus;

    Widget Layout();
    void OpenPurchaseStatus(Status status);
    /// Knows no success, and doesn't remember the status.
    void OpenPurchaseStatus(int statusNumber);
    void ResetUi();

    void OnCreate() override { OpenPurchaseStatus(CurrentStatus); }
    void OnEnable() override {}
    void OnDisable() override {}

private:
    void Show(Status status);

    /// By status.
    std::vector<Ref<SceneObject>> StatusTextObject;
    Ref<SceneObject> ContinueButton;
    Ref<Button> closeButton;
    Ref<Label> title;
};

}  // namespace glimmer::store
