#pragma once

#include "ui/tweens/tween_data.h"

namespace glimmer::ui {

/// Builds its lists once and plays them by index. Durations are seconds, loops included.
class TweenSequence final : public Component {
public:
    std::vector<TweenDataList> sequences;
    /// Played whenever the component is enabled; below 0 for none.
    int sequenceOnEnable = -1;
    bool enableLoop = false;
    int enableLoopCount = 0;

    /// Builds every list anew.
    void BuildSequence();
    float StartSequence(int index);
    void StartSequenceAsLoop(int index, int count);
    void StartSequenceIfInactive(int index);
    bool IsSequenceActive(int index) { return Built(index).IsPlaying(); }
    float GetSequenceDuration(int index) { return Built(index).Duration(); }
    /// Rebuilds and plays; a `loop` of 0 plays once.
    void TestSequence(int index, int loop);

    void OnCreate() override { BuildSequence(); }
    void OnEnable() override;

private:
    const Tween& Built(int index);

    std::vector<Tween> sequenceList;
};

}  // namespace glimmer::ui
