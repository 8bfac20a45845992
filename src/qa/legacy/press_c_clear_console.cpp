/*
 * When C goes down in the editor, clears every log console that the scene search finds; elsewhere
 * it returns at once.
 */
#include "qa/legacy/press_c_clear_console.h"

#include "foundation/util/quo_util.h"
#include "platform/input/input.h"
#include "platform/runtime/scenes.h"
#include "qa/panel/log_console.h"

namespace glimmer::qa {

void PressCClearConsole::Update() {
    if (!QuoUtil::IsEditor || !Input::KeyDown("C")) return;
    for (LogConsole* console : Scenes::FindAll<LogConsole>()) console->Clear();
}

}  // namespace glimmer::qa
