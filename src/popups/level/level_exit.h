#pragma once

#include <string>

namespace glimmer::store {
enum class InterstitialType;
}

namespace glimmer::popups {

void GoToMap();
/// By way of an interstitial if the pacing allows one. After that the offer to remove the ads may take the map's place.
void GoToMapAfterInterstitial(const std::string& tag, const std::string& eventName, store::InterstitialType type);

}  // namespace glimmer::popups
