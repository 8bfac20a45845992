#include "app/scenes.h"
#include "economy/economy_setup.h"
#include "platform/graphics/camera.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/scenes/scene_controller.h"
#include "ui/sequences/sequence_builder.h"
#include "popups/popups_setup.h"
#include "ui/ui_setup.h"
#include "features/features_setup.h"
#include "claim/claim_setup.h"

namespace glimmer::app {
namespace {

/// What the map shows to a player who comes from the menu.
void ListSessionSteps([[maybe_unused]] ui::SequenceBuilder session) {}

/// What it shows after a level.
void ListReturnSteps([[maybe_unused]] ui::SequenceBuilder comeback) {}

void BuildMap(SceneObject& root) {
    root.AddChild("Main Camera").Add<Camera>();
    economy::AddMapWalletBars(root);
    economy::AddBottomGiftBar(root);
    claim::AddFlights(root);
    features::AddMapFeatures(root);
    features::AddShopRewards(root);
    popups::AddSettings(root);
    ui::AddPopupStack(root);
    root.AddChild("PopupHolder").Add<ui::PopupReferenceHolderMap>();

    // Last, since the steps are looked up among all that stands in the scene.
    auto& session = root.AddChild("SessionSequence").Add<ui::SequenceManagerBase>();
    auto& comeback = root.AddChild("ReturnSequence").Add<ui::SequenceManagerBase>();
    ListSessionSteps(ui::SequenceBuilder(session));
    ListReturnSteps(ui::SequenceBuilder(comeback));
}

}  // namespace

SceneRecipe MapScene() {
    return {ui::SceneNames::Map, BuildMap};
}

}  // namespace glimmer::app
