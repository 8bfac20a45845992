#include "screens/map/scroller/map_sprites.h"

#include "content/download/level_bundle_downloader.h"
#include "foundation/connection/internet_connection_listener.h"
#include "foundation/util/remote_content_util.h"
#include "platform/runtime/log.h"

namespace glimmer::ui {
namespace {

std::string AtlasOf(int sprite) {
    return content::LevelBundleDownloader::GetMapAtlasAddressFromSprite(sprite);
}

}  // namespace

void MapSprites::DetermineLimits() {
    localSpriteLimit = remoteSpriteLimit = Undetermined;
    // Only the first answer for a limit counts; later atlases don't move it.
    const auto settle = [](int& limit, int value, std::string_view which, std::string_view why = {}) {
        if (limit != Undetermined) return;
        limit = value;
        Log::Info("Set {} map sprite limit ({}){}", which, value, why);
    };
    // Only the first background of each atlas is probed, so limits fall on atlas borders. If
    // atlases held 10 and the one from 21 were the first found only in the store, the local limit
    // would be 20.
    for (int first = 1; first < Undetermined; first += content::keys::SpritesPerAtlas) {
        try {
            const AssetAvailability availability = RemoteContentUtil::GetAssetAvailability(AtlasOf(first));
            if (availability == AssetAvailability::RemotelyAvailable) settle(localSpriteLimit, first - 1, "local");
            if (availability == AssetAvailability::NotAvailable) settle(remoteSpriteLimit, first - 1, "remote");
        } catch (const std::exception& error) {
            Log::Info("Caught exception: {}", error.what());
            // Settles whichever limits are still open, which also ends the probing.
            settle(remoteSpriteLimit, first - 1, "remote", " after exception.");
            settle(localSpriteLimit, first - 1, "local", " after exception.");
        }
        if (localSpriteLimit != Undetermined && remoteSpriteLimit != Undetermined) break;
    }
    if (remoteSpriteLimit == Undetermined) Log::Error("Failed to determine remote sprite limit.");
    if (localSpriteLimit == Undetermined) {
        Log::Error("Failed to determine local sprite limit.");
        // Left at Undetermined, it would make LoopedSprite hand back every number up to 5000 as if
        // it were on the device.
        localSpriteLimit = 0;
    }
    Log::Info("Map sprite limits set (local={} remote={})", localSpriteLimit, remoteSpriteLimit);
}

bool MapSprites::IsUsable(int sprite) {
    const AssetAvailability availability = RemoteContentUtil::GetAssetAvailability(AtlasOf(sprite));
    return availability == AssetAvailability::LocallyAvailable ||
           (availability == AssetAvailability::RemotelyAvailable && InternetConnectionListener::IsOnline());
}

// Cycles through 2 up to the limit. With a limit of 5, sprite 6 gives 4 % 4 + 2 = 2, 9 gives 5 and
// 10 gives 2 again. A limit of 1 is turned away first, as it would divide by zero.
int MapSprites::LoopedSprite(int sprite) const {
    if (sprite <= localSpriteLimit || localSpriteLimit == 1) return sprite;
    return (sprite - 2) % (localSpriteLimit - 1) + 2;
}

ContentHandle MapSprites::Request(int sprite) {
    const auto known = std::ranges::find(spriteDictionary, sprite, &decltype(spriteDictionary)::value_type::first);
    const bool isNew = known == spriteDictionary.end();
    Log::Info("{} loading {}", isNew ? "begin" : "continue", sprite);
    if (isNew) {
        spriteDictionary.emplace_front(sprite, ContentClient::LoadAsync(AtlasOf(sprite), std::to_string(sprite)));
        // The oldest request goes. `kept` must be at least 1, or the new entry itself would be
        // dropped and front() would read an empty list.
        if (spriteDictionary.size() > kept) spriteDictionary.pop_back();
    } else {
        // Moves the entry to the front without copying it, so it is the last to be dropped.
        spriteDictionary.splice(spriteDictionary.begin(), spriteDictionary, known);
    }
    return spriteDictionary.front().second;
}

Art MapSprites::Get(int sprite) {
    const auto entry = std::ranges::find(spriteDictionary, sprite, &decltype(spriteDictionary)::value_type::first);
    if (entry == spriteDictionary.end()) {
        Log::Error("LogException: Failed to load sprite (index={}), returning blank sprite. This should never happen.",
                   sprite);
        return {};
    }
    ContentHandle& load = entry->second;
    // Replaces the stored handle as well, so a later call for this sprite finds the finished load.
    if (!load.IsDone()) load = ContentClient::Load(AtlasOf(sprite), std::to_string(sprite));
    if (!load.Succeeded()) return {};
    try {
        // Only the cells hold the picture, so its pixels go when they move on.
        return Art::FromSvg(fmt::format("map/background_{}", sprite), load.Bytes());
    } catch (const std::invalid_argument& error) {
        Log::Error("Failed to load map sprite: {}", error.what());
        return {};
    }
}

}  // namespace glimmer::ui
