/*
 * Turns the content system's answer to a size query into an availability, with any error logged
 * first.
 */
#include "foundation/util/remote_content_util.h"

#include "platform/runtime/log.h"

namespace glimmer::inline foundation {

using Status = ContentOperation::Status;

void ContentOperationExtensions::LogIfException(const ContentOperation& operation, std::string_view label) {
    if (operation.status == Status::Invalid) {
        Log::Error("{} | the content handle is invalid", label);
    } else if (operation.status != Status::Succeeded && !operation.error.empty()) {
        // Asked before the `Failed` case, so a failure with a text is logged once, with that text.
        Log::Error("{} | content exception: {}", label, operation.error);
    } else if (operation.status == Status::Failed) {
        Log::Error("{} | the content operation failed without a reason given", label);
    }
}

AssetAvailability RemoteContentUtil::GetAssetAvailability(const std::string& assetKey) {
    return GetAssetAvailabilityWithSize(assetKey).availability;
}

RemoteContentUtil::AvailabilityWithSize RemoteContentUtil::GetAssetAvailabilityWithSize(const std::string& assetKey) {
    // With no query set, the default operation is `Invalid`: that logs an error, and the asset
    // counts as not available.
    const ContentOperation query = GetDownloadSize ? GetDownloadSize(assetKey) : ContentOperation{};
    ContentOperationExtensions::LogIfException(query, fmt::format("IsAssetAvailable({})", assetKey));
    if (query.status != Status::Succeeded || !query.error.empty() || !query.isKnown) return {};
    // Nothing left to fetch means local: 0 bytes gives `LocallyAvailable`, 2048 gives
    // `RemotelyAvailable` with size 2048.
    return {query.bytes > 0 ? AssetAvailability::RemotelyAvailable : AssetAvailability::LocallyAvailable, query.bytes};
}

}  // namespace glimmer::inline foundation
