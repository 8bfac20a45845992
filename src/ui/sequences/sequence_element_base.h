#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::ui {

class SequenceManagerBase;

enum class SequenceActions { Blank, NoAction, Complete };

/// An element's report. Plain subscribers last until the element next starts; `Bound` ones stay, and run first.
struct ReportEvent : Event<> {
    Event<> Bound;
};

/// One step of a sequence. Every start must be answered by exactly one `ComplateEvent` or `NoAction`.
class SequenceElementBase : public Component {
public:
    Ref<SequenceManagerBase> ConnectedSequenceManager;
    Event<> OnElementStart;
    ReportEvent OnElementNoAction, OnElementComplete;
    bool isInitialized = false, isElementFinished = false, isElementNoAction = false;

    /// For the manager. With nothing wired to its start it reports no action, and the answer is false.
    bool StartEvent(SequenceManagerBase& CalledFromManager);
    /// Both may run the rest of the sequence inside the call. False if something in it threw.
    bool ComplateEvent();
    bool NoAction();

    void SubscribeToEvents();
    void SetConnectedSequenceManager(SequenceManagerBase* toBeConnectedManager);
    void ResetEvent() { isElementFinished = false; }

    void OnEnable() override { isInitialized = false; }
};

class SingleSequenceElement final : public SequenceElementBase {};

/// Mixed into a component that is a step: it reports through the element on the component's object.
class ISequenceElementOnFinish {
public:
    /// Throws if the object has none.
    SequenceElementBase& SequenceElement() const;
    virtual void OnSequenceElementCompleted() { SequenceElement().ComplateEvent(); }
    virtual void OnSequenceElementNoAction() { SequenceElement().NoAction(); }

protected:
    ~ISequenceElementOnFinish() = default;
};

/// For a component that is nothing but a step.
class AbstractSequenceController : public Component, public ISequenceElementOnFinish {};

}  // namespace glimmer::ui
