/*
 * Plays levels through scripted commands and compares what the crown popup, the map button and the
 * rooster's hat show with the stored crown number. That number is 1 with no crown and 2, 3 and 4
 * for the bronze, silver and top crowns, so the screens index their parts by it with an offset.
 * The first test plays levels 18 to 20 in sequence, each starting from the number the one before
 * left. The later tests set the number by hand or call a screen's method directly.
 */
#include "features/crown/crown_screens.h"

#include "features/crown/crown_manager.h"
#include "features/crown/crown_pre_play_controller.h"
#include "platform/animation/figure.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/text/strings.h"
#include "shooting/gifts/pre_play_gift_setter.h"
#include "shooting/launcher/rooster_hat.h"
#include "tests/features/feature_test.h"
#include "ui/kit/indicators.h"
#include "ui/scenes/played_map.h"

namespace glimmer::features {
namespace {

/// One shot at the top row wins it; with one move, a shot into the wall loses it.
constexpr const char* EasyLevel =
    "MODE 0\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\n3\n3 3 3 3 3 3 3 3 3 3 3\n";
constexpr const char* LostLevel =
    "MODE 0\nSIZE 11/2\nLIMIT 0/1\nCOLOR LIMIT 2\nSTARS 10/20/30\n3\n1 2 1 2 1 2 1 2 1 2 1\n2 1 2 1 2 1 2 1 2 1 0\n";

class CrownScreens : public FeatureTest {
protected:
    // Takes the first crown popup found, or null when there is none. The tests use the result at
    // once, so a popup must be open when they call this.
    static Ref<CrownPopup> Popup() {
        for (CrownPopup* popup : Scenes::FindAll<CrownPopup>()) return popup;
        return nullptr;
    }

    /// From the map: the level's button, its Play, and the opening up to the first shot.
    void Enter(int level) {
        // Each tap waits for its target first. The button's name is built from the level, so 18
        // taps Level18.
        Do(fmt::format("until ready 60; tap Level{}; until popup MenuPlay; until button Play; tap Play", level));
        // The second wait keeps a following shot from falling into the opening, while the hat may
        // still be in the air.
        Do("until scene game; until ready 60");
    }
    /// From the level's end back to the map, through whatever it shows, until the crown's popup or the next level's.
    std::string BackToMap() {
        // Sixty passes at most, so a screen with none of the known buttons ends in a failure
        // instead of an endless loop.
        for (int steps = 0; steps < 60; ++steps) {
            Do("until ready 60");
            const Json state = State();
            const Json& popups = state["popups"];
            // The last popup in the list is taken as the top one. With none open the name is
            // empty, which matches neither popup waited for.
            const std::string top = popups.Size() > 0 ? popups.Items().back().AsString() : "";
            if (state["scene"] == Json("Map") && (top == "Crown" || top == "MenuPlay")) return top;
            // The chain stops at the first tap that works, so one pass presses at most one button
            // and the state is read again before the next.
            if (Try("tap Claim")["ok"].AsBool() || Try("tap Continue")["ok"].AsBool() ||
                Try("tap NoThanks")["ok"].AsBool() || Try("tap Close")["ok"].AsBool()) {
                continue;
            }
            Do("run 0.5");
        }
        ADD_FAILURE() << "never back on the map: " << State().ToString();
        return "";
    }
};

// The stored number goes 2, 1, 3, 1: level 18 won, level 19 thrown and won, level 20 lost.
// Launch(17) makes 18 the next level to play.
TEST_F(CrownScreens, FromLevelEighteenWinsRaiseItsGiftsOpenTheNextLevelAndALossTakesItAway) {
    UseLevel(18, EasyLevel);
    UseLevel(19, EasyLevel);
    UseLevel(20, LostLevel);
    Launch(17);
    Do("until button Play; tap Play; until scene Map");

    Enter(18);
    EXPECT_EQ(CrownPrePlayController::Instance->CrownNumber(), 0) << "no streak yet, so no hat";
    Do("shoot 0; until status Win 30");
    EXPECT_EQ(BackToMap(), "Crown");
    EXPECT_EQ(CrownManager::CrownNumber(), 2);
    // The fill climbs over time, so it is read after the climb has had 1.5 seconds.
    Do("run 1.5");
    EXPECT_FLOAT_EQ(Popup()->ProgressFill().Value(), 0.2f);
    // The points are indexed by the crown number less one, so 2 takes points[1].
    EXPECT_EQ(Popup()->Status().lastPos, Popup()->Status().points[1]->Require<RectTransform>().AnchoredPosition())
        << "the pin stands over the bronze crown's mark";
    // lastPos keeps the mark's own position; the pin's object stands 10 units above it.
    EXPECT_EQ(Popup()->Status().Object().Require<RectTransform>().AnchoredPosition(),
              Popup()->Status().lastPos + Vec2(0, 10));
    // Glows and gift groups begin at the bronze crown, so their index is the number less two: 2
    // lights glow 0.
    EXPECT_TRUE(Popup()->RewardGroupGlows()[0]->IsActiveSelf());
    EXPECT_FALSE(Popup()->RewardGroupGlows()[1]->IsActiveSelf());
    EXPECT_TRUE(Popup()->RewardGroups()[0]->Child(0).IsActiveSelf()) << "the first crown's bomb";
    EXPECT_FALSE(Popup()->RewardGroups()[0]->Child(1).IsActiveSelf());
    EXPECT_TRUE(Popup()->RewardGroups()[2]->Child(2).IsActiveSelf()) << "the top crown gives three";
    Do("tap Continue; until popup MenuPlay; until button Play");
    const auto mapButtons = Scenes::FindAll<CrownMapButton>();
    ASSERT_EQ(mapButtons.size(), 1u);
    EXPECT_TRUE(mapButtons.front()->Object().IsActive()) << "the map shows the crown";
    // The map button has its own scale: crown 2 fills 0.34 here but 0.2 in the popup.
    EXPECT_FLOAT_EQ(mapButtons.front()->Object().GetInChildren<ui::ProgressView>()->Value(), 0.34f);

    // The next level, offered by the map, opens with the rooster's hat and the bronze crown's bomb, and its first
    // throw stores 1.
    Do("log");
    Do("tap Play; until scene game");
    EXPECT_EQ(CrownPrePlayController::Instance->CrownNumber(), 2);
    // The order matters: the animation starts, then its event releases the hat, and only after
    // that can crownHatParent be expected to show.
    EXPECT_TRUE(Do("until log \"CrownPrePlayController | throwAnimation : crown1_hat\" 10")["ok"].AsBool());
    EXPECT_TRUE(Do("until log \"Event captured!\" 10")["ok"].AsBool()) << "the hat leaves the rooster's hand";
    Do("run 0.1");
    EXPECT_TRUE(CrownPrePlayController::Instance->crownHatParent->IsActiveSelf()) << "the hat is shown";
    Do("until ready 60");
    EXPECT_FALSE(CrownPrePlayController::Instance->crownHatParent->IsActiveSelf());
    EXPECT_EQ(State()["status"].AsString(), "Playing");
    // The whole list is compared, so an extra gift fails as well as a missing one.
    EXPECT_EQ(CrownPrePlayController::Instance->CrownGiftEnumList(), std::vector{shooting::PreGiftEnums::Dynamite1});
    Do("shoot 0");
    EXPECT_EQ(CrownManager::CrownNumber(), 1) << "the first throw stores 1";
    Do("until status Win 30");
    EXPECT_EQ(BackToMap(), "Crown");
    // The win raises the 2 this level began with, not the 1 its first throw stored, which would
    // have given only 2.
    EXPECT_EQ(CrownManager::CrownNumber(), 3);
    Do("run 1.5");
    EXPECT_FLOAT_EQ(Popup()->ProgressFill().Value(), 0.52f);
    Do("tap Continue; until popup MenuPlay; until button Play; tap Play; until scene game; until ready 60");

    // A loss takes the crown away. Until then the rooster wears the silver crown and its medal.
    EXPECT_EQ(CrownPrePlayController::Instance->CrownNumber(), 3);
    const auto hats = Scenes::FindAll<shooting::RoosterHat>();
    ASSERT_EQ(hats.size(), 1u);
    // Sprite names count the bronze crown as 1, so number 3 wears crown_2.
    EXPECT_EQ(hats.front()->crownSR->sprite, Art("rewards/crown_2"));
    EXPECT_EQ(hats.front()->giftSR->sprite, Art("rewards/crown_medal_2"));
    Do("shoot 80; until status Lose 30");
    // The throw had already stored 1; losing must not bring the 3 back.
    EXPECT_EQ(CrownManager::CrownNumber(), 1);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(CrownScreens, TheTopCrownFillsOnceARunAndAShortGroupShowsTheSlotsItHas) {
    Launch(30);
    Visit();
    CrownManager::SetCrownNumber(CrownManager::TopCrown);
    CrownManager::CrownOpenOnce = true;
    // The flag is static and outlasts a popup. Left set by an earlier opening, it would show the
    // bar full at once and there would be no climb to see.
    CrownPopup::_allBarFilled = false;
    const auto open = [&] {
        ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::Crown());
        // Short enough to catch the fill on its way: below 1 now, and at 1 after another 1.5
        // seconds.
        Do("run 0.2");
    };
    open();
    EXPECT_LT(Popup()->ProgressFill().Value(), 1) << "the top fill climbs from the silver crown";
    Do("run 1.5");
    EXPECT_FLOAT_EQ(Popup()->ProgressFill().Value(), 1);
    CloseTop();
    open();
    EXPECT_FLOAT_EQ(Popup()->ProgressFill().Value(), 1) << "the second time it is full at once";

    // Four gifts for the top crown are more than its group has slots for. The popup is given this
    // local's address, so the table has to outlive the popup's use of it.
    const shooting::PrePlayGiftSetter longer{{{},
                                              {},
                                              {shooting::PreGiftEnums::FireBall, shooting::PreGiftEnums::FireBall,
                                               shooting::PreGiftEnums::FireBall, shooting::PreGiftEnums::AimBoost}}};
    Popup()->crownGiftSetter = &longer;
    Do("log");
    // Called by hand because the popup is already open and was filled from the usual table. The
    // surplus costs one log line, and the slots there are stay lit.
    Popup()->SetCrownRewardsUI();
    EXPECT_EQ(Logged("Crown Popup | Stage gift objects count not enough."), 1);
    const SceneObject& group = *Popup()->RewardGroups()[2];
    for (int slot = 0; slot < group.ChildCount(); ++slot) EXPECT_TRUE(group.Child(slot).IsActiveSelf()) << slot;
    CloseTop();

    CrownManager::SetCrownNumber(CrownManager::NoCrown);
    open();
    EXPECT_FLOAT_EQ(Popup()->ProgressFill().Value(), 0);
    for (const auto& glow : Popup()->RewardGroupGlows()) EXPECT_FALSE(glow->IsActiveSelf());
}

TEST_F(CrownScreens, TheRoostersHatWearsTheCrownOfItsNumberButNotOnTheRewardMap) {
    Launch(30);
    SceneObject& rooster = NewObject();
    rooster.Add<Figure>("rooster");
    shooting::RoosterHat& hat = shooting::RoosterHat::AddTo(rooster);
    hat.SetHatAndGiftSprite(4);
    EXPECT_EQ(hat.crownSR->sprite, Art("rewards/crown_3"));
    EXPECT_EQ(hat.giftSR->sprite, Art("rewards/crown_medal_3"));
    // Asked after 4, so that a hat left alone can be told from one that was cleared.
    hat.SetHatAndGiftSprite(1);
    EXPECT_EQ(hat.crownSR->sprite, Art("rewards/crown_3")) << "no crown changes nothing";

    // Each crown level keeps only its own gift picture.
    for (const auto& [level, kept] : {std::pair(4, "AimBoost"), std::pair(3, "PlusThreeBall"), std::pair(2, "Bomb")}) {
        // All three are lit first, so each level has to switch two off itself and nothing left
        // from the level before can pass for its result.
        for (const auto& picture : {hat.giftBomb, hat.giftPlusThreeBall, hat.giftAimBoost}) picture->SetActive(true);
        hat.SetGiftByCrownLevel(level);
        for (const auto& picture : {hat.giftBomb, hat.giftPlusThreeBall, hat.giftAimBoost}) {
            EXPECT_EQ(picture->IsActiveSelf(), picture->name == kept) << level << " " << picture->name;
        }
    }

    const auto onMap = ui::PlayedMap::onRewardMap;
    // The hook is static, so the earlier one is kept and put back before the checks; later tests
    // would otherwise run as if on the reward map.
    ui::PlayedMap::onRewardMap = [] { return true; };
    // On the reward map both calls leave the hat as it is: 2 would have put on crown_1, and 3
    // would have switched the bomb off.
    hat.SetHatAndGiftSprite(2);
    hat.giftBomb->SetActive(true);
    hat.SetGiftByCrownLevel(3);
    ui::PlayedMap::onRewardMap = onMap;
    EXPECT_EQ(hat.crownSR->sprite, Art("rewards/crown_3"));
    EXPECT_TRUE(hat.giftBomb->IsActiveSelf());
}

TEST_F(CrownScreens, TheMapButtonFillsAThirdForEachCrown) {
    for (const auto& [crown, fill] : {std::pair{0, 0.0f}, {1, 0.0f}, {2, 0.34f}, {3, 0.68f}, {4, 1.0f}}) {
        EXPECT_FLOAT_EQ(CrownMapButton::FillOf(crown), fill) << crown;
    }
}

TEST_F(CrownScreens, TheThreeCrownCardsStandEvenlyInsideTheDialogWhicheverGlows) {
    Launch(30);
    Visit();
    for (const int crown : {CrownManager::NoCrown, 2, 3, CrownManager::TopCrown}) {
        SCOPED_TRACE(crown);
        CrownManager::SetCrownNumber(crown);
        ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::Crown());
        Do("run 1.5");
        SceneObject* panel = Popup()->Object().Find("Dialog/Frame/Panel");
        ASSERT_NE(panel, nullptr);
        // World rectangles put the panel and the cards in one space, though their parents differ.
        const Rect inside = RectTransform::Of(*panel).WorldRect();
        std::vector<Rect> cards;
        for (const auto& gifts : Popup()->RewardGroups())
            cards.push_back(RectTransform::Of(*gifts->Parent()).WorldRect());
        // The indices below need three cards, so a wrong count stops the test here.
        ASSERT_EQ(cards.size(), 3u);
        for (const Rect& card : cards) {
            EXPECT_GE(card.min.x, inside.min.x);
            EXPECT_LE(card.max.x, inside.max.x);
        }
        // A lit glow takes no room, so nothing shifts towards the frame.
        EXPECT_NEAR(cards[1].min.x - cards[0].max.x, cards[2].min.x - cards[1].max.x, 0.01f);
        // Equal margins show that the row is centred, which equal gaps alone would not.
        EXPECT_NEAR(cards[0].min.x - inside.min.x, inside.max.x - cards[2].max.x, 0.01f);
        CloseTop();
    }
}

}  // namespace
}  // namespace glimmer::features
