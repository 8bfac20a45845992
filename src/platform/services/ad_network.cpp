/*
 * Loads and shows ads by asking an HTTP service, and tells the game how each step went through the
 * callbacks of the ad's format. One shared record holds which units are loading, which are loaded
 * and which ad is showing. `Load` marks a unit and starts `Fetch`, which moves it to the loaded
 * ones; `Show` takes it out again and starts `Present`, which asks the service, runs `Screen` and
 * ends with `Hidden` or `DisplayFailed`. `SetSdkKey` has to come before `Initialize`, for the
 * start request is built just once.
 */
#include "platform/services/ad_network.h"

#include <map>
#include <set>

#include "platform/net/json_post.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/runtime.h"
#include "platform/services/service_record.h"
#include "platform/storage/crypto.h"
#include "platform/storage/settings.h"
#include "platform/text/json.h"
#include "platform/text/localization.h"

namespace glimmer::inline platform {
namespace {

constexpr double LoadTimeoutSeconds = 10, RestartSeconds = 10;
/// Short, for the game stands still meanwhile.
constexpr double ShowTimeoutSeconds = 2;
constexpr int NoContent = 204;

struct Answer {
    std::string country, network, creative;
    double seconds = 0, revenue = 0;
    // Not among the JSON fields below, so a reply can't set it.
    std::optional<AdError> error;
    GLIMMER_JSON_FIELDS(country, network, creative, seconds, revenue)
};

struct Inventory final : System {
    std::string keyDigest;
    bool muted = false;
    std::set<std::string> loading;
    std::map<std::string, AdInfo> loaded;
    std::optional<AdInfo> showing;
    // Has a meaning only while `showing` is set.
    AdFormat showingFormat{};
};

Inventory& Current() {
    return Runtime::Get<Inventory>();
}

AdCallbacks& CallbacksOf(AdFormat format) {
    return format == AdFormat::Rewarded ? AdNetwork::Rewarded : AdNetwork::Interstitial;
}

Task<Answer> Ask(std::string path, Json body, double timeoutSeconds) {
    const HttpResponse response = co_await PostJson(Settings::GetString("ads.url") + path, body, timeoutSeconds);
    if (!response.IsSuccess()) co_return {.error = AdError::Network};
    // A 204 counts as a success but has no body, so it is sorted out before the parse.
    if (response.status == NoContent) co_return {.error = AdError::NoFill};
    co_return TryFromJson<Answer>(response.body).value_or(Answer{.error = AdError::BadReply});
}

Json Describe(AdFormat format, const AdInfo& ad) {
    return Json::Object({{"format", EnumName(format)}, {"unit", ad.adUnitId}, {"placement", ad.placement}});
}

Task<> Start() {
    const Json hello = Json::Object({{"keyDigest", Current().keyDigest}, {"country", Localization::DeviceCountry()}});
    while (true) {
        const Answer answer = co_await Ask("/start", hello, LoadTimeoutSeconds);
        if (!answer.error) co_return AdNetwork::Initialized.Raise(answer.country);
        co_await WaitFor::RealSeconds(RestartSeconds);
    }
}

Task<> Fetch(AdFormat format, AdInfo ad) {
    const Answer answer = co_await Ask("/load", Describe(format, ad), LoadTimeoutSeconds);
    // Done before any callback, so that a `LoadFailed` handler can call `Load` for the same unit
    // at once.
    Current().loading.erase(ad.adUnitId);
    if (answer.error) co_return CallbacksOf(format).LoadFailed.Raise(ad.adUnitId, *answer.error);
    ad.networkName = answer.network;
    ad.networkPlacement = ad.adUnitId;
    Current().loaded[ad.adUnitId] = ad;
    CallbacksOf(format).Loaded.Raise(ad);
}

Task<> Present(AdFormat format, AdInfo ad) {
    const AdCallbacks& callbacks = CallbacksOf(format);
    Answer answer = co_await Ask("/show", Describe(format, ad), ShowTimeoutSeconds);
    // Calling an empty `std::function` would throw. A missing screen replaces whatever error the
    // answer brought.
    if (!AdNetwork::Screen) answer.error = AdError::NoScreen;
    if (answer.error) {
        // Reset before the event, so that a handler already finds `IsShowing` false and can show
        // another loaded unit.
        Current().showing.reset();
        ServiceRecord::Add("ads", "display_failed", Describe(format, ad));
        co_return callbacks.DisplayFailed.Raise(ad.adUnitId, *answer.error);
    }

    ad.creativeId = answer.creative;
    ad.revenue = answer.revenue;
    ServiceRecord::Add("ads", "displayed", Describe(format, ad).Set("muted", Current().muted));
    const Task<bool> screen = AdNetwork::Screen({format, answer.creative, answer.seconds});
    callbacks.Displayed.Raise(ad);
    // Raised before the screen has finished, so revenue is reported even for an ad that the player
    // leaves early.
    callbacks.RevenuePaid.Raise(ad);
    const bool completed = co_await screen;

    Current().showing.reset();
    if (completed && format == AdFormat::Rewarded) {
        ServiceRecord::Add("ads", "rewarded", Describe(format, ad));
        callbacks.RewardReceived.Raise({"reward", 1}, ad);
    }
    ServiceRecord::Add("ads", "hidden", Describe(format, ad));
    callbacks.Hidden.Raise(ad);
}

}  // namespace

void AdNetwork::SetMuted(bool muted) {
    Current().muted = muted;
}

void AdNetwork::SetSdkKey(const std::string& key) {
    Current().keyDigest = key.empty() ? "" : Sha256Hex(key);
}

void AdNetwork::Initialize() {
    Start();
}

void AdNetwork::Load(AdFormat format, std::string unit) {
    // The insertion both tests and marks: `second` is false if the unit is already loading.
    if (Current().loaded.contains(unit) || !Current().loading.insert(unit).second) return;
    Fetch(format, {.adUnitId = std::move(unit)});
}

bool AdNetwork::IsReady(const std::string& unit) {
    return Current().loaded.contains(unit) && !IsShowing();
}

void AdNetwork::Show(AdFormat format, std::string unit, std::string placement) {
    if (!IsReady(unit)) {
        // With another ad on screen the error is `AlreadyShowing`, even if this unit was never
        // loaded.
        const AdError error = IsShowing() ? AdError::AlreadyShowing : AdError::NotReady;
        return MainThread::Post([=] { CallbacksOf(format).DisplayFailed.Raise(unit, error); });
    }
    // `IsReady` has made sure that the entry exists. Extracting it uses the ad up, even if showing
    // then fails, so the unit needs a new `Load`.
    AdInfo ad = Current().loaded.extract(unit).mapped();
    ad.placement = std::move(placement);
    Current().showing = ad;
    Current().showingFormat = format;
    Present(format, std::move(ad));
}

bool AdNetwork::IsShowing() {
    return Current().showing.has_value();
}

void AdNetwork::ReportClick() {
    if (IsShowing()) CallbacksOf(Current().showingFormat).Clicked.Raise(*Current().showing);
}

}  // namespace glimmer::inline platform
