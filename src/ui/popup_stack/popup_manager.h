#pragma once

#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"
#include "ui/popup_stack/popup.h"

namespace glimmer::ui {

/// The scene's stack of popups. A refused request is logged and gives an empty handle.
///
///     co_await PopupManager::Instance->OpenPopup(PopupReferenceHolderMap::GemsShop());
class PopupManager final : public Component {
public:
    static inline Ref<PopupManager> Instance;
    /// After each pop-in, so again when the popup above has closed.
    static inline Event<const Popup*> PopupOpened;
    /// Once the container has been destroyed.
    static inline Event<const Popup*> PopupClosed;

    /// The parent of every container, and the dimming just under the top one.
    Ref<SceneObject> canvas, background;

    /// Hides the visible popups, then shows this one. Its content exists on return; over an empty stack it is shown by
    /// then, too.
    RoutineHandle OpenPopup(const Popup* popup);
    Routine OpenPopupCor(const Popup* popup);
    /// Leaves the popups below in sight.
    RoutineHandle OpenPopupAdditively(const Popup* popup);
    /// Only the top one closes; asking again meanwhile gives the same handle. `ignoreTick` keeps the one below hidden.
    RoutineHandle ClosePopup(const Popup* popup, bool ignoreTick = false);
    /// The open happens even if the close is refused.
    RoutineHandle CloseThenOpenPopup(const Popup* closePopup, const Popup* openPopup);
    RoutineHandle CloseThenOpenPopupAdditively(const Popup* closePopup, const Popup* openPopup);
    Routine SwapPopupCor(const Popup* closePopup, const Popup* openPopup, bool additively = false);
    RoutineHandle CloseAllPopups();

    /// The two halves of an additive open: push and build it hidden, and show the top.
    bool AddPopupToStack(const Popup* popup);
    RoutineHandle Tick();

    /// Null for an empty stack.
    const Popup* ActivePopup() const { return popupStack.empty() ? nullptr : popupStack.back().popup; }
    const std::vector<Template>* AdditionalsOfActivePopup() const;
    /// Bottom first.
    std::vector<const Popup*> PopupStack() const;
    /// Whether a popup is on its way in or out.
    bool IsMoving() const;
    /// The open popup that `object` is part of, or null.
    static const Popup* PopupOf(const SceneObject& object);

    void OnCreate() override { ClaimSlot(Instance); }
    void LateUpdate() override;

private:
    struct Entry {
        const Popup* popup;
        RoutineHandle closing;
        /// It is closing, and what lies below will be shown.
        bool uncovers = false;
    };

    RoutineHandle Run(Routine routine);
    void GenerateWindow(const Popup& popup);
    Routine ShowOverOthers(const Popup* popup);
    Routine ActivateFirstPopup();
    Routine Close(const Popup* popup, bool ignoreTick);
    Routine CloseAll();
    void ArrangeBackground();
    bool IsClosing(const Popup* popup) const;

    std::vector<Entry> popupStack;
    std::vector<RoutineHandle> moves;
};

}  // namespace glimmer::ui
