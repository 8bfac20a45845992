#pragma once

#include <functional>
#include <string>

#include "platform/runtime/event.h"
#include "platform/runtime/task.h"

namespace glimmer::inline platform {

enum class AdFormat { Interstitial, Rewarded };
enum class AdError { NotReady, AlreadyShowing, NoFill, Network, BadReply, NoScreen };

struct AdInfo {
    std::string adUnitId, placement, networkName, networkPlacement, creativeId;
    /// In dollars.
    double revenue = 0;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

/// What the player is to see.
struct AdCreative {
    AdFormat format{};
    std::string id;
    /// How long it runs, in real time.
    double seconds = 0;
};

struct AdCallbacks {
    Event<const AdInfo&> Loaded, Displayed, Clicked, RevenuePaid, Hidden;
    /// With the ad unit.
    Event<const std::string&, AdError> LoadFailed, DisplayFailed;
    /// Rewarded ads only; always before `Hidden`.
    Event<const AdReward&, const AdInfo&> RewardReceived;
};

/// The ad network, at the setting "ads.url". It answers in a later frame, whatever the time scale.
class AdNetwork {
public:
    /// Shows a creative, and tells whether it ran to its end.
    static inline std::function<Task<bool>(const AdCreative&)> Screen;

    /// With the player's country code.
    static inline Event<const std::string&> Initialized;
    /// App-open units are interstitials too.
    static inline AdCallbacks Interstitial, Rewarded;

    static void SetMuted(bool muted);
    /// Only its digest is sent.
    static void SetSdkKey(const std::string& key);
    /// Tries until the network answers.
    static void Initialize();

    /// Does nothing while the unit is loaded or loading.
    static void Load(AdFormat format, std::string unit);
    /// No unit is while an ad shows.
    static bool IsReady(const std::string& unit);
    static void Show(AdFormat format, std::string unit, std::string placement);
    /// From `Show` until the ad is hidden or has failed.
    static bool IsShowing();
    /// For the screen: the player has tapped the ad.
    static void ReportClick();
};

}  // namespace glimmer::inline platform
