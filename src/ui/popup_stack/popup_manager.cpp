/*
 * Keeps the open popups in a stack whose last entry is the active one, and plays changes to it as
 * routines. An open pushes an entry with a hidden container, hides what lies below unless it is
 * additive, and ends in Tick, which shows the top entry and puts the dimming under it. A close
 * plays the way out, drops the entry, destroys the container and then also calls Tick, unless told
 * not to. Run records the routines in `moves`, which IsMoving and LateUpdate read, so a new kind
 * of move has to be started through it.
 */
#include "ui/popup_stack/popup_manager.h"

#include "platform/graphics/drawable.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "platform/widgets/canvas.h"
#include "ui/popup_stack/popup_animation.h"

namespace glimmer::ui {
namespace {

constexpr std::string_view EmptyStackLine = "PopupManager | popup stack is empty.";
constexpr float DimmingSeconds = 0.15f;

// The content is the last child because GenerateWindow adds the Additionals before it. A child
// appended to the container later would be animated in its place.
SceneObject& ContentOf(const SceneObject& container) {
    return *container.Children().back();
}

/// A popup on its way out takes no more taps, so that a double tap can't buy or claim twice.
void SetTappable(const SceneObject& container, bool tappable) {
    container.Require<WidgetGroup>().blocksPointer = tappable;
}

std::string NameOf(const Popup* popup) {
    return popup ? popup->name : "null";
}

}  // namespace

RoutineHandle PopupManager::OpenPopup(const Popup* popup) {
    return AddPopupToStack(popup) ? Run(ShowOverOthers(popup)) : RoutineHandle();
}

Routine PopupManager::OpenPopupCor(const Popup* popup) {
    if (const RoutineHandle opening = OpenPopup(popup)) co_await opening;
}

RoutineHandle PopupManager::OpenPopupAdditively(const Popup* popup) {
    return AddPopupToStack(popup) ? Tick() : RoutineHandle();
}

bool PopupManager::AddPopupToStack(const Popup* popup) {
    if (!popup) {
        Log::Info("Exception: PopupManager | null popup object sent to manager!");
        return false;
    }
    // One entry per popup: IsClosing looks entries up by popup, and ObjectInScene holds a single
    // container, so two entries would share both.
    if (std::ranges::count(popupStack, popup, &Entry::popup) > 0) {
        Log::Info("Exception: PopupManager | Popup stack contains {} already!", popup->name);
        return false;
    }
    Log::Info("PopupManager | {} added to popup stack.", popup->name);
    // Built first: a layout that throws must not leave an empty entry on the stack.
    GenerateWindow(*popup);
    popupStack.push_back({popup, {}});
    return true;
}

void PopupManager::GenerateWindow(const Popup& popup) {
    // A container that still exists is used again. Close resets ObjectInScene, so the next open
    // after it builds a new one.
    if (popup.ObjectInScene) return;
    const auto build = [&popup](SceneObject& container) {
        // Inactive stands for "not shown yet": ActivateFirstPopup passes over a container that is
        // already active.
        container.SetActive(false);
        RectTransform::Of(container).Stretch();
        container.Add<SortingGroup>();
        container.Add<WidgetGroup>();
        for (const Template& additional : popup.Additionals) {
            if (additional) container.AddChild(additional);
        }
        container.AddChild(popup.content);
    };
    popup.ObjectInScene = canvas->AddChild(Template{popup.content.name + " Container", build});
}

Routine PopupManager::ShowOverOthers(const Popup* popup) {
    // A copy, as the stack can change during the waits below. The walk starts just under the new
    // popup, which is the last entry, and stops once that popup has lost its container. With A, B
    // and a new C it visits B, then A.
    const std::vector<const Popup*> snapshot = PopupStack();
    for (auto below = snapshot.rbegin() + 1; below != snapshot.rend() && popup->ObjectInScene; ++below) {
        const Ref<SceneObject> container = (*below)->ObjectInScene;
        if (!container || !container->IsActiveSelf()) continue;
        // A popup that is closing already plays its own way out, so this waits for its container
        // to go and doesn't start a second animation.
        if (IsClosing(*below)) {
            co_await WaitFor::Until([container] { return !container || !container->IsActiveSelf(); });
            continue;
        }
        SetTappable(*container, false);
        co_await WaitFor::Seconds((*below)->PlayPopOutAnimation(ContentOf(*container)));
        // The container can be destroyed during the wait, hence the second test.
        if (container) container->SetActive(false);
    }
    if (const RoutineHandle showing = Tick()) co_await showing;
}

RoutineHandle PopupManager::Tick() {
    if (popupStack.empty()) Log::Info(EmptyStackLine);
    const RoutineHandle showing = popupStack.empty() ? RoutineHandle() : Run(ActivateFirstPopup());
    ArrangeBackground();
    return showing;
}

Routine PopupManager::ActivateFirstPopup() {
    const Popup* popup = ActivePopup();
    const Ref<SceneObject> container = popup->ObjectInScene;
    // The top popup may be in sight already, for instance when an additive one above it has
    // closed. It is then not animated again, and PopupOpened isn't raised.
    if (!container || container->IsActiveSelf() || IsClosing(popup)) co_return;
    // If ShowOverOthers hid this popup, it turned its taps off as well.
    SetTappable(*container, true);
    // The pop-in starts first, so that it can't cut short a pop-out that the content's own hooks ask for.
    SceneObject& content = ContentOf(*container);
    const float seconds = popup->PlayPopInAnimation(content);
    container->SetActive(true);
    // Its pictures are made at the sizes that they end at before the way in starts, so that no frame of it waits for
    // one.
    if (content.IsActive()) {
        AboutToComeToRest.Raise(
            {container, content, [moving = Ref(content)] { return PopupAnimation::RestingPlace(*moving); }});
    }
    co_await WaitFor::Seconds(seconds);
    // The stack can change during the pop-in, so the event names whichever popup is on top by now,
    // and isn't raised for an empty stack.
    if (ActivePopup()) PopupOpened.Raise(ActivePopup());
}

void PopupManager::ArrangeBackground() {
    background->SetActive(!popupStack.empty());
    if (popupStack.empty()) {
        background->Require<OpacityGroup>().alpha = 0;
    } else if (const Ref<SceneObject> top = ActivePopup()->ObjectInScene) {
        // Going to the end first takes the background out from below the top popup, whose index
        // then no longer counts it. From [background, A, B] this gives [A, B, background], B has
        // index 1, and the result is [A, background, B]. Without this step B's index would be 2
        // and the background would land above it.
        background->SetSiblingIndex(canvas->ChildCount());
        background->SetSiblingIndex(top->SiblingIndex());
    }
}

RoutineHandle PopupManager::ClosePopup(const Popup* popup, bool ignoreTick) {
    Log::Info("Popup manager, popup close request : {}", NameOf(popup));
    if (popupStack.empty()) {
        Log::Info(EmptyStackLine);
        return {};
    }
    if (popup != ActivePopup()) {
        Log::Info("PopupManager | You tried to close '{}' but open popups name is '{}'.", NameOf(popup),
                  ActivePopup()->name);
        return {};
    }
    // Only the first request starts a routine. A later one with another `ignoreTick` changes
    // nothing and gets the running handle.
    if (!IsClosing(popup)) {
        popupStack.back().uncovers = !ignoreTick;
        popupStack.back().closing = Run(Close(popup, ignoreTick));
    }
    return popupStack.back().closing;
}

Routine PopupManager::Close(const Popup* popup, bool ignoreTick) {
    const Ref<SceneObject> container = popup->ObjectInScene;
    if (container) SetTappable(*container, false);
    co_await WaitFor::Seconds(container ? popup->PlayPopOutAnimation(ContentOf(*container)) : 0.0f);

    if (ActivePopup() != popup) {
        Log::Info(
            "The active popup was '{}' but the topmost popup '{}' will be closed. This is possibly a race condition.",
            popup->name, NameOf(ActivePopup()));
    }
    // Erased by value and not popped, because another popup may have been pushed on top during the
    // way out.
    std::erase_if(popupStack, [popup](const Entry& entry) { return entry.popup == popup; });
    popup->ObjectInScene = nullptr;
    if (container) {
        container->Destroy();
        container->SetActive(false);
    }

    co_await WaitFor::EndOfFrame();
    // Listeners rely on the content having gone, with its singleton slot and its flight targets.
    Runtime::Current().DestroyDoomed();
    PopupClosed.Raise(popup);
    if (ignoreTick) co_return;
    if (const RoutineHandle showing = Tick()) co_await showing;
}

RoutineHandle PopupManager::CloseThenOpenPopup(const Popup* closePopup, const Popup* openPopup) {
    return Run(SwapPopupCor(closePopup, openPopup));
}

RoutineHandle PopupManager::CloseThenOpenPopupAdditively(const Popup* closePopup, const Popup* openPopup) {
    return Run(SwapPopupCor(closePopup, openPopup, true));
}

// Closing with `ignoreTick` keeps the popup below hidden between the two steps, so that it doesn't
// flash in before the new one.
Routine PopupManager::SwapPopupCor(const Popup* closePopup, const Popup* openPopup, bool additively) {
    co_await ClosePopup(closePopup, true);
    RoutineHandle opening = additively ? OpenPopupAdditively(openPopup) : OpenPopup(openPopup);
    // After a refusal nothing else would bring the hidden popup below back.
    if (!opening) opening = Tick();
    if (opening) co_await opening;
}

RoutineHandle PopupManager::CloseAllPopups() {
    return Run(CloseAll());
}

// Only the last close may call Tick. With three popups `ignoreTick` is true, true, false, so the
// hidden ones below aren't shown on the way, and the final Tick finds an empty stack and switches
// the background off. The stack is read anew each turn, so a popup opened meanwhile is closed too.
Routine PopupManager::CloseAll() {
    while (!popupStack.empty()) co_await ClosePopup(ActivePopup(), popupStack.size() > 1);
}

void PopupManager::LateUpdate() {
    std::erase_if(moves, [](const RoutineHandle& move) { return !move.IsRunning(); });
    if (!background->IsActiveSelf()) return;
    // During a swap the stack can be empty while the routine still runs. The background then keeps
    // its dimming for the next popup and is switched off only when no move is left.
    if (popupStack.empty() && moves.empty()) return ArrangeBackground();
    if (popupStack.empty()) return;

    const bool lastIsLeaving = popupStack.size() == 1 && popupStack.back().uncovers;
    // A full change from 0 to 1 takes DimmingSeconds. A frame of 0.03 s gives a step of 0.2, so a
    // dimming of 0.6 is reached in three frames, and the clamp stops it there.
    const float target = lastIsLeaving ? 0 : ActivePopup()->dimming, step = Time::UnscaledDelta() / DimmingSeconds;
    float& alpha = background->Require<OpacityGroup>().alpha;
    alpha += std::clamp(target - alpha, -step, step);
}

RoutineHandle PopupManager::Run(Routine routine) {
    const RoutineHandle move = StartRoutine(std::move(routine));
    moves.push_back(move);
    return move;
}

bool PopupManager::IsMoving() const {
    return std::ranges::any_of(moves, &RoutineHandle::IsRunning);
}

bool PopupManager::IsClosing(const Popup* popup) const {
    const auto entry = std::ranges::find(popupStack, popup, &Entry::popup);
    return entry != popupStack.end() && entry->closing.IsRunning();
}

const std::vector<Template>* PopupManager::AdditionalsOfActivePopup() const {
    return ActivePopup() ? &ActivePopup()->Additionals : nullptr;
}

std::vector<const Popup*> PopupManager::PopupStack() const {
    std::vector<const Popup*> popups;
    for (const Entry& entry : popupStack) popups.push_back(entry.popup);
    return popups;
}

const Popup* PopupManager::PopupOf(const SceneObject& object) {
    if (!Instance) return nullptr;
    for (const Entry& entry : Instance->popupStack) {
        // Containers are siblings under the canvas, so at most one matches. An object in the
        // Additionals belongs to the popup as much as one in its content.
        if (entry.popup->ObjectInScene && object.IsWithin(*entry.popup->ObjectInScene)) return entry.popup;
    }
    return nullptr;
}

}  // namespace glimmer::ui
