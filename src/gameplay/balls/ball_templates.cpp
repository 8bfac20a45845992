/*
 * Turns the rows of the ball table into recipes for balls, and checks the rows before the first
 * one is handed out. The first lookup fills a static map: CheckedTable takes the rows from
 * BallTable, and FindFlaws builds a trial ball from each and inspects its handlers. Later lookups
 * only search that map. A flawed row is reported but stays in use.
 */
#include "gameplay/balls/ball_templates.h"

#include <map>

#include "gameplay/balls/comparison.h"
#include "gameplay/kinds/explosion_reports.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/physics.h"

namespace glimmer::gameplay {
namespace {

bool IsGoal(BallColor color) {
    using enum BallColor;
    return color == centerball || color == Cage || color == Chameleon || AnimalBalls.Contains(color) ||
           GiantBalls.Contains(color) || FixedBalls.Contains(color) || KeyBalls.Contains(color);
}

std::map<BallColor, BallTemplate> CheckedTable() {
    std::map<BallColor, BallTemplate> rows;
    for (const BallTemplate& row : BallTable()) {
        std::vector<std::string> flaws = FindFlaws(row);
        // The map keeps the row it already has, so of two rows for one kind the first wins.
        if (!rows.emplace(row.color, row).second) flaws.emplace_back("has two rows");
        for (const std::string& flaw : flaws) Faults::Report("the ball table", fmt::format("{} {}", row.color, flaw));
    }
    return rows;
}

}  // namespace

// The recipe holds a pointer to this row, so the row must outlive it; those in the static map do.
// Handlers come last because parts such as Upright reach for the picture through BallSR.
Template BallTemplate::Recipe() const {
    const auto build = [this](SceneObject& object) {
        BallBase& ball = object.Add<BallBase>();
        ball.Color = color;
        ball.Score = score;
        ball.isSwappable = isSwappable;
        ball.Rigidbody = object.Add<RigidBody>(BodyType::Kinematic);
        ball.Collider = object.Add<CircleCollider>(colliderRadius, Layers::Ball);
        ball.BallSR =
            object.AddChild("Picture").Add<SpriteRenderer>("balls/" + picture, SortingLayer::Default, sortingOrder);
        if (addHandlers) addHandlers(ball);
    };
    return {EnumName(color), build};
}

const BallTemplate* GetBallTemplateByColor(BallColor color) {
    static const std::map<BallColor, BallTemplate> rows = CheckedTable();
    const auto found = rows.find(color);
    return found == rows.end() ? nullptr : &found->second;
}

std::vector<std::string> FindFlaws(const BallTemplate& row) {
    // Under a hidden parent no hook runs.
    SceneObject& bench = SceneObject::Create("Ball check");
    bench.SetActive(false);
    bench.Destroy();
    const SceneObject& ball = bench.AddChild(row.Recipe());

    std::vector<std::string> flaws;
    const auto require = [&](bool holds, const char* flaw) {
        if (!holds) flaws.emplace_back(flaw);
    };
    const bool explodes = ball.Get<BallOnExplodeBase>() != nullptr;
    const auto drops = ball.GetAll<BallDropBase>();
    require(Art::Exists("balls/" + row.picture), "has no picture");
    // Two permission handlers could disagree, so the count is checked, not mere presence.
    require(ball.GetAll<BallOnExplodePermissionBase>().size() == (explodes ? 1 : 0),
            "needs exactly one permission handler if it can explode, and none if not");
    require(drops.size() == 1, "needs exactly one drop handler");
    require(explodes || !ball.Get<BallOnCompareBase>(), "can be matched but not explode");
    if (IsGoal(row.color)) {
        // This argument is evaluated even when the drop check above has failed, so drops must be
        // tested for empty before drops[0].
        require(explodes && !drops.empty() && drops[0]->ExplodesInsteadOfFalling(),
                "is a goal, so it must explode when dropped");
    }
    if (PlainBalls.Contains(row.color)) {
        require(ball.Get<BallOnCompareBase>(), "is plain, so it must be matched");
        require(ball.Get<OnExplodeSideBoosterTrigger>() && ball.Get<OnExplodeNormalBallCheckDailyEvent>() &&
                    ball.Get<OnExplodeNormalBallTriggerNeabyClouds>(),
                "is plain, so it must report to the side boosters, the daily event and the clouds");
    }
    return flaws;
}

}  // namespace glimmer::gameplay
