#pragma once

#include <string>
#include <vector>

#include "platform/text/strings.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::content {

/// The whole game, waiting on its menu.
class ContentTest : public GameTest {
protected:
    void StartAt(int lastCompleted) {
        Do(fmt::format("set lastOpenedLevel int {}; start; until button Play", lastCompleted));
    }
    /// The same on a tester's device, whose first scene opens the ad network's debugger; that is closed.
    void StartAsTesterAt(int lastCompleted) {
        Do(
            fmt::format("set testButtons int 1; set lastOpenedLevel int {}; start; until popup MediationDebugger; "
                        "tap Close; run 1; until button Play",
                        lastCompleted));
    }

    /// A level of one blue group, which any shot straight up wins.
    static std::string EasyLevel(std::string extraLines = {}) {
        return gameplay::TestLevel{.rows = {"b b b b b b b b b b b"}, .extraLines = std::move(extraLines)}.Text();
    }

    /// The targets that hold `part`, among the requests since the last call.
    std::vector<std::string> Requests(std::string_view part) {
        std::vector<std::string> targets;
        const Json answer = Do("requests");
        for (const Json& request : answer["requests"].Items()) {
            if (Contains(request["target"].AsString(), part)) targets.push_back(request["target"].AsString());
        }
        return targets;
    }

    /// The parameters of the events of that name, among those since the last call.
    std::vector<Json> Events(std::string_view name) {
        std::vector<Json> found;
        const Json answer = Do("events");
        for (const Json& event : answer["events"].Items()) {
            if (event["name"].AsString() == name) found.push_back(event["parameters"]);
        }
        return found;
    }
};

}  // namespace glimmer::content
