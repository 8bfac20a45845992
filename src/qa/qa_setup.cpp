/*
 * Offers two entry points for the testers' tools: one enters three popups in the catalogue, the
 * other adds the TestManager's parts to a scene.
 */
#include "qa/qa_setup.h"

#include "content/segmentation/level_segment_test_popup.h"
#include "qa/panel/mediation_debugger.h"
#include "qa/panel/test_manager.h"
#include "qa/panel/test_panel.h"
#include "ui/popup_stack/popup_catalogue.h"

namespace glimmer::qa {

void RegisterQaPopups() {
    using namespace ui;
    // RegisterTestPanel lists the same four scenes itself, so a further scene has to be added in
    // both places.
    constexpr In Everywhere = In::Menu | In::Map | In::RewardMap | In::Game;
    RegisterTestPanel();
    PopupCatalogue::Add<MediationDebugger>(PopupRole::MediationDebugger, Everywhere);
    PopupCatalogue::Add<content::LevelSegmentTestPopup>(PopupRole::LevelSegmentTest, Everywhere);
}

void AddTestTools(SceneObject& root) {
    TestManager::AddTo(root);
}

}  // namespace glimmer::qa
