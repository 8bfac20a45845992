#pragma once

#include <vector>

#include "ui/sequences/sequence_element_base.h"

namespace glimmer::ui {

/// Alternatives, tried in order until `maxPlayableSequence` of them have completed.
struct SequenceElementList {
    std::vector<Ref<SequenceElementBase>> sequenceElements;
    int maxPlayableSequence = 1;
    int playedSequence = 0;
};

/// Runs a scene's screen steps one at a time, list after list. Fill it with a `SequenceBuilder`.
class SequenceManagerBase : public Component {
public:
    /// One flag for all managers, so one chain runs at a time.
    static inline bool isSequencePlaying = false;
    /// Raised while `isSequencePlaying` is still set.
    static inline Event<> OnAllElementsFinished;

    std::vector<SequenceElementList> ToBeExecutedSequenceElements;
    Ref<SequenceElementBase> CurrentSequence;
    int CurrentSequenceListIndex = 0, CurrentExecutesElementsIndex = 0;

    /// Both always answer false.
    virtual bool StartEventChain();
    virtual bool DebugEventChain();
    /// Takes an element's report. True if that started another element of the same list.
    virtual bool IterateToNextSequenceElementIfPossible(SequenceActions actions, SequenceElementBase* callingObject);
    virtual bool IterateToNextSequenceListIfPossible();

    void ConnectElementToManager();
    void ClearAllSequenceCounters();

private:
    bool StartNextOf(const SequenceElementList& list, bool logged);
};

class InGameSequenceManager final : public SequenceManagerBase {};

}  // namespace glimmer::ui
