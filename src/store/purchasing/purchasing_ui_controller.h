#pragma once

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::ui {
struct Popup;
}

namespace glimmer::store {

/// Shows how a purchase is going in the popups of the present scene.
class PurchasingUIController final : public Component {
public:
    static inline Ref<PurchasingUIController> Instance;

    /// The purchasing service's events again, once the processing popup is out of the way.
    static inline Event<const std::string&> OnPurchaseSuccess, OnPurchaseFail;

    /// Null in a scene that has none.
    static const ui::Popup* GetPurchaseProcessingPopup();
    static const ui::Popup* GetPurchaseFailPopup();
    static const ui::Popup* GetNoConnectionPopup();
    /// Whether the processing popup is the active one.
    static bool IsProcessingShown();

    void OnCreate() override;
    void OnStart() override;

private:
    Routine AnnounceSuccess(std::string productId);
    Routine AnnounceFailure(std::string productId);
};

}  // namespace glimmer::store
