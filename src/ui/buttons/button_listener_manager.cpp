/*
 * Keeps one table from role to binder and wires buttons from it. When a ButtonListeners is
 * created, it makes sure that its object has a Button, and AddListener then asks the role's binder
 * for the handler to subscribe. A role must be in the table by then, for one registered later
 * doesn't reach buttons that already exist.
 */
#include "ui/buttons/button_listener_manager.h"

#include "platform/animation/animator.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/widgets/button.h"
#include "platform/widgets/rect_transform.h"
#include "ui/kit/buttons.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::ui {
namespace {

// Compared with a squared distance, which spares the root: scales less than 0.00001 apart count as
// equal.
constexpr float SameScaleSquared = 1e-10f;

std::map<Buttons, ButtonListenerManager::Binder> binders;

Animator* PressAnimator(const SceneObject& object) {
    return object.Get<RectTransform>() ? object.Get<Animator>() : nullptr;
}

}  // namespace

void ButtonListeners::OnCreate() {
    // AddListener requires a Button, so one has to be there first.
    if (!Object().Get<Button>()) Object().Add<Button>();
    ButtonListenerManager::AddListener(buttonEnum, Object(), popup ? popup : PopupManager::PopupOf(Object()));
    // The scale at creation counts as the size at rest, against which OnEnable measures the drift.
    if (PressAnimator(Object())) ButtonScale = Object().LocalScale();
}

void ButtonListeners::OnEnable() {
    // A button that was hidden in mid-press would stay squashed.
    Animator* animator = PressAnimator(Object());
    const Vec2 drift = Object().LocalScale() - ButtonScale;
    if (!animator || ButtonScale.x == 0 || glm::dot(drift, drift) < SameScaleSquared) return;
    animator->SetTrigger("Pressed");
    animator->SetTrigger("Empty");
}

void ButtonListenerManager::RegisterBinder(Buttons role, Binder binder) {
    // emplace leaves an existing entry alone, so the first binder stays in place when this throws.
    if (!binders.emplace(role, std::move(binder)).second) {
        throw std::logic_error("the button role " + EnumName(role) + " is registered twice");
    }
}

void ButtonListenerManager::Register(Buttons role, Handler handler) {
    RegisterBinder(role, [handler](const Popup*) { return handler; });
}

void ButtonListenerManager::RegisterForPopup(Buttons role, std::function<void(const Popup*)> handler) {
    // The popup is settled when the button is created and is handed to the handler at each click.
    RegisterBinder(role, [handler](const Popup* popup) { return [handler, popup] { handler(popup); }; });
}

bool ButtonListenerManager::IsRegistered(Buttons role) {
    return binders.contains(role);
}

void ButtonListenerManager::AddListener(Buttons buttonEnum, SceneObject& buttonObject, const Popup* popup) {
    Button& button = buttonObject.Require<Button>();
    if (const auto found = binders.find(buttonEnum); found != binders.end()) {
        button.Clicked.Subscribe(&button, found->second(popup));
    }
    button.Clicked.Subscribe(&button, PlayClick);
}

void ButtonListenerManager::LogMissingContent(Buttons role) {
    Log::Error("{}: its popup is not on screen", role);
}

}  // namespace glimmer::ui
