/*
 * Fires random shots and boosters at random fields of each mode and checks that every shot makes
 * exactly one turn. A test's parameter is its mode, and one seeded stream draws the fields,
 * boosters and angles. The deck of field kinds lasts over all rounds of a test, which can
 * therefore ask at the end whether each kind came up; the deck of boosters is new in each round.
 */
#include <gtest/gtest.h>

#include "gameplay/balls/ball_templates.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/runtime/random.h"
#include "shooting/launcher/catapult_manager.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::gameplay {
namespace {

constexpr int Rounds = 4, ShotsInARound = 14;

// Splits the ball table in two: these kinds are handed to the launcher as boosters, and the others
// are dealt onto the field.
bool IsThrown(BallColor kind) {
    using enum BallColor;
    return kind == colorBall || kind == fireball || kind == dynamite || SideBoosterBalls.Contains(kind);
}

BallColor GoalOf(ModeGame mode) {
    switch (mode) {
        case ModeGame::Rounded:
        case ModeGame::Egg: return BallColor::centerball;
        case ModeGame::Cage: return BallColor::Cage;
        case ModeGame::Chameleon: return BallColor::Chameleon;
        case ModeGame::GiantBall: return BallColor::GiantBallRed;
        case ModeGame::SpiderWeb: return BallColor::FixedBallred;
        case ModeGame::Key: return BallColor::keyred;
        default: return BallColor::animal;
    }
}

/// Deals every card once before any comes again.
class Deck {
public:
    template <class Test>
    explicit Deck(Test belongs) {
        for (const BallTemplate& row : BallTable()) {
            if (belongs(row.color)) cards.push_back(row.color);
        }
    }

    BallColor Deal(RandomStream& chance) {
        // The cards are shuffled before the first deal and after each full pass: with three cards,
        // before deals 0, 3 and 6. A deck needs at least one card, since the remainder by zero is
        // undefined.
        if (dealt % cards.size() == 0) chance.Shuffle(cards);
        return cards[dealt++ % cards.size()];
    }
    bool HasDealtAll() const { return dealt >= cards.size(); }

private:
    std::vector<BallColor> cards;
    std::size_t dealt = 0;
};

/// Random fields of every kind, random boosters and random angles, by real input. `FinishTurn` checks each turn.
class RandomPlayTest : public LevelTest, public testing::WithParamInterface<int> {
protected:
    const ModeGame mode = ModeGame(GetParam());

    TestLevel RandomLevel(RandomStream& chance, Deck& kinds) const {
        const bool isRound = IsRoundMode(mode);
        const LevelBorderIndexes borders = FieldLayout::BordersOf(mode);
        const Cell goal = isRound ? CenterCell : Cell{2, -1};
        TestLevel level{.mode = mode, .moves = 99};
        for (Cell cell; cell.y > -11; --cell.y) {
            std::string& row = level.rows.emplace_back();
            for (cell.x = 0; cell.x < FieldColumns; ++cell.x) {
                BallColor kind = chance.Value() < 0.5f ? kinds.Deal(chance) : BallColor(chance.Range(1, 4));
                // One cell in twenty within the borders is left empty, which makes gaps and loose
                // ends. The goal is written below whatever was drawn for its cell.
                if (!borders.CheckGivenIndexWithinBorder(cell) || chance.Value() < 0.05f) kind = NoBall;
                row += fmt::format("{} ", int(cell == goal ? GoalOf(mode) : kind));
            }
        }
        return level;
    }

    void PlayRound(const TestLevel& level, RandomStream& chance) {
        Play(level);
        // The other modes' goal pieces count too, and would end the level after a shot or two.
        MissionManager::Instance->SetMaxMissionAmount(999);
        Deck boosters(IsThrown);
        const Ref<GameLooperManager> looper = GameLooperManager::Instance;
        int turns = 0;
        looper->OnMainGameLoopStart.Subscribe(this, [&turns] { ++turns; });
        for (int shot = 1; shot <= ShotsInARound && Status() == GameStatus::Playing && !HasFailure(); ++shot) {
            if (chance.Value() < 0.25f) {
                const BallColor booster = boosters.Deal(chance);
                shooting::CatapultManager::Instance->GiveBallToCatapultByGivenBallColorType(booster, true);
            }
            Do(fmt::format("until ready; shoot {}", chance.Range(-70, 71)));
            FinishTurn();
            EXPECT_EQ(turns, shot);
            // With the goal raised to 999, an emptied field can still count as being played, so
            // the round is ended here.
            if (Grid().GetGameBalls().Count() == 0) break;
        }
        // The subscription writes to the local `turns`, so it has to go before this function
        // returns.
        looper->OnMainGameLoopStart.Unsubscribe(this);
    }
};

// Pass --gtest_random_seed=N for other fields and shots.
TEST_P(RandomPlayTest, EveryTurnLeavesASoundField) {
    // With the flag at 2, mode 3 gets the seed 3 + 200 = 203; steps of 100 keep the modes' seeds
    // apart from one flag value to the next.
    RandomStream chance(GetParam() + 100 * GTEST_FLAG_GET(random_seed));
    Deck kinds([](BallColor kind) { return !IsThrown(kind); });
    for (int round = 0; round < Rounds && !HasFailure(); ++round) {
        const TestLevel level = RandomLevel(chance, kinds);
        // A failure prints the whole level as text, so its field can be loaded again.
        SCOPED_TRACE(level.Text());
        PlayRound(level, chance);
    }
    EXPECT_TRUE(kinds.HasDealtAll());
}

// The end of testing::Range is exclusive, so the 1 brings ClearAllBalls in.
INSTANTIATE_TEST_SUITE_P(EveryMode, RandomPlayTest, testing::Range(0, int(ModeGame::ClearAllBalls) + 1),
                         [](const auto& info) { return EnumName(ModeGame(info.param)); });

}  // namespace
}  // namespace glimmer::gameplay
