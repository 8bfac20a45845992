#pragma once

#include <functional>
#include <stdexcept>
#include <type_traits>

#include "platform/runtime/scenes.h"
#include "platform/runtime/type_name.h"
#include "ui/sequences/sequence_manager_base.h"

namespace glimmer::ui {

/// How a step gets its element, given the manager it is built for.
using SequenceStep = std::function<SequenceElementBase&(SequenceManagerBase&)>;

/// Writes a sequence down while its scene is built, one step to a line.
///
///     SequenceBuilder opening(manager);
///     opening.Then(Element<LoadingCloudsSequenceElement>());
///     opening.Then(SceneStep(&CatapultManager::SetUp));
///     opening.Then(NewStep(&WelcomeStep::Start));
///     opening.Otherwise(NewStep(&CampaignStep::Start));
class SequenceBuilder {
public:
    explicit SequenceBuilder(SequenceManagerBase& manager) : manager(manager) {}

    /// Opens a list, of which `maxPlayable` steps may complete.
    void Then(const SequenceStep& step, int maxPlayable = 1);
    /// Adds to the latest list: it runs if the steps before it there had nothing to do.
    void Otherwise(const SequenceStep& step);

private:
    SequenceManagerBase& manager;
};

/// Wires `start`, a plain method or a routine, to the element on `step`'s object. One that has an element keeps it.
template <class Step, class Result, class... Parameters, class... Args>
SequenceElementBase& WireStep(Step& step, Result (Step::*start)(Parameters...), Args... arguments) {
    SceneObject& object = step.Object();
    if (auto* wired = object.Get<SequenceElementBase>()) return *wired;
    auto& element = object.Add<SingleSequenceElement>();
    element.OnElementStart.Subscribe(&step, [&step, start, arguments...] {
        if constexpr (std::is_same_v<Result, Routine>) {
            step.StartRoutine((step.*start)(arguments...));
        } else {
            (step.*start)(arguments...);
        }
    });
    return element;
}

/// A new `Step` component on an object of its own.
template <class Step, class Method, class... Args>
SequenceStep NewStep(Method Step::* start, Args... arguments) {
    return [=](SequenceManagerBase& manager) -> SequenceElementBase& {
        return WireStep(manager.Object().AddChild(TypeName(typeid(Step))).Add<Step>(), start, arguments...);
    };
}

/// The `Step` that stands in the scene already, placed by its feature or by another sequence. Throws if none does.
template <class Step, class Method, class... Args>
SequenceStep SceneStep(Method Step::* start, Args... arguments) {
    return [=](SequenceManagerBase& manager) -> SequenceElementBase& {
        for (Step* step : Scenes::FindAll<Step>()) return WireStep(*step, start, arguments...);
        throw std::logic_error("the scene has no " + TypeName(typeid(Step)) + " for " + manager.Object().name);
    };
}

/// An element that wires itself.
template <class Kind>
SequenceStep Element() {
    return [](SequenceManagerBase& manager) -> SequenceElementBase& {
        return manager.Object().AddChild(TypeName(typeid(Kind))).Add<Kind>();
    };
}

}  // namespace glimmer::ui
