/*
 * Sets up the four meters from the level's data, turns collected balls into progress, and works
 * out which ball results when side boosters merge. A ball reported by an explosion or a pot goes
 * through `GainProgress`, which only launches a spark; the meter itself rises when the spark
 * lands. Merging treats a kind as a set of colours, one bit each, and goes from kind to set and
 * back through a single table.
 */
#include "shooting/side_boosters/side_booster_manager.h"

#include "gameplay/kinds/explosion_reports.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/level/level_initializer.h"
#include "gameplay/pots/pot.h"
#include "platform/runtime/log.h"
#include "shooting/launcher/catapult_manager.h"
#include "shooting/side_boosters/side_booster_in_out_manager.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;

// With one bit for each colour, `|` joins two sets and `&` finds what they share. Red with blue is
// 1 | 4 = 5.
enum Colors : unsigned { Red = 1, Green = 2, Blue = 4, Yellow = 8 };

/// What each kind is made of, from `SideBoosterRed` on.
constexpr unsigned ColorsOfKind[] = {Red,
                                     Green,
                                     Blue,
                                     Yellow,
                                     Red | Green,
                                     Red | Blue,
                                     Red | Yellow,
                                     Green | Blue,
                                     Green | Yellow,
                                     Blue | Yellow,
                                     Red | Green | Blue,
                                     Red | Green | Yellow,
                                     Red | Blue | Yellow,
                                     Green | Blue | Yellow,
                                     Red | Green | Blue | Yellow};
// The side booster kinds of `BallColor` must follow one another from here in the same order as the
// table. Moving an entry in just one of them breaks `ColorsOf` and `KindOf` alike.
constexpr int FirstKind = static_cast<int>(BallColor::SideBoosterRed);

unsigned ColorsOf(BallColor kind) {
    // `SideBoosterRed` plus 9 reads the tenth entry, blue with yellow, which is 12. A ball that is
    // no side booster has the empty set, 0.
    return SideBoosterBalls.Contains(kind) ? ColorsOfKind[static_cast<int>(kind) - FirstKind] : 0;
}

// The table holds all 15 sets that have at least one colour, so each of those is found. The empty
// set is not there and must not be passed: the search would end past the last entry.
BallColor KindOf(unsigned colors) {
    return static_cast<BallColor>(FirstKind + (std::ranges::find(ColorsOfKind, colors) - ColorsOfKind));
}

}  // namespace

void SideBoosterManager::OnCreate() {
    // A newer manager replaces the one before it.
    if (!ClaimSlot(Instance, Duplicate::Replaces)) return;
    LevelInitializer::OnLevelInitialized.Subscribe(this, &SideBoosterManager::SetUp);
    OnExplodeSideBoosterTrigger::CanSideBoosterIncrease.Subscribe(this, &SideBoosterManager::CanSideBoosterIncrease);
    OnExplodeSideBoosterTrigger::OnExplodeBallCompleted.Subscribe(this, &SideBoosterManager::GainProgress);
    Pot::OnBallDroppedInPot.Subscribe(this, &SideBoosterManager::GainProgress);
    // Remembered here, for the ball itself may be gone before its blast is over.
    CatapultManager::OnBallThrown.Subscribe(this, [this](BallColor thrown) { lastThrown = thrown; });
}

void SideBoosterManager::SetUp() {
    // Switches off all four meters first, so nothing is left over from the level before when one
    // of the returns below is taken.
    for (SideBooster& booster : sideBoosters) booster.Initialize(0, 0);
    const LevelInfo& level = LevelInitializer::Instance->levelInfo;
    if (!level.boosters || !level.boosterCounts) {
        Log::Info("SideBooster | CurrentLevel does not contain side booster data. System will be disabled.");
        return;
    }
    // Lists of different lengths cannot be paired up, so the meters stay off and no event is
    // raised.
    if (level.boosters->size() != level.boosterCounts->size()) return;

    for (std::size_t place = 0; place < std::min(sideBoosters.size(), level.boosters->size()); ++place) {
        // Meter and list entry are matched by place. Flags 1, 0, 0, 1 with counts 10, 0, 0, 15
        // give red a maximum of 10 and yellow 15, and leave green and blue off.
        if ((*level.boosters)[place] != 0) sideBoosters[place].Initialize(0, (*level.boosterCounts)[place]);
    }
    // Raised after the loop, so that a listener finds every meter in its final state.
    OnActiveBoostersChanged.Raise();
}

// Gives null for a colour that fills no meter, which lets the event handlers pass over such balls
// where `Of` would throw.
SideBooster* SideBoosterManager::Find(BallColor ballColor) {
    const auto found = std::ranges::find(sideBoosters, ballColor, &SideBooster::ballColor);
    return found == sideBoosters.end() ? nullptr : &*found;
}

SideBooster& SideBoosterManager::Of(BallColor ballColor) {
    if (SideBooster* booster = Find(ballColor)) return *booster;
    throw std::out_of_range("ballColor: SideBoosters dictionary does not contain that color!");
}

bool SideBoosterManager::CanSideBoosterIncrease(BallColor color) {
    const SideBooster* booster = Find(color);
    return booster && booster->CanProgressGain() && !IsSideBooster(lastThrown);
}

// Does not look at the last shot; `CanSideBoosterIncrease` does that. Sparks in flight are not
// counted yet, so at 9 of 10 three balls may each send one. The first to land fills the meter, and
// `SideBooster::GainProgress` cuts the others down to 0.
void SideBoosterManager::GainProgress(BallBase& ball, BallColor color) {
    const SideBooster* booster = Find(color);
    if (!booster || !booster->CanProgressGain()) return;
    if (!InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Playing)) return;
    // The callback looks up `Instance` when the spark lands and does not capture `this`, because a
    // newer manager may have taken over during the flight.
    SideBoosterInOutManager::Instance->PlayInOut(ball.Position(), color,
                                                 [color] { Instance->Of(color).GainProgress(1); });
}

std::vector<BallColor> SideBoosterManager::SideBoosterContainedBalls(BallColor kind) {
    std::vector<BallColor> contained;
    for (const unsigned color : {Red, Green, Blue, Yellow}) {
        // The result is in the order red, green, blue, yellow, however the ball was put together.
        // A plain ball gives an empty list.
        if (ColorsOf(kind) & color) contained.push_back(KindOf(color));
    }
    return contained;
}

BallColor SideBoosterManager::GetMergedBoosterType(BallColor current, BallColor boosterType) {
    // A ball that is no side booster is simply replaced. One with all four colours has none left
    // to add, so the new booster starts afresh.
    if (!IsSideBooster(current) || current == BallColor::SideBoosterRedGreenBlueYellow) return boosterType;
    if (ColorsOf(current) & ColorsOf(boosterType)) {
        throw std::out_of_range(fmt::format("boosterType: {} is part of {} already", boosterType, current));
    }
    // A red and blue ball (5) that takes in green (2) becomes 7, the entry for red, green and
    // blue. The check above ensures that each merge adds a colour.
    return KindOf(ColorsOf(current) | ColorsOf(boosterType));
}

}  // namespace glimmer::shooting
