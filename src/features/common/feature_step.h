#pragma once

#include "ui/popup_stack/popup_manager.h"
#include "ui/sequences/sequence_element_base.h"

namespace glimmer::features {

/// False if this scene has no such popup: no closing will follow, so a step must report by itself.
inline bool TryOpenPopup(const ui::Popup* popup) {
    if (!popup || !ui::PopupManager::Instance) return false;
    ui::PopupManager::Instance->OpenPopup(popup);
    return true;
}

/// A scene's one step for a feature whose manager outlives scenes, and so reports through the step's slot. In a scene
/// without the step, reports go nowhere.
template <class Self>
class FeatureStep : public ui::AbstractSequenceController {
public:
    static inline Ref<Self> Instance;

    static void ReportCompleted() {
        if (Instance) Instance->OnSequenceElementCompleted();
    }
    static void ReportNoAction() {
        if (Instance) Instance->OnSequenceElementNoAction();
    }
    /// The step then ends as the popup closes.
    static void Show(const ui::Popup* popup) {
        if (!TryOpenPopup(popup)) ReportNoAction();
    }

    void OnCreate() override { ClaimSlot(Instance); }
    void OnEnable() override {
        ui::PopupManager::PopupClosed.Subscribe(this, [this](const ui::Popup* popup) {
            if (Instance.Get() == this && IsEndedBy(popup)) OnSequenceElementCompleted();
        });
    }
    void OnDisable() override { ui::PopupManager::PopupClosed.Unsubscribe(this); }

private:
    /// Whether that popup's closing completes the step.
    virtual bool IsEndedBy(const ui::Popup* closed) const = 0;
};

}  // namespace glimmer::features
