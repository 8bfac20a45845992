/*
 * Carries one step's start out and its report back. `StartEvent` rewires the reports to the
 * calling manager and raises the start; the step answers later, or at once, through
 * `ComplateEvent` or `NoAction`. The manager's handler then moves the sequence on, so following
 * steps may already run before the reporting call returns.
 */
#include "ui/sequences/sequence_element_base.h"

#include "platform/runtime/log.h"
#include "ui/sequences/sequence_manager_base.h"
#include "ui/sequences/text_form.h"

namespace glimmer::ui {
namespace {

/// False if a handler, or anything that it set off, threw.
bool Report(const ReportEvent& event) {
    // A fault in a `Bound` handler keeps the plain subscribers from running, the manager's among
    // them, so the sequence does not advance.
    const int faultsBefore = Faults::Count();
    event.Bound.Raise();
    if (Faults::Count() == faultsBefore) event.Raise();
    return Faults::Count() == faultsBefore;
}

}  // namespace

bool SequenceElementBase::StartEvent(SequenceManagerBase& CalledFromManager) {
    // Drops the handlers left by `ConnectElementToManager` or an earlier start before
    // `SubscribeToEvents` adds this start's pair.
    OnElementNoAction.Clear();
    OnElementComplete.Clear();
    ConnectedSequenceManager = CalledFromManager;
    SubscribeToEvents();
    if (OnElementStart.HasSubscribers()) {
        OnElementStart.Raise();
        return true;
    }
    // Nobody will answer for this element, so it answers itself; the manager may have moved on by
    // the time false is returned.
    isElementNoAction = true;
    Report(OnElementNoAction);
    return false;
}

void SequenceElementBase::SubscribeToEvents() {
    SequenceManagerBase* manager = ConnectedSequenceManager.Get();
    Log::Info("ConnectedSequenceManager {}", manager ? TextForm(*manager) : "");
    if (!manager) return Log::Info("This SequenceElement : {} is not connected to any SequenceManager!", Object().name);

    OnElementComplete.Subscribe(
        manager, [=, this] { manager->IterateToNextSequenceElementIfPossible(SequenceActions::Complete, this); });
    OnElementNoAction.Subscribe(
        manager, [=, this] { manager->IterateToNextSequenceElementIfPossible(SequenceActions::NoAction, this); });
    isInitialized = true;
    Log::Info("EventBase OnEnable : {}, ConnectedEventManager : {}", Object().name, TextForm(*manager));
}

void SequenceElementBase::SetConnectedSequenceManager(SequenceManagerBase* toBeConnectedManager) {
    ConnectedSequenceManager = toBeConnectedManager;
}

bool SequenceElementBase::ComplateEvent() {
    Log::Info("Complate event called on : {}", Object().name);
    isElementFinished = true;
    return Report(OnElementComplete);
}

bool SequenceElementBase::NoAction() {
    Log::Info("No Action called on : {}", Object().name);
    return Report(OnElementNoAction);
}

SequenceElementBase& ISequenceElementOnFinish::SequenceElement() const {
    // The mixin is no `Component` itself, so this casts across to the concrete class's other base,
    // and throws `std::bad_cast` if it has none.
    return dynamic_cast<const Component&>(*this).Object().Require<SequenceElementBase>();
}

}  // namespace glimmer::ui
