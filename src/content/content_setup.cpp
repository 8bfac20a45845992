#include "content/content_setup.h"

#include "content/download/custom_url_evaluator.h"
#include "content/download/level_bundle_downloader.h"
#include "content/segmentation/segmentation_controller.h"
#include "content/unlock/level_unlock_manager2.h"
#include "foundation/util/remote_content_util.h"
#include "platform/services/content_client.h"

namespace glimmer::content {
namespace {

ContentOperation QueryDownloadSize(const std::string& key) {
    if (const std::optional<std::int64_t> size = ContentClient::GetDownloadSize(key)) {
        return {.status = ContentOperation::Status::Succeeded, .bytes = *size};
    }
    // The map finds where its pictures end by asking past the last of them: a key that the catalogue lacks is an
    // answer. Only without a catalogue is something wrong.
    if (ContentClient::HasCatalog()) return {.status = ContentOperation::Status::Succeeded, .isKnown = false};
    return {ContentOperation::Status::Failed, "No catalogue holds this key"};
}

}  // namespace

void PrepareContent() {
    CustomUrlEvaluator::SetInternalTransform();
    LevelBundleDownloader::ClearCacheIfAppIsUpdated();
    RemoteContentUtil::GetDownloadSize = QueryDownloadSize;
}

void AddContentAddress(SceneObject& root) {
    root.AddChild("CustomUrlEvaluator").Add<CustomUrlEvaluator>();
}

void AddContent(SceneObject& root) {
    root.AddChild("LevelBundleDownloader").Add<LevelBundleDownloader>();
    root.AddChild("LevelUnlockManager").Add<LevelUnlockManager2>();
    root.AddChild("SegmentationController").Add<SegmentationController>();
}

}  // namespace glimmer::content
