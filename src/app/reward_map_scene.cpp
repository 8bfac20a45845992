#include "app/scenes.h"
#include "claim/claim_setup.h"
#include "economy/economy_setup.h"
#include "features/features_setup.h"
#include "platform/graphics/camera.h"
#include "popups/popups_setup.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/scenes/scene_controller.h"
#include "ui/ui_setup.h"

namespace glimmer::app {
namespace {

void BuildRewardMap(SceneObject& root) {
    root.AddChild("Main Camera").Add<Camera>();
    economy::AddRewardMapWalletBars(root);
    economy::AddBottomGiftBar(root);
    claim::AddFlights(root);
    features::AddShopRewards(root);
    popups::AddSettings(root);
    ui::AddPopupStack(root);
    root.AddChild("PopupHolder").Add<ui::PopupReferenceHolderRewardMap>();
}

}  // namespace

SceneRecipe RewardMapScene() {
    return {ui::SceneNames::RewardMap, BuildRewardMap};
}

}  // namespace glimmer::app
