/*
 * Plays a flight as one routine that emits pieces at intervals, plus a routine for every piece
 * that spawns it, perhaps drops it, and then flies it straight or along a curve. The two levels
 * meet in the flight's own record: pieces raise `CurrentlyInMotionCheck` while they live, and the
 * flight ends once emission is over and that count is back at zero. `InOutDict` keeps one flight
 * from running twice at once, and the static `InOutCheck` tells other code that something is still
 * in the air. `IsInOutFinished` is set after the last hooks have run, and `CallAfter` polls it.
 */
#include "claim/flights/in_out_move_manager.h"

#include <numbers>

#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"

namespace glimmer::claim {
namespace {

using Flight = InOutMoveManager::Flight;

constexpr float WatchdogMargin = 0.5f;
constexpr float EndKeyWeight = 0.1f, InnerKeyWeight = 0.025f;

/// Holds a count raised for as long as its routine lives, however that ends.
class Counted {
public:
    // The name inside the brackets is the parameter, and `++count` yields the caller's own int, so
    // the member refers to that int and not to a copy. The int must outlive this object.
    explicit Counted(int& count) : count(++count) {}
    Counted(const Counted&) = delete;
    // The count can also be lowered from elsewhere meanwhile, as by `DecreaseInOutCheck`. If it
    // already stands at 0, this leaves 0 and not -1, which would hide the next flight from
    // `GetInOutFinished`.
    ~Counted() { count = std::max(count - 1, 0); }

private:
    int& count;
};

// Position over time from 0 to 1, with the axes as separate curves because `BentPath` gives x a
// middle key that y does not have.
struct Path {
    Curve x, y;
};

// At zero it does not wait at all, so a flight without a given delay does not pass through
// `WaitFor` for it.
Routine Pause(float seconds) {
    if (!Approximately(seconds, 0)) co_await WaitFor::Seconds(seconds);
}

/// A rate a second, as a step for this frame's length.
float DrawStep(float min, float max) {
    // Callers draw once and then add the result every frame. A rate of 60 drawn in a frame of 0.02
    // s becomes a step of 1.2.
    return Random::Looks().Range(min, max) * Time::Delta();
}

// Unsigned, in degrees from 0 to 180. A vector of almost no length has no direction and gives 0,
// which also avoids a division by zero.
float AngleBetween(Vec2 a, Vec2 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1 or -1, where `acos` would return NaN, hence
    // the clamp.
    return std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
}

/// The bend is an x of the world, and not measured from the straight line.
Path BentPath(const InOutPrefs& data, Vec2 start, Vec2 from) {
    // Only x gets a middle key; y runs from start to end. From (0, 0) to (0, 4) the angle is 0,
    // and a draw of (0.2, 0.2) gives 4 * 0.5 * 0.2, so x passes 0.4 or -0.4 at half time. With the
    // default range of 0.2 to 0.2 the sign is the only thing left to chance.
    RandomStream& chance = Random::Looks();
    const Vec2 end = data.EndPosition;
    const Vec2 drawn{chance.Range(data.CurveRandomizerMin, data.CurveRandomizerMax),
                     chance.Range(data.CurveRandomizerMin, data.CurveRandomizerMax)};
    const float bend = glm::distance(end, start) * 0.5f * Rotated(drawn, AngleBetween(end, start)).x;
    return {{{0, from.x}, {0.5f, chance.Value() > 0.5f ? bend : -bend}, {1, end.x}}, {{0, from.y}, {1, end.y}}};
}

// Needs two points or more, since the even spacing divides by one less than their number;
// `FlyPiece` turns shorter lists away before it calls this.
Path PathThrough(const std::vector<Vec2>& points, const std::vector<float>& times) {
    Path path;
    const float first = times.empty() ? 0 : times.front();
    for (std::size_t k = 0; k < points.size(); ++k) {
        // The given times count only if there is one for every point. Otherwise the points are
        // spread evenly from the first time, or from 0: five points without times fall at 0, 0.25,
        // 0.5, 0.75 and 1.
        const float time = times.size() == points.size()
                               ? times[k]
                               : first + static_cast<float>(k) / static_cast<float>(points.size() - 1);
        path.x.AddKey(CurveKey{time, points[k].x});
        path.y.AddKey(CurveKey{time, points[k].y});
    }
    return path;
}

// The last key also passes through the loop, so the call after it must stay last for the end
// weight to have the final say.
void Smooth(Curve& curve) {
    const int last = static_cast<int>(curve.Keys().size()) - 1;
    curve.SmoothTangents(0, EndKeyWeight);
    for (int key = 1; key <= last; ++key) curve.SmoothTangents(key, InnerKeyWeight);
    curve.SmoothTangents(last, EndKeyWeight);
}

// Each of these gives up when the piece has gone, or has lost all its speed and would never arrive.

Routine Drop(Flight data, Ref<SceneObject> piece, Curve height) {
    data->DropXChange = DrawStep(data->DropXChangeRandomMin, data->DropXChangeRandomMax);
    const Curve scale{{0, data->DropStartScale}, {1, data->DropEndScale}};
    // A `DropMaxTime` of 0 skips the loop, so the division inside never meets a zero.
    for (float clock = 0; piece && clock < data->DropMaxTime;) {
        const float u = clock / data->DropMaxTime;
        // The height is measured from the flight's start, while x drifts on from wherever the
        // piece is now.
        piece->SetPosition({piece->Position().x + data->DropXChange,
                            data->StartPosition.y + height.Evaluate(u) * data->DropYMultiplier});
        piece->SetLocalScale(scale.Evaluate(u));
        clock += Time::Delta();
        co_await WaitFor::EndOfFrame();
    }
    co_await Pause(data->DropAfterWaitTime);
}

// A speed of 0 with a positive gain is no stall, for the piece will pick up. Without this test a
// stalled piece would loop for ever, and its flight would never see `CurrentlyInMotionCheck` reach
// zero.
bool IsStalled(const InOutPrefs& data, float speed) {
    return speed <= 0 && data.SpeedChangeAmount <= 0;
}

Routine FlyStraight(Flight data, Ref<SceneObject> piece) {
    const float spin = DrawStep(data->RotateAmountMin, data->RotateAmountMax);
    // The end is read from the shared record every frame, so pieces already in the air turn
    // towards a new `EndPosition` when a later piece refreshes it. `StartScale` and `EndScale`
    // play no part on a straight path.
    for (float speed = data->StartSpeed; piece && piece->Position() != data->EndPosition && !IsStalled(*data, speed);) {
        const Vec2 next = MoveTowards(piece->Position(), data->EndPosition, speed * Time::Delta());
        piece->SetPosition(next);
        piece->SetLocalRotation(piece->LocalRotation() + spin);
        speed += data->SpeedChangeAmount * Time::Delta();
        co_await WaitFor::EndOfFrame();
        // Under a scaled parent the position that is read back can be a hair off.
        if (next == data->EndPosition) break;
    }
}

// Takes the path by value because it smooths x in place. Unlike a straight flight, it keeps the
// path it was given even if the end moves later.
Routine FlyCurved(Flight data, Ref<SceneObject> piece, Path path) {
    const float spin = DrawStep(data->RotateAmountMin, data->RotateAmountMax);
    const Curve scale{{0, data->StartScale}, {1, data->EndScale}};
    Smooth(path.x);
    // `CurveMaxTime` must be set for a curve: at its default of 0 the loop is skipped and the
    // piece does not travel.
    for (float clock = 0, speed = data->StartSpeed; piece && clock < data->CurveMaxTime && !IsStalled(*data, speed);) {
        const float u = clock / data->CurveMaxTime;
        piece->SetPosition({path.x.Evaluate(u), path.y.Evaluate(u)});
        piece->SetLocalScale(scale.Evaluate(u));
        piece->SetLocalRotation(piece->LocalRotation() + spin);
        // Speed stretches the clock rather than the distance. With a `CurveMaxTime` of 3, a steady
        // speed of 2 takes about 1.5 seconds.
        clock += Time::Delta() * speed;
        speed += data->SpeedChangeAmount;
        co_await WaitFor::EndOfFrame();
    }
}

// Carries over the scale and the sprite's look, not children or other components. The original is
// held by reference, so the template must not outlive it; `SpawnPiece` uses it in the very
// expression that makes it.
Template CopyOf(const SceneObject& original) {
    return {original.name, [&original](SceneObject& copy) {
                copy.SetLocalScale(original.LocalScale());
                const auto* look = original.Get<SpriteRenderer>();
                if (!look) return;
                auto& sprite = copy.Add<SpriteRenderer>(look->sprite, look->sortingLayer, look->sortingOrder);
                sprite.color = look->color;
                sprite.size = look->size;
            }};
}

// The list is a parameter by value, so it lives in the routine and keeps the flights alive while
// the condition looks at them. An empty list leaves only the delay; a flight that has not been
// played yet holds the callback back.
Routine CallAfter(std::vector<Flight> flights, std::function<void()> callback, float delay) {
    co_await WaitFor::Until([&] { return std::ranges::all_of(flights, &InOutPrefs::IsInOutFinished); });
    co_await WaitFor::Seconds(delay);
    callback();
}

}  // namespace

// `shared_from_this` needs a flight owned by a `shared_ptr`; on one that is not, it throws
// `std::bad_weak_ptr`.
RoutineHandle InOutPrefs::Play() {
    if (InOutMoveManager::Instance) return InOutMoveManager::Instance->StartInOutRoutine(shared_from_this());
    Log::Error("This scene has no InOutMoveManager to play a flight.");
    return {};
}

// `FlyPiece` calls this for every piece, so later pieces start from and aim at objects that have
// moved since. A missing object leaves its given position as it was. With fewer than two
// `Positions` the given start and end stay, which is enough for a straight path.
void InOutPrefs::CheckAndSetPositions() {
    if (!Positions) {
        if (StartPositionTransform) StartPosition = StartPositionTransform->Position();
        if (EndPositionTransform) EndPosition = EndPositionTransform->Position();
    } else if (Positions->size() < 2) {
        Log::Error("Positions length is smaller than 2! Using Given EndPosition...");
    } else {
        StartPosition = Positions->front();
        EndPosition = Positions->back();
    }
}

void InOutMoveManager::OnCreate() {
    ClaimSlot(Instance, Duplicate::DestroysItsObject);
}

Routine InOutMoveManager::InOutRoutine(Flight data) {
    // The refusal comes before anything is changed, so the flight that holds this ID keeps its
    // state and the count is not raised.
    if (!InOutDict.emplace(data->ID, data).second) {
        Log::Error("Flight {} is already playing.", data->ID);
        co_return;
    }
    const Counted running(InOutCheck);
    data->IsInOutFinished = false;
    data->StartActions.Raise(data->StartActionsParameters);
    data->BeforeActions.Raise(data->BeforeActionsParameters);
    co_await MovementCor(data);
    data->AfterActions.Raise(data->AfterActionsParameters);
    data->FinishActions.Raise(data->FinishActionsParameters);
    // Set after `FinishActions`, so callbacks from `RunAfterAllFinished` come later than the
    // flight's own hooks. During those hooks the flight is still listed and counted.
    data->IsInOutFinished = true;
    InOutDict.erase(data->ID);
}

Routine InOutMoveManager::MovementCor(Flight data) {
    for (; data->CurrentAmount < data->MaxAmount; ++data->CurrentAmount) {
        data->InProgressActions.Raise(data->InProgressActionsParameters);
        // Relies on the order of the enum, in which `Blank` comes before the range. A type outside
        // it emits no pieces, but the delays, hooks and finish still happen.
        if (data->MovementType >= MovementType::Linear && data->MovementType <= MovementType::DropToGroundAndCurve) {
            // Started and not awaited, so pieces overlap in the air.
            StartRoutine(FlyPiece(data, data->MovementType));
        } else {
            Log::Error("Selected Movement type is not defined! Returning null!");
        }
        // The delay follows the last piece too: with the defaults, 10 pieces and 1 second,
        // `AfterParticleSpawnActions` comes after about 10 seconds.
        co_await Pause(data->SpawnDelay);
    }
    data->AfterParticleSpawnActions.Raise(data->AfterParticleSpawnParameters);
    co_await WaitFor::Until([&] { return data->CurrentlyInMotionCheck <= 0; });
}

Routine InOutMoveManager::FlyPiece(Flight data, MovementType path) {
    const bool drops = path == MovementType::DropToGroundAndLinear || path == MovementType::DropToGroundAndCurve;
    const bool curves = path == MovementType::Curve || path == MovementType::DropToGroundAndCurve;

    // Raised before the first wait, so a piece that has yet to appear already keeps its flight
    // open. The parameter `data` is destroyed after this local, so the int is still there when the
    // count drops.
    const Counted inMotion(data->CurrentlyInMotionCheck);
    co_await Pause(data->BeforeSpawnWaitTime);
    data->ForEachParticleStartActions.Raise(data->ForEachParticleStartParameters);
    // Comes after the wait and the start hook, so a position changed by either is still picked up.
    data->CheckAndSetPositions();
    const Ref<SceneObject> piece = SpawnPiece(*data);

    if (drops) co_await Drop(data, piece, DropAnimCurveY);
    co_await Pause(data->SpeedChangeFirstWaitTime);
    if (!curves) {
        co_await FlyStraight(data, piece);
    } else if (data->Positions && data->Positions->size() < 2) {
        Log::Error("Positions.Length is too short. Needs to be two or more! Aborting InOut!");
        // This way out ignores `DestroyCreatedInOut` and skips the stop hook, but `inMotion` still
        // lowers the count, so the flight can end.
        if (piece) piece->Destroy();
        co_return;
    } else if (piece) {
        // A given object is not moved to `StartPosition`, and a dropped piece has left it, so the
        // curve begins where the piece really is.
        const Vec2 from = piece->Position();
        co_await FlyCurved(data, piece,
                           data->Positions ? PathThrough(*data->Positions, data->TimeOffsets)
                                           : BentPath(*data, drops ? from : data->StartPosition, from));
    }

    // This includes the caller's own `GivenInOutObject` when that is what flew; clear
    // `DestroyCreatedInOut` to keep it.
    if (piece && data->DestroyCreatedInOut) piece->Destroy();
    data->ForEachParticleStopActions.Raise(data->ForEachParticleStopParameters);
}

// Without a given object it makes a piece from the template; with one it returns either that
// object or a copy. Once `WillSetGivenInOutObj` has stored the first piece, later pieces find it
// as the given object: they copy it if `WillUseGivenInOutTemplate` is set, and otherwise are that
// same object for as long as it exists.
SceneObject& InOutMoveManager::SpawnPiece(InOutPrefs& data) const {
    SceneObject* piece = data.GivenInOutObject.Get();
    if (!piece) {
        piece = &SceneObject::Instantiate(InOutTemplate, data.StartPosition);
        if (data.WillSetGivenInOutObj) data.GivenInOutObject = piece;
    } else if (data.WillUseGivenInOutTemplate) {
        piece = &SceneObject::Instantiate(CopyOf(*piece), data.StartPosition);
    }
    if (data.InOutSprite) {
        auto& renderer = piece->Require<SpriteRenderer>();
        renderer.sprite = *data.InOutSprite;
        renderer.SetSorting(data.InOutSpriteSortingLayer, data.InOutSpriteOrderInLayer);
    }
    return *piece;
}

RoutineHandle InOutMoveManager::StartInOutWatchdog(float time) {
    if (time <= LongestWatchDogTime) return {};
    // One watchdog at a time: the longer wait replaces the shorter.
    InOutWatchDog.Stop();
    return InOutWatchDog = StartRoutine(Watch(time));
}

Routine InOutMoveManager::Watch(float time) {
    LongestWatchDogTime = time;
    co_await WaitFor::Seconds(time + WatchdogMargin);
    // While flights are listed, the count is theirs and stays.
    if (InOutCheck > 0 && InOutDict.empty()) InOutCheck = 0;
}

// Needs a live `Instance`, on which the wait runs.
void InOutMoveManager::RunAfterAllFinished(std::vector<Flight> inOuts, std::function<void()> callback, float delay) {
    Instance->StartRoutine(CallAfter(std::move(inOuts), std::move(callback), delay));
}

void InOutMoveManager::InOutTest() {
    const auto data = std::make_shared<InOutPrefs>();
    // The root spreads the starts evenly over a disc of radius 3. A draw of 0.25 gives 1.5, and
    // the circle of that radius holds a quarter of the area.
    const float distance = 3 * std::sqrt(Random::Looks().Value());
    data->MaxAmount = 700;
    data->StartPosition = Rotated({distance, 0}, Random::Looks().Range(0.0f, 360.0f));
    data->EndPosition = {4, 9.8f};
    data->SpawnDelay = 0.016f;
    data->StartSpeed = 2;
    data->SpeedChangeAmount = 0.08f;
    data->MovementType = MovementType::DropToGroundAndCurve;
    data->CurveMaxTime = 3;
    data->CurveRandomizerMin = -1;
    data->CurveRandomizerMax = 1;
    data->DropXChangeRandomMax = 5;
    data->DropXChangeRandomMin = -5;
    data->DropYMultiplier = 1.5f;
    data->DropAfterWaitTime = 1;

    // The line travels through the hook's parameters, so the listener captures nothing. The cast
    // must name the exact stored type, `const char*`; another would throw `std::bad_any_cast`.
    const auto say = [this](InOutPrefs::Actions& hook, InOutPrefs::Parameters& parameters, const char* line) {
        parameters = {line};
        hook.Subscribe(
            this, [](const InOutPrefs::Parameters& given) { Log::Error(std::any_cast<const char*>(given.at(0))); });
    };
    say(data->StartActions, data->StartActionsParameters, "This is StartAction");
    say(data->BeforeActions, data->BeforeActionsParameters, "This is BeforeActions");
    say(data->InProgressActions, data->InProgressActionsParameters, "This is InProgressActions");
    say(data->ForEachParticleStartActions, data->ForEachParticleStartParameters, "This is ForEachParticleStartActions");
    say(data->ForEachParticleStopActions, data->ForEachParticleStopParameters, "This is ForEachParticleStopActions");
    say(data->FinishActions, data->FinishActionsParameters, "This is FinishActions");
    StartInOutRoutine(data);
}

}  // namespace glimmer::claim
