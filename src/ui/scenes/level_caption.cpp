/*
 * Decides whether a level label is shown, and writes its text.
 */
#include "ui/scenes/level_caption.h"

#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/widgets/label.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {

void UpdateLevelCaption(Label& label, std::string_view mapWord, int level) {
    const int completed = StaticPlayerPref::LastOpenedLevel();
    // GoToMap stores the scene name before the clouds close, so it is known here. Were
    // ConsecutiveLevelPlay 5, last opened levels 1 to 4 would show the label.
    const bool shown = !Contains(SceneController::mapSceneStaticName, mapWord) && completed >= 1 &&
                       completed < StaticGameVariables::ConsecutiveLevelPlay();
    label.Object().SetActive(shown);
    if (shown) label.SetText(fmt::format("{} {}", Tr("LEVEL"), level));
}

}  // namespace glimmer::ui
