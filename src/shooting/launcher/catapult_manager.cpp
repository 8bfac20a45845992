// The slots and the queue. The throw is in catapult_manager_throw.cpp.
#include "shooting/launcher/catapult_manager.h"

#include <algorithm>

#include "foundation/audio/audio_manager.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/level_initializer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "shooting/boosters/boost_variables.h"
#include "shooting/boosters/booster_manager.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;

constexpr int Main = 0, Next = 1, Extra = 2;

int MovesLeft() {
    return GameplayDataManager::Instance->RemainingMoves();
}

bool ForbidsSwap(BallColor color) {
    return color == BallColor::colorBall || color == BallColor::fireball || color == BallColor::dynamite;
}

/// False, with a line in the log, if `action` throws.
bool Attempt(std::string_view failure, const std::function<void()>& action) {
    // Only exceptions derived from `std::exception` are caught, and what `action` did before the
    // throw stays done.
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Log::Error("{} Error : {}", failure, error.what());
        return false;
    }
}

}  // namespace

void CatapultManager::OnStart() {
    // Must be set before balls glide: at the initial 0 they would never arrive, and `Glide` would
    // never end.
    CurrentMoveToPositionSpeed = MoveSpeedToPositionGameplay;
    if (BoostVariables::ExtraSwitchBallsBoost()) OpenExtraSlot();
}

void CatapultManager::OpenExtraSlot() {
    // Both flags are needed: swapping and advancing ask this one, filling and gliding ask the
    // slot's own.
    IsThreeBallBoostActive = true;
    if (CatapultBallHolder* slot = GetCatapultBalls(Extra)) {
        slot->BallHolder->SetActive(true);
        slot->isCatapultSlotActive = true;
    }
}

CatapultBallHolder* CatapultManager::GetCatapultBalls(int index) {
    // The pointer leads into the vector, so don't keep it across a change in the number of slots.
    return index >= 0 && index < std::ssize(BallHolders) ? &BallHolders[index] : nullptr;
}

BallBase* CatapultManager::BallIn(int index) {
    const CatapultBallHolder* slot = GetCatapultBalls(index);
    return slot ? slot->Ball.Get() : nullptr;
}

SceneObject* CatapultManager::GetCatapultBallObj(int index) {
    const BallBase* ball = BallIn(index);
    return ball ? &ball->Object() : nullptr;
}

void CatapultManager::SetMainCatapultBall(BallBase* ball) {
    Attempt("Error while setting MainCatapultBall!", [&] { BallHolders.at(Main).Ball = ball; });
}

bool CatapultManager::CanDeterminedColorsCanBeReadFrom() const {
    return LevelInitializer::Instance && !LevelInitializer::Instance->levelInfo.FirstBallsToThrow.empty();
}

void CatapultManager::CountRepeat(BallColor color) {
    // Counts the repeats after a colour's first ball: three red ones in a row give 0, 1, 2.
    SameColorCounter = color == LastSpawnedBallColor ? SameColorCounter + 1 : 0;
}

BallColor CatapultManager::GetSuitableColorForBall(const std::vector<BallColor>& AvailableColorsList) {
    if (CanDeterminedColorsCanBeReadFrom()) {
        const std::vector<BallColor>& first = LevelInitializer::Instance->levelInfo.FirstBallsToThrow;
        // Giving a booster ball lowers the counter, even below 0, which still means the first
        // place.
        const int place = std::max(PreDeterminedStartColorsCounter, 0);
        PreDeterminedStartColorsCounter = place + 1;
        if (place < std::ssize(first) && first[place] != NoBall) {
            const bool isOnField = std::ranges::count(AvailableColorsList, first[place]) > 0;
            // A listed colour that isn't available is replaced by a random one, and its place in
            // the list is used up all the same.
            const BallColor color = isOnField ? first[place] : BallManager::GetRandomColorFromPresentInGameColors();
            CountRepeat(color);
            return color;
        }
    }
    if (AvailableColorsList.empty()) return BallManager::GetRandomNormalBallColor();

    const int count = static_cast<int>(AvailableColorsList.size());
    const int drawn = Random::Range(0, count);
    CountRepeat(AvailableColorsList[drawn]);
    // With the limit at 3, a fourth ball of one colour in a row is refused and the list's next
    // entry taken instead; the remainder wraps from the last entry to the first. A list of one
    // colour gives that colour again.
    if (SameColorCounter < SameColorCounterLimit) return AvailableColorsList[drawn];
    SameColorCounter = 0;
    return AvailableColorsList[(drawn + 1) % count];
}

BallColor CatapultManager::TestSuitableColorForBall(const std::vector<BallColor>& AvailableColorsList) {
    // Assigned only after the choice, since `CountRepeat` compares with the colour before.
    return LastSpawnedBallColor = GetSuitableColorForBall(AvailableColorsList);
}

BallBase& CatapultManager::SpawnInto(CatapultBallHolder& slot, BallColor color) {
    BallBase& ball = BallManager::SpawnBallByColor(color, Layers::NewBall);
    ball.Object().SetParent(&Object());
    ball.Object().SetPosition(slot.GetBallHolderPosition());
    slot.SetBall(&ball);
    return ball;
}

BallBase& CatapultManager::ReplaceMainBall(BallColor color) {
    CatapultBallHolder& slot = BallHolders.at(Main);
    // `SpawnInto` merely overwrites the slot, so the old ball has to go first.
    if (slot.Ball) slot.Ball->Object().Destroy();
    BallBase& ball = SpawnInto(slot, color);
    slot.SetBallLayer();
    return ball;
}

void CatapultManager::FillAtLevelStart() {
    PopulateCatapultSlots();
    OnEventFinished();
}

void CatapultManager::OnEventFinished() {
    if (auto* element = Object().Get<ui::SequenceElementBase>()) {
        element->ComplateEvent();
        return;
    }
    Log::Error(
        "There are no base events on object but IEventHook is present! Please check obj : {} for if any events should "
        "be present!",
        Object().name);
}

void CatapultManager::PopulateCatapultSlots() {
    Log::Info("PopulateCatapultSlots");
    // A slot is filled only if the moves reach it: with 2 moves and three slots, the extra one
    // stays empty.
    for (int index = 0; index < std::ssize(BallHolders) && index < MovesLeft(); ++index) {
        CatapultBallHolder& slot = BallHolders[index];
        if (!slot.IsBallHolderValid() || !slot.isCatapultSlotActive || slot.Ball) continue;
        BallBase& ball = SpawnInto(slot, TestSuitableColorForBall(BallManager::AvailableColorsList()));
        // The first ball rolls in from behind like all the others.
        const CatapultBallHolder* behind = GetCatapultBalls(Next);
        if (slot.CatapultIndex == Main && behind) ball.Object().SetPosition(behind->GetBallHolderPosition());
    }
    MoveBallsToTheirSlots();
}

RoutineHandle CatapultManager::MoveBallsToTheirSlots() {
    // Two glides at once would move each ball twice a frame.
    BallSwapCor.Stop();
    return BallSwapCor = StartRoutine(Glide());
}

Routine CatapultManager::Glide() {
    for (const CatapultBallHolder& slot : BallHolders) slot.SetBallLayer();
    AudioManager::PlaySound(GameAudioNames::ChangeBallInGame);
    for (bool moved = true; moved;) {
        co_await WaitFor::EndOfFrame();
        moved = false;
        for (const CatapultBallHolder& slot : BallHolders) {
            if (!slot.IsBallHolderValid() || !slot.isCatapultSlotActive || !slot.Ball) continue;
            if (slot.IsBallAtBallHolderPosition()) continue;
            SceneObject& ball = slot.Ball->Object();
            const Vec2 anchor = slot.GetBallHolderPosition();
            ball.SetPosition(MoveTowards(ball.Position(), anchor, CurrentMoveToPositionSpeed * Time::Delta()));
            // Snaps once the ball is within 0.1 of its anchor. That pass still counts as movement,
            // so the loop ends one pass later, when nothing has moved.
            if (slot.IsBallAtBallHolderPosition()) ball.SetPosition(anchor);
            moved = true;
        }
    }
}

bool CatapultManager::SwapCatapultBalls() {
    if (!isBallSwapAllowed || !BallIn(Main) || !BallIn(Next)) return false;
    return Attempt("Error while swapping MainBall on Catapult!", [this] {
        // Rotates by one: A, B, C becomes B, C, A if the extra slot takes part, and A, B becomes
        // B, A if not. `first` is kept aside because the loop overwrites the main slot.
        const int last = IsThreeBallBoostActive && BallIn(Extra) ? Extra : Next;
        BallBase* first = BallIn(Main);
        for (int index = Main; index < last; ++index) BallHolders[index].SetBall(BallIn(index + 1));
        BallHolders[last].SetBall(first);
        MoveBallsToTheirSlots();
    });
}

bool CatapultManager::MoveCatapultBallsForward() {
    return Attempt("Error while propagating MainBall on Catapult!", [this] {
        OnMoveCatapultBallsForwardStart.Raise();
        AdvanceSlots();
        // Comes after the slots have advanced, so listeners find the new queue. An exception in
        // one is caught there and doesn't stop the glide.
        InvokeAndClearOnBallThrowOnce();
        // This line only releases swapping and never locks it: with a colour ball, fireball or
        // dynamite in front, the flag stays as it was.
        if (!BallIn(Main) || !ForbidsSwap(BallIn(Main)->Color)) isBallSwapAllowed = true;
        MoveBallsToTheirSlots();
    });
}

RoutineHandle CatapultManager::MoveCatapultBallsForwardWithDelay(float delay) {
    // Without a delay the queue advances before this returns, and the handle is empty.
    if (delay > 0) return After(delay, [this] { MoveCatapultBallsForward(); });
    MoveCatapultBallsForward();
    return {};
}

// After a throw with B and C behind and 5 moves left, B goes to the main slot, C to the next and a
// new ball to the extra one. With only B behind and 1 move left, B moves up and nothing is
// refilled.
void CatapultManager::AdvanceSlots() {
    const int moves = MovesLeft();
    // With both front slots empty, the new ball starts in the next slot and is moved up at once,
    // so that it glides in from behind.
    if (!BallIn(Main) && !BallIn(Next) && moves > 1) Refill(Next);
    if (!BallIn(Main) && BallIn(Next)) MoveForward(Next);
    if (!BallIn(Next)) {
        if (IsThreeBallBoostActive && BallIn(Extra)) {
            MoveForward(Extra);
        } else if (moves > 1) {
            Refill(Next);
        } else if (moves == 1 && !BallIn(Main)) {
            Refill(Main);
        }
    }
    if (IsThreeBallBoostActive && !BallIn(Extra) && moves > 2) Refill(Extra);
}

void CatapultManager::Refill(int index) {
    CatapultBallHolder& slot = BallHolders.at(index);
    SpawnInto(slot, TestSuitableColorForBall(BallManager::AvailableColorsList()));
    CheckIfBallColorStillExists(slot);
}

void CatapultManager::MoveForward(int from) {
    CatapultBallHolder& target = BallHolders.at(from - 1);
    // The target must be empty, as a ball in it would be overwritten, not destroyed.
    target.SetBall(BallIn(from));
    BallHolders.at(from).SetBall(nullptr);
    CheckIfBallColorStillExists(target);
}

void CatapultManager::CheckIfBallColorStillExists(CatapultBallHolder& holder) {
    // The holder must have a ball. Its colour may have left the field while it waited in the
    // queue.
    if (BallManager::CheckIfGivenBallColorInPresentInGame(*holder.Ball)) return;
    const BallColor color = GetSuitableColorForBall(BallManager::AvailableColorsList());
    holder.SetBall(&BallManager::Instance->ChangeBallWithGivenType(color, *holder.Ball, true));
}

void CatapultManager::InvokeAndClearOnBallThrowOnce() {
    Attempt("There is an Error while triggering OnBallThrowOnce!", [this] {
        // Loops over a copy, because a listener that adds another could invalidate the iterators
        // of the original. What it adds is cleared without being run.
        for (const auto& listener : std::vector(OnBallThrowOnce)) listener();
        OnBallThrowOnce.clear();
    });
}

void CatapultManager::SetBallToHolder(CatapultBallHolder* holder, BallBase* ball) {
    if (!ball) return;
    if (!holder) return ball->Object().Destroy();
    if (holder->Ball) holder->Ball->Object().Destroy();
    ball->Object().SetPosition(holder->GetBallHolderPosition());
    holder->SetBall(ball);
}

void CatapultManager::GiveBallToCatapultByGivenBallColorType(BallColor ballColor, bool dontDecreaseBoostCount) {
    CatapultBallHolder* main = MainCatapult();
    if (!main) return;
    BallBase* first = BallIn(Main);
    // Only the slot is emptied; the ball itself is kept in `first` and moves back one place.
    main->SetBall(nullptr);
    isBallSwapAllowed = false;
    if (MovesLeft() > 1 && BallIn(Extra)) {
        SetBallToHolder(GetCatapultBalls(Extra), BallIn(Next));
        // Must be emptied before the next call, which destroys what it finds in the slot, and that
        // ball now sits in the extra one. So A, B, C becomes booster, A, B, and C is destroyed.
        BallHolders[Next].SetBall(nullptr);
    }
    SetBallToHolder(GetCatapultBalls(Next), first);
    // The colour of the ball that was pushed out comes again.
    --PreDeterminedStartColorsCounter;

    BoosterManager::Instance->isPlayOnBoosterActive = dontDecreaseBoostCount;
    // Releases the lock set above at the next advance of the queue.
    OnBallThrowOnce.emplace_back([this] { isBallSwapAllowed = true; });
    SpawnInto(*main, ballColor);
}

}  // namespace glimmer::shooting
