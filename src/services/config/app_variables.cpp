/*
 * Builds the store pages once from the settings and picks one by platform name.
 */
#include "services/config/app_variables.h"

#include "platform/runtime/log.h"
#include "platform/storage/settings.h"

namespace glimmer::services {

std::string AppVariables::Market::Current(std::string_view platform) const {
    if (platform == "IPhonePlayer") return Apple;
    if (platform == "Android") return Android;
    Log::Error("Market URI not set for platform: {0}", platform);
    return {};
}

const AppVariables::Market& AppVariables::MarketUri() {
    // The Android page is a common address followed by the app's identifier. Designated
    // initializers must keep the order in which Market declares its fields.
    static const Market market{
        .Apple = Settings::GetString("links.market.apple"),
        .Amazon = Settings::GetString("links.market.amazon"),
        .Android = Settings::GetString("links.market.androidDetails") + Settings::GetString("app.identifier"),
    };
    return market;
}

}  // namespace glimmer::services
