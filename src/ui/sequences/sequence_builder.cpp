/*
 * Fills the manager's lists, calling each step's factory on the spot, so elements are made in the
 * order the steps are written.
 */
#include "ui/sequences/sequence_builder.h"

namespace glimmer::ui {

void SequenceBuilder::Then(const SequenceStep& step, int maxPlayable) {
    manager.ToBeExecutedSequenceElements.push_back({{step(manager)}, maxPlayable});
}

void SequenceBuilder::Otherwise(const SequenceStep& step) {
    // With no list to extend, the step opens one.
    if (manager.ToBeExecutedSequenceElements.empty()) return Then(step);
    manager.ToBeExecutedSequenceElements.back().sequenceElements.emplace_back(step(manager));
}

}  // namespace glimmer::ui
