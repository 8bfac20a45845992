#pragma once

#include <set>

#include "platform/runtime/component.h"

namespace glimmer::ui {

/// Shows a spinner in place of the menu's Play button while any start-up work is busy.
class LoadingIndicatorController final : public Component {
public:
    /// Empty outside the menu.
    static inline Ref<LoadingIndicatorController> Instance;

    /// Keeps `owner` busy while it exists. Outside the menu it does nothing.
    class Scope {
    public:
        explicit Scope(const void* owner);
        ~Scope();
        Scope(const Scope&) = delete;

    private:
        const void* owner;
    };

    Ref<SceneObject> loadingIndicator, playButton;

    /// An owner is only an identity, and counts once.
    void AddBusyOnce(const void* owner);
    void RemoveBusy(const void* owner);
    bool IsVisible() const { return isVisible; }
    void SetVisible(bool value);

    void OnCreate() override { ClaimSlot(Instance); }
    void LateUpdate() override;

private:
    std::set<const void*> busyObjects;
    bool isVisible = false, visibilityChanged = false;
};

}  // namespace glimmer::ui
