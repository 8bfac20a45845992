/*
 * Checks two further ways of flying gifts: fixed animations of one manager, and sprite flights
 * that are described by a preferences object. The fixed chest animation credits each kind as it
 * lands, so the wallet lags behind the start of the animation. The sprite flights share one static
 * count of flights under way, and other code waits for it to reach zero. Their tests therefore
 * check the order of the hooks and that this count comes down in every case tried.
 */
#include "claim/flights/in_out_manager.h"
#include "claim/flights/in_out_move_manager.h"
#include "economy/lives/life_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "tests/claim/claim_test.h"

namespace glimmer::claim {
namespace {

using OlderFlightsTest = ClaimTest;

TEST_F(OlderFlightsTest, TheChestCreditsEachKindAsItLands) {
    InOutManager& flights = *InOutManager::instance;
    // Without its object the aim boost has nothing to fly, so the 7 passed for it below must not
    // be credited.
    flights.aimAnim = nullptr;
    flights.startAnimationChest(40, 2, 3, 2, 1, 7, 4);
    // Nothing is paid at the start; the 40 coins come with their landing.
    EXPECT_EQ(Actual().coin, 100);
    // Stops as the 3 fireballs land. The colour balls come later in the row, so their count must
    // still be unchanged.
    ASSERT_TRUE(
        Drive().RunUntil([&] { return Actual().gamePlayBoosterFireball == before.gamePlayBoosterFireball + 3; }, 5));
    EXPECT_TRUE(flights.bottomBoosterBar->IsActive());
    EXPECT_EQ(Actual().gamePlayBoosterColorBall, before.gamePlayBoosterColorBall);

    Do("run 5");
    ExpectSettled(40);
    EXPECT_TRUE(economy::LifeManager::UnlimitedLifeActive());
    EXPECT_EQ(Actual().gamePlayBoosterColorBall, before.gamePlayBoosterColorBall + 2);
    EXPECT_EQ(Actual().gamePlayBoosterExtraFiveBalls, before.gamePlayBoosterExtraFiveBalls + 1);
    EXPECT_EQ(Actual().menuPlayBoosterAimBoost, before.menuPlayBoosterAimBoost);
    EXPECT_EQ(Actual().menuPlayBoosterExtraSwitchBall, before.menuPlayBoosterExtraSwitchBall + 4);
    EXPECT_FALSE(flights.bottomBoosterBar->IsActive());
    EXPECT_FALSE(flights.maskAnim->IsActive());
}

TEST_F(OlderFlightsTest, TheRewardFlightPaysOneCoinAndEndsWithoutTheShop) {
    InOutManager& flights = *InOutManager::instance;
    // With the open level equal to the last opened one, the end of the animation moves on by one
    // level.
    StaticPlayerPref::SetOpenLevel(StaticPlayerPref::LastOpenedLevel());
    flights.startAnimationReward(5);
    Do("run 2");
    // One coin is paid, although the call passes 5.
    ExpectSettled(1);
    EXPECT_LT(glm::distance(flights.starAnim->Position(), flights.starBar->Position()), 0.01f);
    EXPECT_FALSE(flights.maskAnim->IsActive());
    EXPECT_EQ(StaticPlayerPref::OpenLevel(), StaticPlayerPref::LastOpenedLevel() + 1);
}

// All five effects run side by side. They must be visible after 0.3, gone after 2 more, and leave
// the wallet as it was.
TEST_F(OlderFlightsTest, PopsHeartsAndStarsComeAndGoAndCreditNothing) {
    InOutManager& flights = *InOutManager::instance;
    flights.StartRoutine(flights.boosterBuy("+3"));
    flights.StartRoutine(flights.LiveShop(5));
    flights.StartRoutine(flights.FBLife(flights.starBar));
    flights.StartRoutine(flights.gameWin(flights.lifeBar));
    flights.Object().Add<inouttest>().test1();
    Do("run 0.3");
    EXPECT_TRUE(flights.plusThree->IsActive());
    EXPECT_TRUE(Scenes::Find("HeartIcon1") && Scenes::Find("inoutstar"));
    Do("run 2");
    EXPECT_FALSE(flights.plusThree->IsActive());
    EXPECT_FALSE(Scenes::Find("HeartIcon1") || Scenes::Find("inoutstar"));
    ExpectSettled(0);
}

class SpriteFlightsTest : public ClaimTest {
protected:
    // A flight of a single copy without spawn delay. A test changes what it needs on the result
    // before calling Play.
    static InOutMoveManager::Flight Make(MovementType path) {
        const auto flight = std::make_shared<InOutPrefs>();
        flight->MovementType = path;
        flight->MaxAmount = 1;
        flight->SpawnDelay = 0;
        flight->EndPosition = {2, 3};
        flight->StartSpeed = 4;
        flight->CurveMaxTime = 4;
        return flight;
    }
};

TEST_F(SpriteFlightsTest, EveryPathArrivesAndRunsItsHooksInOrder) {
    using enum MovementType;
    for (const MovementType path : {Linear, Curve, DropToGroundAndLinear, DropToGroundAndCurve}) {
        const auto flight = Make(path);
        flight->WillSetGivenInOutObj = true;
        // The object has to outlive its flight, because its final position is read below.
        flight->DestroyCreatedInOut = false;
        std::string order;
        char letter = 'a';
        // The hooks are listed in the order they must run, and each gets the next letter, so a
        // correct flight writes "abcdefgh".
        for (auto* hook : {&flight->StartActions, &flight->BeforeActions, &flight->InProgressActions,
                           &flight->ForEachParticleStartActions, &flight->AfterParticleSpawnActions,
                           &flight->ForEachParticleStopActions, &flight->AfterActions, &flight->FinishActions}) {
            // The letter is captured by value, while `order` is captured by reference and so has
            // to live until the flight is over.
            hook->Subscribe(this, [&order, mark = letter++](const auto&) { order += mark; });
        }
        flight->Play();
        // The mark is added once the listed flights are over, so it must follow the last hook.
        InOutMoveManager::RunAfterAllFinished({flight}, [&](char mark) { order += mark; }, '!', 0.1f);
        // The count goes up within Play itself, so code that asks right afterwards already sees a
        // flight under way.
        EXPECT_FALSE(InOutMoveManager::GetInOutFinished());
        Do("run 3");
        EXPECT_EQ(order, "abcdefgh!");
        EXPECT_LT(glm::distance(flight->GivenInOutObject->Position(), flight->EndPosition), 0.1f);
        EXPECT_TRUE(InOutMoveManager::GetInOutFinished());
    }
}

// A flight that cannot run, for want of a path, a speed or enough curve positions, must not stay
// in the count, or whoever waits for zero would wait forever.
TEST_F(SpriteFlightsTest, NothingLeavesTheCountRaised) {
    const auto blank = Make(MovementType::Blank), stalled = Make(MovementType::Linear),
               tooShort = Make(MovementType::Curve);
    stalled->StartSpeed = 0;
    tooShort->Positions.emplace(1);
    for (const auto& flight : {blank, stalled, tooShort}) flight->Play();
    EXPECT_EQ(InOutMoveManager::InOutCheck, 0);

    const auto flight = Make(MovementType::Linear);
    flight->Play();
    flight->Play();
    InOutMoveManager::Instance->InOutTest();
    EXPECT_EQ(InOutMoveManager::InOutCheck, 2);
    // Loading the scene ends the flights before they land, so the count has to be cleared with
    // them.
    LoadMap();
    EXPECT_EQ(InOutMoveManager::InOutCheck, 0);

    // This raises the count with no flight to lower it again, so only the watchdog can bring it
    // down.
    InOutMoveManager::IncreaseInOutCheck();
    EXPECT_TRUE(InOutMoveManager::Instance->StartInOutWatchdog(1));
    // One watchdog runs at a time: the second is refused and does not shorten the first.
    EXPECT_FALSE(InOutMoveManager::Instance->StartInOutWatchdog(0.5f));
    Do("run 1.6");
    EXPECT_TRUE(InOutMoveManager::GetInOutFinished());
}

}  // namespace
}  // namespace glimmer::claim
