/*
 * Keeps one built tween for each entry of sequences, at the same index, and plays them on request.
 * Every way of playing goes through Built, which builds all the lists first if none is built yet.
 */
#include "ui/tweens/tween_sequence.h"

namespace glimmer::ui {

void TweenSequence::BuildSequence() {
    for (const Tween& stale : std::exchange(sequenceList, {})) stale.Kill();
    for (const TweenDataList& list : sequences) sequenceList.push_back(list.BuildSequence(*this));
}

const Tween& TweenSequence::Built(int index) {
    if (sequenceList.empty()) BuildSequence();
    // An index with no list makes at throw std::out_of_range, a negative one included.
    return sequenceList.at(index);
}

float TweenSequence::StartSequence(int index) {
    Built(index).Restart();
    return GetSequenceDuration(index);
}

void TweenSequence::StartSequenceAsLoop(int index, int count) {
    Built(index).SetLoops(count).Restart();
}

void TweenSequence::StartSequenceIfInactive(int index) {
    if (!IsSequenceActive(index)) StartSequence(index);
}

void TweenSequence::TestSequence(int index, int loop) {
    BuildSequence();
    if (loop != 0) Built(index).SetLoops(loop);
    StartSequence(index);
}

void TweenSequence::OnEnable() {
    if (sequenceOnEnable < 0) return;
    if (enableLoop) Built(sequenceOnEnable).SetLoops(enableLoopCount);
    StartSequence(sequenceOnEnable);
}

}  // namespace glimmer::ui
