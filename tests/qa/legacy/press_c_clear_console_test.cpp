/*
 * Checks that pressing C leaves the testers' console as it is outside the editing host: a line is
 * logged, the key pressed, and the line must still be shown.
 */
#include "qa/legacy/press_c_clear_console.h"

#include "platform/runtime/log.h"
#include "tests/qa/panel_test.h"

namespace glimmer::qa {
namespace {

TEST_F(PanelTest, PressingCClearsTheConsoleOnlyInsideTheEditingHost) {
    StartOnMenu();
    Unlock();
    SceneObject::Create("Clearer").Add<PressCClearConsole>();
    Do("tap Close; run 1; tap LogConsole; run 0.2");
    Log::Info("Lantern lit");
    Do("run 0.2; key C; run 0.2");
    EXPECT_NE(Manager().console->lines->Text().find("Lantern lit"), std::string::npos) << "this is no editing host";
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

}  // namespace
}  // namespace glimmer::qa
