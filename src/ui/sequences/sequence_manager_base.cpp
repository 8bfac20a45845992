/*
 * Walks two indexes, one over the lists and one over the elements of the current list. Starting an
 * element hands control to it, and its report comes back through
 * `IterateToNextSequenceElementIfPossible`, which starts the next alternative or goes on to the
 * next list. A step that reports inside its own start therefore nests these calls.
 */
#include "ui/sequences/sequence_manager_base.h"

#include "platform/runtime/log.h"
#include "ui/sequences/text_form.h"

namespace glimmer::ui {

bool SequenceManagerBase::StartEventChain() {
    isSequencePlaying = true;
    // The index is raised before it is read, so -1 leads to list 0. The `playedSequence` counts
    // are kept; call `ClearAllSequenceCounters` before a replay that should try its alternatives
    // afresh.
    CurrentSequenceListIndex = -1;
    IterateToNextSequenceListIfPossible();
    return false;
}

bool SequenceManagerBase::DebugEventChain() {
    CurrentExecutesElementsIndex = -1;
    // The qualified call skips any override of `StartEventChain`.
    return SequenceManagerBase::StartEventChain();
}

bool SequenceManagerBase::IterateToNextSequenceListIfPossible() {
    if (!isSequencePlaying) return false;
    while (true) {
        CurrentExecutesElementsIndex = -1;
        if (++CurrentSequenceListIndex >= std::ssize(ToBeExecutedSequenceElements)) break;
        Log::Info("CurrentSequenceListIndex {}", CurrentSequenceListIndex);
        // A list whose references are all empty starts nothing, and the loop passes over it.
        if (StartNextOf(ToBeExecutedSequenceElements[CurrentSequenceListIndex], true)) return true;
    }
    OnAllElementsFinished.Raise();
    isSequencePlaying = false;
    CurrentSequence = nullptr;
    return false;
}

bool SequenceManagerBase::IterateToNextSequenceElementIfPossible(SequenceActions actions,
                                                                 SequenceElementBase* callingObject) {
    // The flag is shared, so it may be another manager's chain that plays while this one is past its end.
    const int index = CurrentSequenceListIndex;
    if (!isSequencePlaying || index < 0 || index >= std::ssize(ToBeExecutedSequenceElements)) return false;
    // A report from a step other than the current one is dropped, so a late answer cannot skip a
    // step. A null caller passes.
    if (callingObject && CurrentSequence && CurrentSequence != callingObject) {
        Log::Info("The Calling Object : {} Current Sequence {} Not Macthing Calling object!!", TextForm(*callingObject),
                  TextForm(*CurrentSequence));
        return false;
    }

    SequenceElementList& list = ToBeExecutedSequenceElements[index];
    // With two steps and a limit of 1, no action from the first leaves the count at 0 and starts
    // the second; completion makes it 1, and the next list begins.
    if (actions == SequenceActions::Complete) ++list.playedSequence;
    if (list.playedSequence < list.maxPlayableSequence && StartNextOf(list, false)) return true;
    IterateToNextSequenceListIfPossible();
    return false;
}

bool SequenceManagerBase::StartNextOf(const SequenceElementList& list, bool logged) {
    // The index survives between calls, so the search resumes after the element that reported.
    while (++CurrentExecutesElementsIndex < std::ssize(list.sequenceElements)) {
        if (logged) {
            Log::Info("CurrentSequenceListIndex {} CurrentExecutesElementsIndex {}", CurrentSequenceListIndex,
                      CurrentExecutesElementsIndex);
        }
        const Ref<SequenceElementBase>& element = list.sequenceElements[CurrentExecutesElementsIndex];
        if (!element) continue;
        // Set before the start, since the element may report inside `StartEvent` and is then
        // compared with this. The result is true even if it had no action, because its report has
        // already moved the chain on.
        CurrentSequence = element;
        element->StartEvent(*this);
        return true;
    }
    return false;
}

void SequenceManagerBase::ConnectElementToManager() {
    // At -1, a report that arrives before the chain starts is ignored.
    CurrentSequenceListIndex = CurrentExecutesElementsIndex = -1;
    for (const SequenceElementList& list : ToBeExecutedSequenceElements) {
        for (const Ref<SequenceElementBase>& element : list.sequenceElements) {
            if (!element) continue;
            element->SetConnectedSequenceManager(this);
            element->SubscribeToEvents();
        }
    }
}

void SequenceManagerBase::ClearAllSequenceCounters() {
    for (SequenceElementList& list : ToBeExecutedSequenceElements) list.playedSequence = 0;
}

}  // namespace glimmer::ui
