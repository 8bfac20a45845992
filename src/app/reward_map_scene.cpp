#include "app/scenes.h"
#include "claim/claim_setup.h"
#include "economy/economy_setup.h"
#include "features/features_setup.h"
#include "platform/graphics/camera.h"
#include "popups/popups_setup.h"
#include "qa/qa_setup.h"
#include "screens/reward_map/reward_map_screen.h"
#include "screens/reward_map/reward_map_setup.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/scenes/scene_controller.h"
#include "ui/sequences/sequence_builder.h"
#include "ui/ui_setup.h"

namespace glimmer::app {
namespace {

using ui::SceneStep;

/// What the reward map shows by itself: the icon's move after a win, the gift of a completed map, the next level.
void ListRewardMapSteps(ui::SequenceBuilder sequence) {
    sequence.Then(SceneStep(&ui::RewardMapPlayIconSequenceController::MovePlayerIcon));
    sequence.Then(SceneStep(&ui::RewardMapGiftSequenceController::OpenGiftPopup));
    sequence.Then(SceneStep(&ui::RewardMapMenuPlaySequenceController::OpenMenuPlayPopup));
}

void BuildRewardMap(SceneObject& root) {
    root.AddChild("Main Camera").Add<Camera>();
    ui::AddRewardMap(root);
    economy::AddRewardMapWalletBars(root);
    economy::AddBottomGiftBar(root);
    claim::AddFlights(root);
    features::AddShopRewards(root);
    popups::AddSettings(root);
    ui::AddPopupStack(root);
    root.AddChild("PopupHolder").Add<ui::PopupReferenceHolderRewardMap>();
    qa::AddTestTools(root);

    // Last, since the steps are looked up among all that stands in the scene.
    auto& sequence = root.AddChild("RewardMapSequence").Add<ui::SequenceManagerBase>();
    ListRewardMapSteps(ui::SequenceBuilder(sequence));
    root.AddChild("RewardMapSequenceManager").Add<ui::RewardMapSequenceManager>().sequence = sequence;
}

}  // namespace

SceneRecipe RewardMapScene() {
    return {ui::SceneNames::RewardMap, BuildRewardMap};
}

}  // namespace glimmer::app
