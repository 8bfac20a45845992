#pragma once

#include "economy/config/products.h"
#include "platform/runtime/component.h"

namespace glimmer::ui {
struct Popup;
}

namespace glimmer::claim {

class MiniGiftBoostersPopup;

/// Opens the claim popup that suits the scene and the gifts, on top of whatever is open. The menu has none, and there
/// nothing opens.
class MiniGiftPopupsController final : public Component {
public:
    using Action = std::function<void()>;

    static inline Ref<MiniGiftPopupsController> Instance;

    void OpenMiniGiftPopup(const economy::InApp& inApp, const Action& claimButtonCallback);
    void OpenMiniGiftPopup(const economy::GiftClassList& gifts, const Action& claimButtonCallback, bool rewarded2X);
    void OpenMiniGiftPopupForRewardedCampaign(const economy::GiftClassList& gifts, const Action& claimButtonCallback);
    static bool IsSingleGift(const economy::GiftClassList& gifts) { return gifts.giftClasses.size() < 2; }

    /// Empty once the popup has gone, however it went.
    Ref<MiniGiftBoostersPopup> PopupUIUpdater() const { return popupUIUpdater; }
    /// Where that gift's flight starts; null if no popup is open.
    SceneObject* GetGiftTransform(economy::GiftType type) const;
    void CloseGift(economy::GiftType type);
    void ClaimButtonRemoveListener();
    /// Waits for any popup above it to go first.
    RoutineHandle CloseMiniGiftPopup() { return StartRoutine(Close()); }

    void OnCreate() override;

private:
    bool Open(const ui::Popup* popup, const Action& claimButtonCallback);
    Routine Close();

    Ref<MiniGiftBoostersPopup> popupUIUpdater;
};

}  // namespace glimmer::claim
