#pragma once

#include "ui/sequences/sequence_manager_base.h"

namespace glimmer::ui {

enum class MapState { Blank, SessionSquence, MapSequence };

/// Keeps the player's fingers off the map while one of its sequences runs.
class MapStateController final : public Component {
public:
    static MapState State() { return currentMapState; }
    static void SetState(MapState state);

    void OnSequenceFinish() { SetState(MapState::Blank); }

    void OnCreate() override;
    void OnDisable() override;

private:
    static inline MapState currentMapState = MapState::Blank;
};

/// A second after the map has loaded, starts the sequence that suits where the player came from.
class MapSequencesStarter final : public Component {
public:
    static inline Ref<MapSequencesStarter> Instance;

    Ref<SequenceManagerBase> sessionSequence, returnMapSequence;

    void MapLoad() { starting = StartRoutine(StartMapSequenceWithDelayCor()); }
    /// From the load until the sequence has ended.
    bool IsBusy() const { return starting.IsRunning() || (starting && MapStateController::State() != MapState::Blank); }

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine StartMapSequenceWithDelayCor();

    RoutineHandle starting;
};

}  // namespace glimmer::ui
