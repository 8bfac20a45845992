/*
 * Creates the scene object that carries the game server's initializer, then fills the initializer
 * from the settings.
 */
#include "online/online_setup.h"

#include "online/free_play/nakama_free_play_manager.h"
#include "online/startup/facebook_helper.h"
#include "online/startup/nakama_initializer.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/storage/settings.h"

namespace glimmer::online {

void AddOnline(SceneObject& root) {
    // A second call does nothing while an initializer exists, so neither the object nor its
    // settings are made twice.
    if (NakamaInitializer::Instance) return;
    FacebookHelper::Client = FacebookHelper::PlatformClient();
    SceneObject& online = root.AddChild("NakamaInitializer");
    NakamaInitializer& initializer = online.Add<NakamaInitializer>();
    online.Add<FreePlayAnalyticsEventsHelper>();
    // A setting that cannot be read is logged and goes no further, so the rest of the set-up still
    // runs.
    try {
        initializer.testParameters = NakamaModuleParameters::FromSetting("gameServer.test");
        initializer.productionParameters = NakamaModuleParameters::FromSetting("gameServer.production");
    } catch (const std::exception& error) {
        // Both records keep their defaults, which leave the server under maintenance.
        Log::Error("Nakama | The built-in settings cannot be read: {}", error.what());
    }
    // A text that names no known requirement falls back to RemoteConfig instead of failing.
    initializer.requirement =
        ParseEnum<NakamaInitializer::NakamaRequirement>(Settings::GetString("gameServer.requirement"))
            .value_or(NakamaInitializer::NakamaRequirement::RemoteConfig);
    initializer.useTestAccount = Settings::GetBool("gameServer.useTestAccount");
    initializer.testEmail = Settings::GetString("gameServer.testEmail");
    initializer.testPassword = Settings::GetString("gameServer.testPassword");
}

}  // namespace glimmer::online
