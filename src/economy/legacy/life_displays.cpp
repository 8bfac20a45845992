/*
 * Fills the labels of life screens and closes the lives popup when an animation ends.
 * LifeObjectsPlaceholder reads the state of the lives in OnCreate, and later changes to its texts
 * have to come through its two public setters.
 */
#include "economy/legacy/life_displays.h"

#include "economy/lives/life_manager.h"
#include "economy/lives/life_texts.h"
#include "platform/runtime/log.h"
#include "platform/widgets/label.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::economy {

void LifeObjectsPlaceholder::OnCreate() {
    // An object that doesn't get the slot leaves its scene objects and labels as they are.
    if (!ClaimSlot(Instance)) return;
    const bool unlimited = LifeManager::UnlimitedLifeActive();
    for (const auto& object : LifeObjects) object->SetActive(!unlimited);
    for (const auto& object : UnlimitedLifeObjects) object->SetActive(unlimited);
    // Filled in both states, unlike the unlimited texts below.
    SetSingleLifeObjectTexts(NextLifeText(), LivesLookFull());
    if (unlimited) SetUnlimitedLifeObjectTexts(UnlimitedTimeText());
}

void LifeObjectsPlaceholder::SetSingleLifeObjectTexts(std::string_view text, bool isFull) {
    for (const auto& label : lifeCountdownTexts) isFull ? label->SetPhrase(Phrase("FULL")) : label->SetText(text);
    for (const auto& label : lifeAmountTexts) label->SetNumber(LifeManager::SingleLifeCount());
}

void LifeObjectsPlaceholder::SetUnlimitedLifeObjectTexts(std::string_view text) {
    for (const auto& label : unlimitedLifeTexts) label->SetText(text);
}

void UnLimitedLifeLocalizer::OnStart() {
    // The amount isn't converted, so 90 with Minutes stays 90. Both fields have to be set before
    // the object starts.
    Object().Require<Label>().SetText(std::to_string(amount) +
                                      (suffix == TimeSuffix::Minutes ? Tr("mins") : Tr("hrs")));
}

void LifeShopController::HeartAnimUnlimitedLifeEnd() {
    Log::Info("HeartAnimUnlimitedLifeEnd");
    ui::PopupManager::Instance->ClosePopup(ui::PopupReferenceHolderGame::LiveShop());
}

}  // namespace glimmer::economy
