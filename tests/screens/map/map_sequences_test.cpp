/*
 * Drives the map screen with scripted commands and checks what runs when the player arrives there:
 * the icon's walk, the offer of the next level, the locked end of the map, notices, tutorials and
 * score sending. Most tests open the map with a number of completed levels, then either change
 * preferences and come back to it, or run one step alone through RunStep. Outcomes are read from
 * the popup stack, the log, the preferences and the static managers. Those managers and hooks are
 * shared state, so what a step reads has to be in place before it starts.
 */
#include "claim/flights/claim_manager.h"
#include "content/levels/level_system_finder.h"
#include "features/campaigns/campaign_step.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "features/shop_rewards/shop_rewards_banner.h"
#include "features/shop_rewards/shop_rewards_data_model.h"
#include "foundation/preferences/level_star_controller.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/scenes.h"
#include "screens/map/legacy/map_extras.h"
#include "screens/map/levels_map.h"
#include "screens/map/map_ui_static_objects.h"
#include "screens/map/steps/map_steps.h"
#include "screens/map/steps/popup_steps.h"
#include "screens/map/steps/send_score_step.h"
#include "screens/map/unlock/new_levels_popups.h"
#include "tests/screens/map/map_test.h"
#include "ui/kit/tutorial.h"
#include "ui/popup_stack/popups.h"
#include "ui/sequences/sequence_builder.h"

namespace glimmer::ui {
namespace {

// A dialog without content, for roles that a step wants to open but that have no popup in the
// map's catalogue.
class BarePopup final : public PopupEnums {
public:
    Widget Layout() { return Dialog("Popup", {}); }
};

// A role that already has a popup keeps it, so a test gets the real one where it exists and the
// bare one only otherwise.
void Provide(PopupRole role) {
    if (!FindPopup(role, In::Map)) PopupCatalogue::Add<BarePopup>(role, In::Map);
}

// The step is the whole sequence here, so isSequencePlaying tells afterwards whether this one step
// has ended. The manager sits on a scene object and not on the stack, which lets a step go on over
// later frames after this function has returned.
void RunStep(const SequenceStep& step) {
    auto& sequence = SceneObject::Create("Sequence").Add<SequenceManagerBase>();
    SequenceBuilder(sequence).Then(step);
    sequence.StartEventChain();
}

TEST_F(MapTest, AfterAWinTheIconWalksOnAndTheNextLevelIsOffered) {
    OpenMap(3);
    Do("tap Level4; until popup MenuPlay; until ready; tap Play; until scene game; until ready; autoplay");
    Do("until popup MenuComplete 60; run 6; until ready");
    // This offer need not appear, so Try is used and its result is ignored.
    Try("tap NoThanks");
    Do("run 1; tap Close; until scene Map; run 0.8");
    // The icon still stands on the level just won. The sequence that moves it has not begun yet.
    EXPECT_EQ(LevelOfIcon(), 4);
    Do("until log \"MAP SEQUENCE START\"; run 0.2");
    // Level buttons take no taps while the sequence runs. The same tap succeeds at the end of the
    // test, once the map is free again.
    EXPECT_FALSE(Try("tap Level3")["ok"].AsBool());

    Do("until log \"Player icon move completed.\"; until popup MenuPlay");
    EXPECT_EQ(LevelOfIcon(), 5);
    EXPECT_EQ(StaticPlayerPref::OpenLevel(), 5);
    EXPECT_TRUE(ButtonOf(4).starRenderer->IsEnabled());
    // The number of stars won by autoplay is left open; only the sprite for none is ruled out.
    EXPECT_NE(ButtonOf(4).starRenderer->Sprite().Name(), "map/stars_0");
    Do("until ready; tap Close; run 1; until ready; tap Level3; until popup MenuPlay");
}

TEST_F(MapTest, TheIconCrossesIntoTheNextPatternButNotAfterAReplay) {
    OpenMap(20);
    // Level 7 lies behind the 20 completed ones, so coming back from it counts as a replay: the
    // icon stays on 7 and no level is offered.
    StaticPlayerPref::SetOpenLevel(7);
    ComeBack();
    EXPECT_EQ(LevelOfIcon(), 7);
    EXPECT_EQ(TopPopup(), "");

    // Now the level played is the last completed one, so the icon moves on from 20 to 21.
    StaticPlayerPref::SetOpenLevel(20);
    ComeBack();
    EXPECT_EQ(LevelOfIcon(), 21);
    // The icon is a child of its level's button. A local position near zero shows that it has
    // arrived on the new button and not merely changed its parent.
    EXPECT_LT(glm::length(MainIconMove::Instance->Object().LocalPosition()), 0.01f);
}

TEST_F(MapTest, AtTheEndTheCountdownRunsIntoTheUnlock) {
    OpenMap(30);
    const int end = Unlocked();
    // With both values at the last unlocked level, the map sees a player who has just finished it
    // and whose next level is still locked.
    StaticPlayerPref::SetLastOpenedLevel(end);
    StaticPlayerPref::SetOpenLevel(end);
    SceneController::Instance->GoToMap({}, true, true);
    SitThroughSequence();
    Do(fmt::format("tap Level{}; until popup NewLevels2; until ready; run 1.1", end + 1));
    EXPECT_THAT(NewLevels2Popup::Instance->countdownText->Text(), testing::EndsWith(" days"));

    const TimeSpan left = content::LevelUnlockManager2::Instance->NextUnlockRemainingTime();
    // Moves the clock to just over nine seconds before the unlock. With 100000.7 seconds left it
    // goes on by 99991, since the cast drops the fraction, and 9.7 remain. That is under ten, so
    // the countdown can show the awaited text and still run out by itself.
    Do(fmt::format("clock {}; pause; resume; until text 00:00:0", static_cast<int>(left.TotalSeconds()) - 9));
    Do("until popup UnlockLevels; until ready; tap Play");
    SitThroughSequence();
    EXPECT_THAT(TopPopup(), testing::EndsWith("MenuPlay"));
    // The unlock opens 20 more levels, and the icon steps onto the first of them.
    EXPECT_EQ(Unlocked(), end + 20);
    EXPECT_EQ(LevelOfIcon(), end + 1);
}

TEST_F(MapTest, AtTheEndEveryStarOfEveryOpenLevelIsCountedOnce) {
    OpenMap(30);
    const int end = Unlocked();
    StaticPlayerPref::SetLastOpenedLevel(end);
    StaticPlayerPref::SetOpenLevel(end);
    LevelValues stars;
    // Three stars on each level give the highest possible sum, so both halves of the counter must
    // agree: with 40 open levels it reads "120/120". A level left out or counted twice would
    // change the first half.
    for (int level = 1; level <= end; ++level) stars[level] = 3;
    LevelStarController::SaveLevelStars(stars);
    const std::string all = fmt::format("{0}/{0}", 3 * end);

    SceneController::Instance->GoToMap({}, true, true);
    SitThroughSequence();
    Do(fmt::format("tap Level{}; until popup NewLevels2; until ready", end + 1));
    EXPECT_EQ(NewLevels2Popup::Instance->starCounter->Text(), all);
    Do("tap Close; run 1");

    // The older form of the popup counts the same.
    PopupManager::Instance->OpenPopup(PopupReferenceHolderMap::NewLevels());
    Do("until popup NewLevels; until text " + all);
}

TEST_F(MapTest, AfterTheVeryLastLevelTheStorePageOpensOnce) {
    OpenMap(10000);
    Do("events");
    ComeBack();
    Do("run 4; until ready");
    // Each count is exactly one, so a second run of the locked branch or a second opening of the
    // link would fail the test.
    EXPECT_EQ(Logged("Next Level is Locked"), 1);
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(CountEvents("links", "open"), 1);
    Do("tap Level9999");
}

TEST_F(MapTest, WithoutNetworkTimeTheCountdownAsksForAConnectionAndCanBeLeft) {
    // The time service has to hang before OpenMap, because the launch happens in there.
    Do("service time hang");
    OpenMap(4635);
    // Closing the connection notice leaves the countdown popup on top, which must then close like
    // any other.
    Do("tap Level4636; until popup NoConnection; until ready; tap Close; run 3");
    EXPECT_EQ(TopPopup(), "NewLevels2");
    Do("tap Close; run 1");
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(MapTest, AFailingProviderHidesOnlyItsOwnButton) {
    OpenMap(3);
    MapUIStaticObjects& screen = *MapUIStaticObjects::Instance;
    // The provider decides whether its button is shown. This one throws, which must cost only the
    // piggy button its place: the exception's text goes into the log, and the bell placed next
    // still appears and takes a tap.
    screen.Place(MapButton::PiggyMapButton, IconButton("icons/key"),
                 []() -> bool { throw std::runtime_error("broken"); });
    screen.Place(MapButton::RewardedVideoButton, IconButton("icons/bell"), [] { return true; });
    screen.StaticObjectControl();
    EXPECT_EQ(Logged("PiggyMapButton object could not be controlled! object disabled  broken"), 1);
    EXPECT_FALSE(Try("tap key")["ok"].AsBool());
    Do("tap bell");
}

TEST_F(MapTest, AMissingFlyerIsSkipped) {
    OpenMap(3);
    // Takes the manager away after the map has opened. The flyer step must still come to its end,
    // or the wait for ready would not finish.
    features::PiggyBankManager::Instance = {};
    RunStep(NewStep(&MapFlyersManager::MapFlyerSequenceStart));
    Do("until ready");
}

TEST_F(MapTest, NoticesAreShownOnceAndEndTheirStepAsTheyClose) {
    OpenMap(30);
    Provide(PopupRole::BigUpdate);
    Provide(PopupRole::ConnectNow);
    Do("set OldSchoolPlayer int 1; set Session int 31");
    const std::pair<const char*, SequenceStep> cases[] = {
        {"BigUpdate", NewStep(&BigUpdateSequenceController::CheckFromBigUpdate)},
        {"ConnectNow", NewStep(&FaceBookSequenceController::FaceBookSequenceStart, [] { return false; })}};
    for (const auto& [popup, step] : cases) {
        RunStep(step);
        Do("until ready");
        EXPECT_EQ(TopPopup(), popup);
        Do("key Escape; run 1");
        EXPECT_FALSE(SequenceManagerBase::isSequencePlaying) << popup;
        // The second run finds the notice already shown. No frame passes before the check, so the
        // step has to end within RunStep itself.
        RunStep(step);
        EXPECT_FALSE(SequenceManagerBase::isSequencePlaying) << popup;
    }
}

TEST_F(MapTest, TheShopTutorialOpensAndClosesTheShopAroundItsSecondStage) {
    OpenMap(200);
    RunStep(NewStep(&ShopRewardsSequenceElement::ShopRewardsSequenceStart));
    // The first Escape ends the opening stage. The shop then opens by itself, and the second stage
    // comes up over it.
    Do("until ready; key Escape; until popup GemsShop; until popup ShopRewardTutorialStepTwo; until ready");
    EXPECT_TRUE(features::ShopRewardsDataModel::IsTutorialShown());
    Do("key Escape; run 1");
    EXPECT_EQ(TopPopup(), "ShopRewardTutorialStepTwo") << "the second stage ends only with its gift";
    // Taking the gift closes the card and the shop behind it, so no popup is left.
    Do("tap ClaimStep1; run 3");
    EXPECT_EQ(TopPopup(), "");
    EXPECT_FALSE(SequenceManagerBase::isSequencePlaying);
}

TEST_F(MapTest, TheShopTutorialSkipsItsCardWhenTheFirstGiftIsTakenInThePause) {
    OpenMap(200);
    RunStep(NewStep(&ShopRewardsSequenceElement::ShopRewardsSequenceStart));
    // Waits for the strip's button and not for the second stage's popup, so the tap falls between
    // the opening of the shop and the arrival of the card.
    Do("until ready; key Escape; until popup GemsShop; until button ClaimStep1; tap ClaimStep1; run 3");
    EXPECT_EQ(features::ShopRewardsDataModel::ShopRewardsCurrentStep(), 2);
    EXPECT_EQ(TopPopup(), "") << "no card is left with a gift already taken";
    EXPECT_FALSE(SequenceManagerBase::isSequencePlaying);
}

class ShopLessonLook : public MapTest, public testing::WithParamInterface<std::tuple<Vec2i, const char*>> {};

TEST_P(ShopLessonLook, TheLessonLeavesTheStripsFirstStepAndItsHandInSight) {
    // Size and locale must be set before the start command below, which launches the game with
    // them.
    options.size = std::get<0>(GetParam());
    options.locale = std::get<1>(GetParam());
    // Launch and OpenMap are written out here because the consent tap has to come between the
    // start and the wait for Play.
    Do("set lastOpenedLevel int 200; set OpenLevel int 200; start; until ready 60");
    // A European player is asked for consent first.
    Try("tap Accept");
    Do("until button Play; run 2; tap Play; until scene Map");
    SitThroughSequence();
    RunStep(NewStep(&ShopRewardsSequenceElement::ShopRewardsSequenceStart));
    Do("until ready; key Escape; until popup GemsShop; until popup ShopRewardTutorialStepTwo; until ready; run 0.5");

    const auto* strip = PopupReferenceHolderMap::GemsShop()->Content<features::ShopRewardsBanner>();
    ASSERT_TRUE(strip && strip->Object().IsActive());
    const auto* step = strip->Object().GetInChildren<features::ShopRewardStepView>();
    ASSERT_NE(step, nullptr);
    SceneObject* lesson = PopupReferenceHolderMap::ShopRewardTutorialStepTwo()->ObjectInScene.Get();
    ASSERT_NE(lesson, nullptr);
    auto* hand = lesson->GetInChildren<HandView>();
    ASSERT_NE(hand, nullptr);

    const Rect free = RectTransform::Of(step->ClaimButton()).ScreenRect();
    // Measures the parent of the step view, so that the card and the words around it count as one
    // area.
    const Rect words =
        RectTransform::Of(*lesson->GetInChildren<features::TutorialShopRewardStepView>()->Object().Parent())
            .ScreenRect();
    const Rect glove = RectTransform::Of(*hand->Object().Find("Glove")).ScreenRect();
    const Rect screen{{0, 0}, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
    EXPECT_FALSE(free.Overlaps(words)) << "the lesson's card and words lie over the strip's own button";
    EXPECT_FALSE(free.Overlaps(glove)) << "the hand lies over the strip's own button";
    // An intersection equals the rectangle itself only when all of it is on screen. On a width of
    // 540, a glove from 500 to 560 would be cut to 540 and differ.
    EXPECT_EQ(glove.Intersection(screen), glove) << "the hand is cut by the screen's edge";
    EXPECT_EQ(words.Intersection(screen), words) << "the lesson is cut by the screen's edge";

    // Its own button is the one that takes the tap.
    Do("tap ClaimStep1; run 3");
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(features::ShopRewardsDataModel::ShopRewardsCurrentStep(), 2);
}

// Three sizes with five locales make 15 runs.
INSTANTIATE_TEST_SUITE_P(Screens, ShopLessonLook,
                         testing::Combine(testing::Values(Vec2i{540, 960}, Vec2i{768, 1024}, Vec2i{450, 1050}),
                                          testing::Values("en_US", "de_DE", "ru_RU", "ar_EG", "ja_JP")));

TEST_F(MapTest, ScoresAreSentFromLevelTwentyAndTheCampaignEndsItsOwnStep) {
    OpenMap(19);
    std::vector<int> sent;
    // The hook hands out the function that sends a score. This one records it, so the list shows
    // that 19 completed levels send nothing and 20 send one score of 20.
    SendScoreSequenceController::LeaderboardManager = [&] {
        return SendScoreSequenceController::Sender([&](int score, int) { sent.push_back(score); });
    };
    const SequenceStep step = NewStep(&SendScoreSequenceController::SendScore);
    RunStep(step);
    StaticPlayerPref::SetLastOpenedLevel(20);
    RunStep(step);
    EXPECT_EQ(sent, std::vector{20});
    SendScoreSequenceController::LeaderboardManager = [] { return SendScoreSequenceController::Sender(); };
    RunStep(step);
    EXPECT_EQ(sent, std::vector{20}) << "no leaderboards, no score";
    // The hook is static and outlives the test, so it is emptied again.
    SendScoreSequenceController::LeaderboardManager = {};

    RunStep(SceneStep(&features::CampaignSequenceController::CampaignsSequenceStart));
    EXPECT_FALSE(SequenceManagerBase::isSequencePlaying);
}

TEST_F(MapTest, TheOlderMapsCharacterWalksOnlyToOpenLevels) {
    OpenMap(5);
    LevelsMap& map = *LevelsMap::Instance;
    map.IsConfirmationEnabled = false;
    map.character = SceneObject::Create("Character");
    std::vector<int> selected, reached;
    LevelsMap::LevelSelected.Subscribe(this, [&](int level) { selected.push_back(level); });
    LevelsMap::LevelReached.Subscribe(this, [&](int level) { reached.push_back(level); });

    // Without walking, the level counts as reached within the call.
    LevelsMap::OnLevelSelected(2);
    map.translationType = TranslationType::Walk;
    // With 5 levels completed, 6 is the last open one. Level 7 is therefore refused with a log
    // line and raises neither event, while 6 is reached only after the walk, which is why the list
    // still holds just 2 below.
    LevelsMap::OnLevelSelected(7);
    LevelsMap::OnLevelSelected(6);
    EXPECT_EQ(reached, std::vector{2});
    Do("run 3");
    EXPECT_EQ(selected, (std::vector{2, 6}));
    EXPECT_EQ(reached, (std::vector{2, 6}));
    EXPECT_EQ(Logged("Can't go to locked level number 7."), 1);
    EXPECT_LT(glm::distance(map.character->Position(), ButtonOf(6).OffsetPosition()), 0.01f);
}

TEST_F(MapTest, TheOlderExtrasFollowTheGame) {
    OpenMap(5);
    SceneObject& host = SceneObject::Create("Extras");
    // The host stays inactive until its components have their references, the popup type and the
    // multiplier, since they take these up once it is switched on.
    host.SetActive(false);
    auto& star = host.Add<StarText>();
    Text(&star.starText, {}).Hidden().AddTo(host);
    auto& strip = host.Add<InfoLevel>();
    strip.popupType = InfoLevelState::Failed;
    auto& first = host.Add<InfoLevelButton>();
    Icon("kit/dot")
        .Bind(&first.background)
        .With({Box().Bind(&first.completedIcon), Box().Bind(&first.failedIcon)})
        .AddTo(host);
    strip.buttons = {first};
    content::LevelSystemFinder::RewardMultiplier = 3;
    host.SetActive(true);

    int received = 0;
    auto& bundles = SceneObject::Create("Bundles").Add<MapBundleManager>();
    // One atlas exists and one does not. The callback comes only for the first; the second leaves
    // an error in the log.
    for (const char* atlas : {"Map_Backgrounds_1", "Nothing"}) {
        bundles.RequestAtlas(atlas, "2", [&](const ContentHandle&) { ++received; });
    }
    claim::ClaimManager::OnInOutInterpolation.Raise(claim::InOutName::StarFly, 0.5f);
    Do("run 1");
    EXPECT_TRUE(star.starText->IsActive());
    EXPECT_EQ(star.starText->Text(), "+3");
    EXPECT_TRUE(first.failedIcon->IsActive() && !first.completedIcon->IsActive());
    EXPECT_EQ(received, 1);
    EXPECT_EQ(Logged("Failed to load the atlas Nothing"), 1);
}

}  // namespace
}  // namespace glimmer::ui
