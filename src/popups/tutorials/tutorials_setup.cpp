/*
 * Prepares the tutorials in two separate steps. RegisterTutorials fills the popup catalogue and
 * hands MenuPlayPopup a template, without touching a scene, while AddTutorials builds objects
 * under the root of a game scene. There a single canvas holds GameTutorial with its hidden
 * screens, and GameTutorial receives references to the screens and templates for its interactive
 * steps.
 */
#include "popups/tutorials/tutorials_setup.h"

#include "gameplay/screen/game_ui_manager.h"
#include "platform/widgets/canvas.h"
#include "popups/level/menu_play_popup.h"
#include "popups/tutorials/aim_demonstration.h"
#include "popups/tutorials/booster_unlock.h"
#include "popups/tutorials/game_tutorial.h"
#include "popups/tutorials/interactive_tutorials.h"
#include "popups/tutorials/pre_level/boost_tutorial.h"
#include "popups/tutorials/pre_level/pre_tutorial.h"
#include "popups/tutorials/pre_level/pre_tutorial_popup.h"
#include "popups/tutorials/tutorial_pages.h"
#include "popups/tutorials/tutorial_popup.h"
#include "shooting/launcher/catapult_ball_swapper.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;

/// Above the level's bars, and below its popups.
constexpr int TutorialOrder = 100;

// The id serves twice, as the key in the data and as the object's name. The box becomes a template
// and is not attached to the canvas here.
template <class Tutorial>
GameTutorialData Interactive(const std::string& id) {
    return {id, Box().Named(id).Stretch().Add<Tutorial>().AsTemplate()};
}

// The component needs its object first, and its Layout can only run once it exists, hence the
// order: object, component, then content. The object starts hidden, so whoever receives the
// returned screen has to show it.
template <class Screen, class... Args>
Screen& AddHiddenScreen(SceneObject& canvas, std::string name, Args... arguments) {
    SceneObject& object = Box().Named(std::move(name)).Stretch().Hidden().AddTo(canvas);
    Screen& screen = object.Add<Screen>(arguments...);
    screen.Layout().AddTo(object);
    return screen;
}

}  // namespace

void RegisterTutorials() {
    // Each popup keeps a reference to its page, passed here by address, so the pages must outlive
    // the popups made from them.
    for (const TutorialPage& page : TutorialPage::All()) {
        PopupCatalogue::Add<TutorialPopup>(page.role, In::Game, {.canCloseWithDeviceBack = false, .previewSeconds = 1},
                                           &page);
    }

    using Kind = PreTutorialPopup::Kind;
    for (const auto& [role, kind] :
         {std::pair(PopupRole::PrePlayBar, Kind::Bar), std::pair(PopupRole::PrePlayDynamite1, Kind::Dynamite),
          std::pair(PopupRole::PrePlayDynamite2, Kind::Gift), std::pair(PopupRole::PrePlayDynamite3, Kind::Slots)}) {
        // Only the bar leaves the level half visible, at 0.5; the three offers dim fully, at 1.
        const PopupOptions options{.canCloseWithDeviceBack = false, .dimming = kind == Kind::Bar ? 0.5f : 1};
        PopupCatalogue::Add<PreTutorialPopup>(role, In::Game, options, kind);
    }

    MenuPlayPopup::tutorialTemplate = {"BoostTutorial", [](SceneObject& object) {
                                           RectTransform::Of(object).Stretch();
                                           object.Add<BoostTutorial>().Layout().AddTo(object);
                                       }};
}

void AddTutorials(SceneObject& root) {
    root.AddChild("PreTutorial").Add<PreTutorial>();

    SceneObject& canvas = root.AddChild("GameTutorial");
    canvas.Add<Canvas>(SortingLayer::UI, TutorialOrder);
    GameTutorial& tutorial = canvas.Add<GameTutorial>();
    tutorial.GameTutorialDatas = {Interactive<GameTutorialAim>("Aim"),
                                  Interactive<GameTutorialChangeBall>("ChangeBall"),
                                  Interactive<GameTutorialSideBounce>("SideBounce")};
    tutorial.aimDemonstration = AddHiddenScreen<AimDemonstration>(canvas, "AimDemonstration");
    // Both unlock screens share one class and differ only in the booster passed on to it.
    tutorial.unlocks = {AddHiddenScreen<BoosterUnlock>(canvas, "ColorBallUnlock", economy::BoostType::ColorBallBoost),
                        AddHiddenScreen<BoosterUnlock>(canvas, "FireBallUnlock", economy::BoostType::FireBallBoost)};

    // Both lookups are used at once, so the manager and the swapper must already be below the root
    // when this runs.
    root.GetInChildren<gameplay::GameUIManager>()->GameTutorial = canvas;
    // A swap must not take away the arrows that a tutorial leaves on the field.
    root.GetInChildren<shooting::CatapultBallSwapper>()->isTutorialOpen = false;
}

}  // namespace glimmer::popups
