#include "qa/qa_setup.h"

#include "qa/panel/test_manager.h"
#include "qa/panel/test_panel.h"

namespace glimmer::qa {

void RegisterQaPopups() {
    RegisterTestPanel();
}

void AddTestTools(SceneObject& root) {
    TestManager::AddTo(root);
}

}  // namespace glimmer::qa
