#pragma once

#include <string>

#include "platform/storage/settings.h"
#include "qa/panel/test_manager.h"
#include "tests/support/game_test.h"

namespace glimmer::qa {

/// The game on its menu, with an access code set. `Unlock` taps the pattern and types the code.
class PanelTest : public GameTest {
protected:
    static constexpr const char* Code = "lanternz";

    PanelTest() { Settings::Override(TestManager::PasswordSetting, Code); }

    /// A player who has finished `completed` levels, so that Play leads to the map.
    void StartOnMenu(int completed = 12) {
        Do(fmt::format("set lastOpenedLevel int {}; start; until button Play", completed));
    }

    /// Four taps on the left and two on the right arm both sides; two and four more bring both to six; one more shows.
    void TapPattern() {
        for (const char* side : {"TestLeft", "TestLeft", "TestRight", "TestLeft", "TestRight", "TestLeft", "TestLeft",
                                 "TestLeft", "TestRight", "TestRight", "TestRight", "TestRight", "TestLeft"}) {
            Do(std::string("tap ") + side);
        }
        Do("run 0.1");
    }

    void OpenPanel() { Do("tap ShowQuorbelTest; run 1"); }

    void TypeCode(const std::string& code) {
        Do("tap Password; type " + Json(code).ToString() + "; tap ActiveTest; run 0.5");
    }

    /// The first unlock of a run opens the ad network's debugger over the panel; this closes it.
    void Unlock() {
        TapPattern();
        OpenPanel();
        TypeCode(Code);
        CloseDebugger();
    }

    void CloseDebugger() { Do("until popup MediationDebugger; tap Close; run 1"); }

    std::string TextOf(const std::string& path) {
        const Json ui = Do("ui");
        for (const Json& text : ui["texts"].Items()) {
            if (text["path"].AsString().ends_with(path)) return text["text"].AsString();
        }
        return "<not shown>";
    }

    bool ButtonShown(const std::string& name) {
        const Json ui = Do("ui");
        for (const Json& button : ui["buttons"].Items()) {
            if (button["name"].AsString() == name) return true;
        }
        return false;
    }

    TestManager& Manager() { return *TestManager::Instance; }
};

}  // namespace glimmer::qa
