/*
 * Turns the purchasing events into popups, and raises the outcome again once the processing popup
 * is dealt with. A start opens that popup, a success closes it, a failure swaps it for the fail
 * popup, and a missing connection opens its own. Listeners that must wait for the popups should
 * use this class's events, which come later than those of PurchasingManager.
 */
#include "store/purchasing/purchasing_ui_controller.h"

#include "foundation/routines/behaviour_extensions.h"
#include "store/purchasing/purchasing_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::store {

using ui::PopupManager;
using ui::PopupRole;

const ui::Popup* PurchasingUIController::GetPurchaseProcessingPopup() {
    return PopupOfActiveScene(PopupRole::PurchaseProcessing);
}

const ui::Popup* PurchasingUIController::GetPurchaseFailPopup() {
    return PopupOfActiveScene(PopupRole::PurchaseFail);
}

const ui::Popup* PurchasingUIController::GetNoConnectionPopup() {
    return PopupOfActiveScene(PopupRole::NoConnection);
}

// The null test matters in a scene without the popup: if no popup were active either, two nulls
// would compare equal and count as shown.
bool PurchasingUIController::IsProcessingShown() {
    const ui::Popup* processing = GetPurchaseProcessingPopup();
    return processing && PopupManager::Instance->ActivePopup() == processing;
}

void PurchasingUIController::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void PurchasingUIController::OnStart() {
    if (Instance != this) return;
    PurchasingManager::OnPurchaseSuccess.Subscribe(this, [this](const auto& id) { StartRoutine(AnnounceSuccess(id)); });
    PurchasingManager::OnPurchaseFail.Subscribe(this, [this](const auto& id) { StartRoutine(AnnounceFailure(id)); });
    PurchasingManager::OnPurchaseStart.Subscribe(
        this, [] { PopupManager::Instance->OpenPopupAdditively(GetPurchaseProcessingPopup()); });
    PurchasingManager::OnNoConnection.Subscribe(
        this, [](const auto&) { PopupManager::Instance->OpenPopupAdditively(GetNoConnectionPopup()); });

    // If another popup lay over it when the store answered, nothing else could ever close it.
    PopupManager::PopupClosed.Subscribe(this, [](const ui::Popup*) {
        // While the store is still purchasing the popup stays, as the outcome has yet to close it.
        if (IsProcessingShown() && !StoreClient::IsPurchasing()) {
            PopupManager::Instance->ClosePopup(GetPurchaseProcessingPopup());
        }
    });
}

// The id is taken by value, because the routine runs on after the event's reference may be gone.
Routine PurchasingUIController::AnnounceSuccess(std::string productId) {
    if (const RoutineHandle closing = PopupManager::Instance->ClosePopup(GetPurchaseProcessingPopup()))
        co_await closing;
    // Holds the listeners back until the end of a later frame than the one in which the popup
    // finished closing.
    co_await WaitFor::NextFrame();
    co_await WaitFor::EndOfFrame();
    OnPurchaseSuccess.Raise(productId);
}

Routine PurchasingUIController::AnnounceFailure(std::string productId) {
    co_await PopupManager::Instance->CloseThenOpenPopup(GetPurchaseProcessingPopup(), GetPurchaseFailPopup());
    OnPurchaseFail.Raise(productId);
}

}  // namespace glimmer::store
