#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/art.h"
#include "platform/graphics/drawable.h"
#include "platform/runtime/event.h"

namespace glimmer::claim {

enum class MovementType { Blank, Linear, Curve, DropToGroundAndLinear, DropToGroundAndCurve };

/// One flight of many sprites, with its running state. Lengths are world units and times seconds.
///
///     const auto flight = std::make_shared<InOutPrefs>();
///     flight->EndPosition = counter->Position();
///     flight->Play();
struct InOutPrefs : std::enable_shared_from_this<InOutPrefs> {
    using Parameters = std::vector<std::any>;
    using Actions = Event<const Parameters&>;

    /// For the caller's own use.
    std::string InOutName;
    int ID = ++lastId;
    bool IsInOutFinished = false;
    bool DestroyCreatedInOut = true;
    /// Keeps the first piece that is made in `GivenInOutObject`.
    bool WillSetGivenInOutObj = false;
    /// Each piece is a copy of `GivenInOutObject`'s sprite, and not that object itself.
    bool WillUseGivenInOutTemplate = false;
    Ref<SceneObject> GivenInOutObject;
    Vec2 StartPosition, EndPosition;
    /// Read as each piece starts, unless there are `Positions`.
    Ref<SceneObject> StartPositionTransform, EndPositionTransform;
    float BeforeSpawnWaitTime = 0;
    /// The points of a curved path, and their times from 0 to 1.
    std::optional<std::vector<Vec2>> Positions;
    std::vector<float> TimeOffsets;
    std::optional<Art> InOutSprite;
    SortingLayer InOutSpriteSortingLayer = SortingLayer::UI;
    int InOutSpriteOrderInLayer = 0;
    int MaxAmount = 10;
    /// Never reset, so a flight that is played again emits nothing.
    int CurrentAmount = 0;
    int CurrentlyInMotionCheck = 0;
    claim::MovementType MovementType = claim::MovementType::Linear;
    float SpawnDelay = 1;
    /// On a straight path, units a second and their gain a second; on a curve, a factor on time and its gain a frame.
    float StartSpeed = 1, SpeedChangeAmount = 0;
    float SpeedChangeFirstWaitTime = 0;
    float StartScale = 1, EndScale = 1;
    /// Degrees a second.
    float RotateAmountMin = 0, RotateAmountMax = 0;
    float CurveMaxTime = 0;
    float CurveRandomizerMin = 0.2f, CurveRandomizerMax = 0.2f;
    float DropMaxTime = 1;
    /// The drift a frame, drawn anew by each piece and shared by all.
    float DropXChange = 0;
    float DropXChangeRandomMax = 1, DropXChangeRandomMin = -1;
    float DropStartScale = 1, DropEndScale = 1;
    float DropYMultiplier = 0;
    float DropAfterWaitTime = 0;

    /// Each is raised with the parameters of the same name.
    Actions StartActions, BeforeActions, InProgressActions, ForEachParticleStartActions, ForEachParticleStopActions,
        AfterParticleSpawnActions, AfterActions, FinishActions;
    Parameters StartActionsParameters, BeforeActionsParameters, InProgressActionsParameters,
        ForEachParticleStartParameters, ForEachParticleStopParameters, AfterParticleSpawnParameters,
        AfterActionsParameters, FinishActionsParameters;

    /// In a scene with no `InOutMoveManager` it logs an error, and the handle is empty.
    RoutineHandle Play();
    /// Takes the start and the end from the `Positions` or the two objects.
    void CheckAndSetPositions();

private:
    static inline int lastId = 0;
};

}  // namespace glimmer::claim
