#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/component.h"
#include "platform/text/ordered_map.h"

namespace glimmer::services {

/// Writes the player's economy to the log at fixed moments, for testers to follow. It changes nothing.
class LoggingManager : public Component {
public:
    static inline Ref<LoggingManager> Instance;

    static void CreateLevelLog(std::string_view methodName, std::string_view message);
    static void CreateGameLaunchLog(std::string_view methodName, std::string_view message);
    static void CreateBoughtBoostersLog();
    static void CreateStarLog();
    static void WriteLevelStatus();
    /// After `delay` seconds of game time, and a frame at the least.
    static void WriteBoostersCount(double delay, std::string logName);
    static void CreateCultureInformationLog();
    static void CreateSessionInformationLog();
    static void CreateRemoveAdsLog();

    void CountBoughtBooster(const std::string& boosterName, int count) {
        boughtBoosterCountInGameScene[boosterName] += count;
    }

    void OnCreate() override;
    void OnStart() override;

private:
    /// By the booster's name.
    OrderedMap<std::string, int> boughtBoosterCountInGameScene;
};

}  // namespace glimmer::services
