#pragma once

#include <string>
#include <vector>

#include "content/download/content_keys.h"
#include "platform/runtime/component.h"
#include "platform/runtime/task.h"

namespace glimmer::content {

/// Keeps the map and the next levels on the device: it fetches them behind the menu's spinner, and after each new win.
class LevelBundleDownloader final : public Component {
public:
    static inline Ref<LevelBundleDownloader> Instance;
    static constexpr const char* FullMapAssetKey = keys::FullMap;
    /// The plain preference in which the map keeps the highest background that it has shown.
    static constexpr std::string_view MaxReachedPatternKey = "MaxReachedPatternIndex";

    static void ClearCacheIfAppIsUpdated();
    static Task<> DownloadRemoteContentBundle();
    /// Ends at once without a network, or when already online.
    static Task<> WaitForNetworkConnection(double timeoutSeconds);

    /// Atlases and sprites count from 1.
    static int GetMapAtlasIndexFromLevel(int level);
    static int GetMapAtlasIndexFromSprite(int sprite);
    static std::string GetMapAtlasAddress(int index) { return keys::MapAtlas(index); }
    static std::string GetMapAtlasAddressFromLevel(int level);
    static std::string GetMapAtlasAddressFromSprite(int sprite);

    void OnCreate() override;
    void OnStart() override;

private:
    Routine DownloadAtStart();
};

}  // namespace glimmer::content
