/*
 * Checks the flying copies of gifts, first the rules that need no game and then whole flights on
 * the map. The rules cover the number of copies, the mapping between gifts and flights, and the
 * start positions. The fixture records each progress report and each completion, so a test can
 * compare the exact sequence. It also inspects the copies themselves for where they end, whether
 * they are hidden and which are used next.
 */
#include "claim/flights/claim_manager.h"
#include "claim/flights/in_out_helper.h"
#include "claim/flights/in_out_object.h"
#include "claim/icons_place_holder.h"
#include "platform/graphics/text_renderer.h"
#include "tests/claim/claim_test.h"
#include "ui/bars/player_statics.h"

namespace glimmer::claim {
namespace {

using enum InOutName;

TEST(FlightRules, CopiesGrowWithTheAmount) {
    // The pairs sit on the edges of the steps: 49 gives 3 copies and 50 gives 5, while 2000 gives
    // 17 and 2001 gives 20. A negative amount gives none.
    const std::pair<int, int> cases[] = {{-1, 0},   {2, 2},    {49, 3},    {50, 5},    {100, 6},  {399, 8},
                                         {400, 10}, {999, 12}, {1000, 15}, {2000, 17}, {2001, 20}};
    for (const auto [amount, copies] : cases) EXPECT_EQ(InOutObject::GetStackableInOutCountByAmount(amount), copies);
}

TEST(FlightRules, GiftsAndFlightsMapBothWays) {
    for (const auto type : economy::GiftTypeExtension::GiftTypes) {
        // These kinds have no flight of their own, so the lookup throws. For all others, the way
        // to the float flight and back must return the same gift.
        if (type == GamePlayBooster_ExtraFiveBalls || economy::GiftTypeExtension::IsPlayOn(type)) {
            EXPECT_THROW(ClaimManager::GetChestInOutByGiftType(type), std::out_of_range);
        } else {
            EXPECT_EQ(ClaimManager::TryGetGiftTypeByInOutName(ClaimManager::GetFloatInOutByGiftType(type)), type);
        }
    }
    EXPECT_EQ(static_cast<int>(ClaimManager::GetChestInOutByGiftType(SingleLife)), 24);
    EXPECT_EQ(static_cast<int>(ClaimManager::GetPopupClaimInOutByGiftType(UnlimitedLife)), 64);
    EXPECT_FALSE(ClaimManager::TryGetGiftTypeByInOutName(KeyMap));
    EXPECT_FALSE(ClaimManager::TryGetGiftTypeByInOutName(PlusFiveBallBasic));
}

// Positions are handed out after sorting by kind, not in list order: the fireballs take the first
// and the coins the third. The five balls use up the second although they get no flight.
TEST(FlightRules, FloatPositionsGoByGiftKindAndFiveBallsStayBehind) {
    const economy::GiftCollection gifts(
        GiftClassList{{{Coin, 100}, {GamePlayBooster_ExtraFiveBalls, 1}, {GamePlayBooster_Fireball, 2}}});
    EXPECT_EQ(InOutHelper::GetFloatInOutStructs(gifts, {{0, 0}, {1, 0}, {2, 0}}),
              (std::vector<InOutStruct>{{FireBallFloat, {0, 0}, 2}, {StarFloat, {2, 0}, 100}}));
    // Three gifts need three positions, so a single one throws.
    EXPECT_THROW(InOutHelper::GetFloatInOutStructs(gifts, {{0, 0}}), std::out_of_range);
}

class FlightsTest : public ClaimTest {
protected:
    FlightsTest() {
        ClaimManager::OnInOutInterpolation.Subscribe(this, [this](InOutName, float share) { shares.push_back(share); });
        ClaimManager::OnInOutsCompleted.Subscribe(this, [this] { ++completions; });
    }

    static ClaimManager& Player() { return *ClaimManager::Instance; }

    std::vector<float> shares;
    int completions = 0;
};

// An amount of 0 and an empty list start nothing. The other two flights report 0 once each and
// then count together: 3 + 2 = 5 copies, so each landing adds 0.2, and completion is heard once.
TEST_F(FlightsTest, OverlappingFlightsShareTheirProgress) {
    EXPECT_FALSE(Player().PlayAnimation(StarFly, {}, 0));
    const RoutineHandle first = Player().PlayAnimation(StarFly, {}, 3);
    Player().PlayAnimation(StarFly, {}, 2);
    Player().PlayAnimation({}, 0);
    Do("run 0.5");
    EXPECT_TRUE(first.IsRunning());
    EXPECT_EQ(completions, 0);

    Do("run 2");
    EXPECT_EQ(shares, (std::vector{0.0f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(first.IsRunning());
}

TEST_F(FlightsTest, ACoinEndsOnItsCounterWhichBumpsAndSettles) {
    const Ref<SceneObject> counter = ui::PlayerStatics::Instance()->starTarget;
    Player().PlayAnimation(StarPopup, {}, 1);
    // One copy makes two reports, 0 at the start and 1 on landing, so this stops at the moment of
    // landing.
    ASSERT_TRUE(Drive().RunUntil([&] { return shares.size() == 2; }, 3));
    const SceneObject& coin = Player().inOutObjectDictionary[InOutImage::Star]->Object().Child(0);
    EXPECT_LT(glm::distance(coin.Position(), counter->Position()), 0.01f);
    // The landed copy is hidden rather than destroyed, which is why its position can still be
    // read.
    EXPECT_FALSE(coin.IsActive());
    EXPECT_GT(counter->LocalScale().x, 1.1f);
    Do("run 0.5");
    EXPECT_EQ(counter->LocalScale().x, 1);
}

TEST_F(FlightsTest, EveryKindLandsAndLeavesNothingBehindEvenWhenCopiesRunOut) {
    // Counted before the flights, so that a copy left over afterwards would show as a difference.
    const std::size_t drawables = Player().Object().GetAllInChildren<Drawable>().size();
    std::vector<InOutStruct> all;
    for (int name = 0; name <= static_cast<int>(GamePlayTargetMonkey); ++name) {
        // An amount of 5000 asks for the largest stack, and flights that use the same picture
        // compete for its copies.
        all.push_back({static_cast<InOutName>(name), {}, 5000});
    }
    Player().PlayAnimation(all, 0.02f);
    Do("run 7");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Logged("has nothing to fly"), 0);
    EXPECT_EQ(std::ranges::count(shares, 1.0f), std::ssize(all));
    const auto left = Player().Object().GetAllInChildren<Drawable>();
    EXPECT_EQ(left.size(), drawables);
    EXPECT_TRUE(std::ranges::none_of(left, &Drawable::IsActive));
}

// Neither flight has anything to move, one for want of copies and one for want of its asset. Both
// must still report 0 and then 1, or the completion would never come.
TEST_F(FlightsTest, AFlightWithNoCopiesOrNoAssetCountsAsLanded) {
    std::erase_if(Player().savedInOuts, [](const InOutAsset& asset) { return asset.Name == LifeFly; });
    Player().PlayAnimation({{StarFly, {}, 0}, {LifeFly, {}, 3}}, 0.1f);
    Do("run 0.3");
    EXPECT_EQ(shares, (std::vector{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(completions, 1);
}

// A stack goes on where the previous one stopped and wraps round. 2000 takes copies 0 to 16, so 50
// takes the five copies 17, 18, 19, 0 and 1.
TEST_F(FlightsTest, StacksRotateAndSinglesCarryTheirAmount) {
    InOutObject& stars = *Player().inOutObjectDictionary[InOutImage::Star];
    stars.GetInoutStack(2000);
    const auto copies = stars.GetInoutStack(50);
    EXPECT_EQ(copies.front()->SiblingIndex(), 17);
    EXPECT_EQ(copies.back()->SiblingIndex(), 1);

    InOutObject& heart = *Player().inOutObjectDictionary[InOutImage::UnlimitedLife];
    // Unlimited life flies as one object whatever the amount, with 120 minutes written on it as
    // 2h.
    EXPECT_EQ(heart.GetInOuts(120).size(), 1u);
    EXPECT_EQ(heart.inoutText->Text(), "2h");
    EXPECT_THROW(economy::GiftTypeExtension::GetSprite(SingleLife), std::out_of_range);
}

}  // namespace
}  // namespace glimmer::claim
