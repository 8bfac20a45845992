/*
 * Works out which store folder this version loads from and rewrites content locations to point
 * there. Locations carry a placeholder instead of a folder, so they can be set up before
 * `RemotePath` is known. `RefreshRemotePath` sets the path at once; for a tester it then asks the
 * store whether the test folder exists and otherwise falls back to production.
 * `LevelBundleDownloader` refuses to download until `IsRemotePathAvailable` says that this is
 * settled.
 */
#include "content/download/custom_url_evaluator.h"

#include "foundation/routines/behaviour_extensions.h"
#include "foundation/util/quo_util.h"
#include "platform/net/http.h"
#include "platform/runtime/log.h"
#include "platform/services/content_catalog.h"
#include "platform/services/content_client.h"
#include "platform/storage/settings.h"
#include "platform/text/strings.h"

namespace glimmer::content {
namespace {

/// Stands for `RemotePath` at the start of a location.
constexpr std::string_view Placeholder = "CustomUrlEvaluator.RemotePath";

std::string_view FolderOf(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
        case RuntimePlatform::WindowsEditor: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IOS";
    }
    throw std::out_of_range(fmt::format("The content store has no folder for the platform {}", platform));
}

std::string TransformRemotePath(const std::string& id) {
    // The placeholder with nothing after it is passed through. Otherwise just the prefix is
    // swapped: the rest, such as "/catalog_tidewhistle", brings its own slash.
    if (!id.starts_with(Placeholder) || id == Placeholder) return id;
    return CustomUrlEvaluator::RemotePath + id.substr(Placeholder.size());
}

std::string FixRemotePathSlashes(const std::string& id) {
    // Only locations under the store's base are touched; any other keeps its backslashes.
    return id.starts_with(CustomUrlEvaluator::UrlBase()) ? Replace(id, "\\", "/") : id;
}

}  // namespace

void CustomUrlEvaluator::OnCreate() {
    if (BehaviourExtensions::MakeSingleton(this, Instance)) RefreshRemotePath();
}

bool CustomUrlEvaluator::IsTestUser() {
    return QuoUtil::IsTestUser();
}

std::string CustomUrlEvaluator::UrlBase() {
    // Trimmed so that the setting gives the same base with or without a closing slash.
    return TrimEnd(Settings::GetString("content.url"), "/") + "/Tidewhistle";
}

std::string CustomUrlEvaluator::GetUrl(bool isTestUser, RuntimePlatform platform) {
    // For version 1.2 on Android a tester's address ends in "/Android/1.2_Test", anyone else's in
    // "/Android/1.2".
    return fmt::format("{}/{}/{}{}", UrlBase(), FolderOf(platform), Application::Version(), isTestUser ? "_Test" : "");
}

void CustomUrlEvaluator::RefreshRemotePath() {
    RemotePath = GetUrl();
    UseProductionIfTestIsNotAvailable();
    Log::Info("Remote path set: {}", RemotePath);
}

Task<> CustomUrlEvaluator::UseProductionIfTestIsNotAvailable() {
    if (!IsTestUser()) co_return SetRemotePathAvailable();

    const std::string hashFile = fmt::format("{}/{}{}", RemotePath, CatalogName, ContentCatalog::HashExtension);
    const HttpResponse response = co_await Http::Send({.url = hashFile, .method = "HEAD"});
    // Any failed request counts as a missing test folder, a lost connection included.
    if (!response.IsSuccess()) {
        Log::Info("Test bundle isn't available, use production bundle instead.");
        RemotePath = GetUrl(false);
    }
    SetRemotePathAvailable();
    Log::Info("Remote path set: {}", RemotePath);
}

void CustomUrlEvaluator::SetInternalTransform() {
    ContentClient::SetCatalogLocation(fmt::format("{}/{}", Placeholder, CatalogName));
    ContentClient::SetLocationTransform(TransformInternalId);
}

std::string CustomUrlEvaluator::TransformInternalId(const std::string& internalId) {
    // The order matters: the slash fix looks for the store's base, which a location has only once
    // its placeholder is replaced.
    return RemotePath.empty() ? internalId : FixRemotePathSlashes(TransformRemotePath(internalId));
}

}  // namespace glimmer::content
