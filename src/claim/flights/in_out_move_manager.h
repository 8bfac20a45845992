#pragma once

#include <map>

#include "claim/flights/in_out_prefs.h"
#include "platform/animation/curve.h"

namespace glimmer::claim {

/// Plays `InOutPrefs`. The window queue waits while any is in the air.
class InOutMoveManager final : public Component {
public:
    using Flight = std::shared_ptr<InOutPrefs>;

    static inline Ref<InOutMoveManager> Instance;
    /// The flights that are running.
    static inline int InOutCheck = 0;

    std::map<int, Flight> InOutDict;
    /// A piece; it has a `SpriteRenderer`.
    Template InOutTemplate;
    /// The height of a drop over its time, from 0 to 1.
    Curve DropAnimCurveY;
    RoutineHandle InOutWatchDog;
    float LongestWatchDogTime = 0;
    /// For the scene to set; nothing here counts them.
    int particleInOutCount = 0, objectInOutCount = 0;

    /// A flight that is already playing is refused with a log line.
    RoutineHandle StartInOutRoutine(Flight data) { return StartRoutine(InOutRoutine(std::move(data))); }
    Routine InOutRoutine(Flight data);
    Routine MovementCor(Flight data);
    Routine LinearMoveCor(Flight data) { return FlyPiece(std::move(data), MovementType::Linear); }
    Routine CurveMoveCor(Flight data) { return FlyPiece(std::move(data), MovementType::Curve); }
    Routine DropToGroundAndLinearCor(Flight data) {
        return FlyPiece(std::move(data), MovementType::DropToGroundAndLinear);
    }
    Routine DropToGroundAndCurveCor(Flight data) {
        return FlyPiece(std::move(data), MovementType::DropToGroundAndCurve);
    }

    static void IncreaseInOutCheck() { ++InOutCheck; }
    static void DecreaseInOutCheck() { --InOutCheck; }
    static bool GetInOutFinished() { return InOutCheck <= 0; }
    /// Clears a count that no flight stands for, half a second after `time`. Only a longer time than ever starts one.
    RoutineHandle StartInOutWatchdog(float time);

    static void RunAfterAllFinished(std::vector<Flight> inOuts, std::function<void()> callback, float delay);
    template <class Callback, class T>
    static void RunAfterAllFinished(std::vector<Flight> inOuts, Callback callback, T param, float delay) {
        RunAfterAllFinished(std::move(inOuts), [=] { callback(param); }, delay);
    }

    bool IsInProgress() const { return particleInOutCount != 0 || objectInOutCount != 0; }
    bool IsParticleInOutInProgress() const { return particleInOutCount != 0; }
    /// A shower of 700 pieces.
    void InOutTest();

    void OnCreate() override;

private:
    Routine FlyPiece(Flight data, MovementType path);
    SceneObject& SpawnPiece(InOutPrefs& data) const;
    Routine Watch(float time);
};

}  // namespace glimmer::claim
