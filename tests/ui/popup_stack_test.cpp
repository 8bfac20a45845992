/*
 * Tests the popup stack by opening and closing sample popups on a live canvas and comparing what
 * the manager reports, which canvas children are active, and which opened and closed events came
 * in what order. The fixture registers three popups, creates the manager and records its events. A
 * request starts a motion, so a test settles before it looks, unless it means to interfere with
 * one under way. The later tests bring in the back key, taps, random flurries and the question of
 * where an entrance will end.
 */
#include <gmock/gmock.h>

#include "platform/runtime/random.h"
#include "tests/support/widget_test.h"
#include "ui/popup_stack/device_back_manager.h"
#include "ui/popup_stack/popups.h"
#include "ui/ui_setup.h"

namespace glimmer::ui {
namespace {

using testing::ElementsAre;

// The content shared by the three popups of the fixture. Its button carries a role instead of a
// handler, so a press shows that the role finds its way to PlayGame.
class Sample final : public PopupEnums {
public:
    // Static, because each popup makes a content of its own. They also run on from test to test
    // within a process, so a further test that presses the button would change the number of plays
    // another one reads.
    static inline int alive = 0, plays = 0;

    Widget Layout() {
        return Dialog("Sample", {MainButton("Go").Add<ButtonListeners>(Buttons::Button_PlayGame).Bind(&go)});
    }
    void OnCreate() override { ++alive; }
    void OnDestroy() override { --alive; }
    void PlayGame() override { ++plays; }

    Ref<Button> go;
};

class PopupStack : public WidgetTest {
protected:
    // The field initialisers below run before this body, so the three popups are already in the
    // catalogue when the manager is made.
    PopupStack() {
        RegisterButtonRoles();
        SceneObject::Instantiate({"Scene", AddPopupStack});
        popups = PopupManager::Instance;
        // Both events go into one list, so that their order across popups can be checked.
        PopupManager::PopupOpened.Subscribe(this, [this](const Popup* popup) { story.push_back("+" + popup->name); });
        PopupManager::PopupClosed.Subscribe(this, [this](const Popup* popup) { story.push_back("-" + popup->name); });
    }

    // Waits until the manager reports no motion, then lets a quarter of a second pass. A failed
    // assertion in here ends only this method, and the calling test goes on.
    void Settle() {
        ASSERT_TRUE(RunUntil([this] { return !popups->IsMoving(); }));
        Step(15);
    }
    void Open(const Popup* popup) {
        popups->OpenPopup(popup);
        Settle();
    }
    /// The canvas from back to front, without what is hidden.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const SceneObject* child : popups->canvas->Children()) {
            // A popup's object is named after it with a further word, so "Crown Container" becomes
            // "Crown"; "Background" has no space and stays whole.
            if (child->IsActive()) names.push_back(Split(child->name, ' ').front());
        }
        return names;
    }

    const Popup* crown = PopupCatalogue::Add<Sample>(PopupRole::Crown, In::Map);
    const Popup* shop =
        PopupCatalogue::Add<Sample>(PopupRole::GemsShop, In::Map | In::Game, {.motion = PopupMotion::Slide()});
    // The one popup that the back key has to leave open.
    const Popup* stubborn =
        PopupCatalogue::Add<Sample>(PopupRole::Campaign, In::Map, {.canCloseWithDeviceBack = false, .motion = {}});
    Ref<PopupManager> popups;
    std::vector<std::string> story;
};

TEST_F(PopupStack, AnOpenHidesThePopupBelowAndACloseBringsItBack) {
    Open(crown);
    Open(shop);
    EXPECT_THAT(Shown(), ElementsAre("Background", "GemsShop"));
    popups->ClosePopup(shop);
    Settle();
    EXPECT_THAT(Shown(), ElementsAre("Background", "Crown"));
    // The covered popup is hidden without a "-Crown", yet it is announced once more when the close
    // uncovers it.
    EXPECT_THAT(story, ElementsAre("+Crown", "+GemsShop", "-GemsShop", "+Crown"));
}

TEST_F(PopupStack, AnAdditiveOpenMovesOnlyTheDimming) {
    Open(crown);
    popups->OpenPopupAdditively(shop);
    Settle();
    // The dimming moves to just behind the top popup, so Crown stays active but lies behind it.
    EXPECT_THAT(Shown(), ElementsAre("Crown", "Background", "GemsShop"));
    popups->ClosePopup(shop);
    Settle();
    EXPECT_THAT(Shown(), ElementsAre("Background", "Crown"));
    // Crown never left the screen, so no second "+Crown" follows, unlike after a plain open.
    EXPECT_THAT(story, ElementsAre("+Crown", "+GemsShop", "-GemsShop"));
}

TEST_F(PopupStack, ClosingAllShowsNoneAgainAndEachIsGoneBeforeItsEvent) {
    for (const Popup* popup : {crown, shop, stubborn}) Open(popup);
    story.clear();
    // A further listener beside the one that writes the story. When it hears of a close, the
    // content must be destroyed and the popup off the stack, so both counts agree at each event.
    PopupManager::PopupClosed.Subscribe(
        this, [this](const Popup*) { EXPECT_EQ(Sample::alive, popups->PopupStack().size()); });
    popups->CloseAllPopups();
    Settle();
    EXPECT_THAT(story, ElementsAre("-Campaign", "-GemsShop", "-Crown"));
    EXPECT_THAT(Shown(), ElementsAre());
}

TEST_F(PopupStack, RefusalsAreLoggedAndChangeNothing) {
    // Asked while nothing is open, because an empty stack is refused with another message than the
    // wrong popup further down.
    EXPECT_FALSE(popups->ClosePopup(crown));
    Open(crown);
    EXPECT_FALSE(popups->OpenPopup(nullptr));
    EXPECT_FALSE(popups->OpenPopupAdditively(crown));
    EXPECT_FALSE(popups->ClosePopup(shop));
    EXPECT_THAT(popups->PopupStack(), ElementsAre(crown));
    for (const char* line :
         {"PopupManager | popup stack is empty.", "null popup object sent to manager!",
          "Popup stack contains Crown already!", "close 'GemsShop' but open popups name is 'Crown'."}) {
        EXPECT_EQ(Logged(line), 1) << line;
    }
}

TEST_F(PopupStack, ACloseRemovesItsOwnPopupWhateverWasPushedMeanwhile) {
    Open(crown);
    popups->ClosePopup(crown);
    Step(2);
    // Crown is two frames into its exit when shop lands on top of it. The close has to take away
    // the popup it was asked for, not whatever is on top by the time it ends.
    popups->OpenPopupAdditively(shop);
    Settle();
    EXPECT_THAT(popups->PopupStack(), ElementsAre(shop));
    EXPECT_THAT(Shown(), ElementsAre("Background", "GemsShop"));
    EXPECT_EQ(Logged("This is possibly a race condition."), 1);
}

TEST_F(PopupStack, TheBackKeyClosesOnePopupThoughTwoHearItTwice) {
    Open(crown);
    popups->OpenPopupAdditively(shop);
    Settle();
    DeviceBackManager::OnDeviceBack.Raise();
    // Raised again before a frame has passed. With two popups open, a key that counted twice would
    // take Crown as well.
    DeviceBackManager::OnDeviceBack.Raise();
    Settle();
    EXPECT_THAT(popups->PopupStack(), ElementsAre(crown));

    Open(stubborn);
    DeviceBackManager::OnDeviceBack.Raise();
    Settle();
    EXPECT_EQ(popups->ActivePopup(), stubborn);
}

TEST_F(PopupStack, ASwapToAMissingPopupUncoversWhatWasBelow) {
    Open(crown);
    Open(shop);
    // The second half of the swap has nothing to open, so Crown must come back as it does after a
    // plain close.
    popups->CloseThenOpenPopup(shop, nullptr);
    Settle();
    EXPECT_THAT(Shown(), ElementsAre("Background", "Crown"));
}

TEST_F(PopupStack, ADoubleTapPlaysOnce) {
    Open(crown);
    // Worked out once, before the first tap: that tap also sends the popup away, and the second is
    // to land where the button was.
    const Vec2 go = RectOf(crown->Content<Sample>()->go).Center();
    TapAt(go);
    TapAt(go);
    Settle();
    EXPECT_EQ(Sample::plays, 1);
    EXPECT_FALSE(popups->ActivePopup());
}

TEST_F(PopupStack, AnyFlurryOfRequestsEndsWithTheScreenMatchingTheStack) {
    // The null makes some opens and swaps ask for a popup that isn't there, which must not upset
    // the stack either.
    const std::vector<const Popup*> all = {crown, shop, stubborn, nullptr};
    for (int round = 0; round < 300; ++round) {
        for (int i = Random::Range(2, 8); i > 0; --i) {
            const Popup* popup = Random::Rules().Pick(all);
            switch (Random::Range(0, 7)) {
                case 0: popups->OpenPopupAdditively(popup); break;
                case 1: popups->ClosePopup(popups->ActivePopup()); break;
                case 2: popups->CloseThenOpenPopup(popups->ActivePopup(), popup); break;
                case 3: popups->CloseAllPopups(); break;
                case 4: DeviceBackManager::OnDeviceBack.Raise(); break;
                // All numbers without a case of their own end here, so a plain open comes up more
                // often than any other request and the stack gets a chance to grow.
                default: popups->OpenPopup(popup);
            }
            // A random number of frames, at times none, lets the next request fall into the middle
            // of a motion.
            Step(Random::Range(0, 12));
        }
        Settle();

        SCOPED_TRACE(round);
        // One child for each popup on the stack, and one for the dimming. A container left over
        // from an interrupted close would make it more.
        ASSERT_EQ(popups->canvas->ChildCount(), popups->PopupStack().size() + 1);
        const std::vector<std::string> shown = Shown();
        const Popup* top = popups->ActivePopup();
        // With an empty stack nothing may be active, the dimming included.
        ASSERT_EQ(shown.empty(), !top);
        if (!top) continue;
        // Additive opens may leave more popups showing behind, so only the two front children are
        // compared. The minimum keeps the start within the vector when just one is shown; the
        // match then fails instead of reading outside it.
        ASSERT_THAT(std::vector(shown.end() - std::min<int>(2, shown.size()), shown.end()),
                    ElementsAre("Background", top->name));
        const Sample& content = *top->Content<Sample>();
        ASSERT_EQ(content.Object().Require<OpacityGroup>().alpha, 1);
        // Looks right isn't enough: the button must also be reachable at its centre, so nothing
        // unseen may lie over it.
        ASSERT_EQ(Inspection::ReachOf(content.go->Object(), RectOf(content.go).Center()), Reach::Reached);
    }
}

TEST_F(PopupStack, AnEntranceAsksForItsPicturesWhereItWillEndWithoutMovingIt) {
    // The pop grows from smaller, the slide comes from below, and a reopened popup starts from where its exit left it.
    for (const Popup* popup : {crown, shop, crown}) {
        std::optional<ComingToRest> asked;
        AboutToComeToRest.Subscribe(this, [&](const ComingToRest& part) { asked = part; });
        popups->OpenPopup(popup);
        Step();
        // The listener refers to `asked`, which lives for one round, so it must go before anything
        // below can end the round.
        AboutToComeToRest.Unsubscribe(this);
        SCOPED_TRACE(popup->name);
        ASSERT_TRUE(asked && asked->moving && asked->restingPlace);
        EXPECT_EQ(asked->shown.Get(), popup->ObjectInScene.Get());
        SceneObject& content = *asked->moving;
        const Vec2 position = content.LocalPosition(), scale = content.LocalScale();
        const Affine atRest = asked->restingPlace();
        // Asking for the resting place has to leave no trace on content that is still moving.
        EXPECT_EQ(content.LocalPosition(), position);
        EXPECT_EQ(content.LocalScale(), scale);
        // In the popup's own units at rest, which the identity leaves in place.
        const auto apart = [&atRest](const Affine& place) {
            // At rest this is the identity and the sum below is 0. Content shrunk to 0.9 about its
            // origin would give 0.1 for each axis, 0.2 in all.
            const Affine relative = atRest.Inverse() * place;
            return glm::length(relative.origin) + glm::distance(relative.x, Vec2(1, 0)) +
                   glm::distance(relative.y, Vec2(0, 1));
        };
        EXPECT_GT(apart(content.ToWorld()), 0.01f) << "it is on its way in";
        Settle();
        EXPECT_LT(apart(content.ToWorld()), 1e-4f);
        popups->ClosePopup(popup);
        Settle();
    }
}

TEST_F(PopupStack, AHolderAnswersOnlyInItsSceneAndForRegisteredRoles) {
    EXPECT_EQ(PopupReferenceHolderMap::GemsShop(), nullptr);
    auto& holder = Spawn<PopupReferenceHolderMap>();
    EXPECT_EQ(PopupReferenceHolderMap::GemsShop(), shop);
    EXPECT_EQ(PopupReferenceHolderMap::DailyReward(), nullptr);
    // The shop is registered for the game too, but only the map's holder exists, so the game's has
    // to answer null.
    EXPECT_EQ(PopupReferenceHolderGame::GemsShop(), nullptr);
    holder.Destroy();
    // The holder is asked again only after a frame, once the destruction has taken effect.
    Step();
    EXPECT_EQ(PopupReferenceHolderMap::GemsShop(), nullptr);
    // The shop already has this role in the game, so one shared scene is enough for the whole
    // registration to be refused.
    EXPECT_THROW(PopupCatalogue::Add<Sample>(PopupRole::GemsShop, In::Game | In::Menu), std::logic_error);
}

}  // namespace
}  // namespace glimmer::ui
