/*
 * Gives out pictures by name through one catalogue, and loads their textures ahead of use. An
 * `Art` is a shared handle, possibly empty. Pictures made from given SVG or PNG data are found
 * before shipped ones of the same name, but only as long as somebody holds them.
 */
#include "platform/graphics/art.h"

#include <mutex>

#include "platform/graphics/rendering/art_picture.h"
#include "platform/graphics/rendering/live_picture.h"
#include "platform/graphics/rendering/texture_cache.h"
#include "platform/graphics/screen.h"

namespace glimmer::inline platform {
namespace {

/// Gives every name one picture, so that all who use it share its textures.
class Catalogue {
public:
    static Catalogue& Get() {
        static Catalogue catalogue;
        return catalogue;
    }

    std::shared_ptr<Picture> Find(std::string_view name) {
        // Before the lock, since `FindReceived` takes the same mutex, which can't be locked twice
        // by one thread.
        if (auto picture = FindReceived(name)) return picture;
        const std::scoped_lock lock(mutex);
        auto found = shipped.find(name);
        if (found == shipped.end()) {
            found = shipped.emplace(name, std::make_shared<SvgPicture>(std::string(name))).first;
        }
        return found->second;
    }

    std::shared_ptr<Picture> FindReceived(std::string_view name) {
        const std::scoped_lock lock(mutex);
        const auto found = received.find(name);
        return found == received.end() ? nullptr : found->second.lock();
    }

    std::shared_ptr<Picture> Receive(std::shared_ptr<ArtPicture> picture) {
        const std::scoped_lock lock(mutex);
        // Clears out names whose pictures have died, or the map would grow with each new name.
        std::erase_if(received, [](const auto& entry) { return entry.second.expired(); });
        // A name received again points to the new picture; an `Art` that holds the old one keeps
        // it.
        received[picture->Name()] = picture;
        return picture;
    }

private:
    std::mutex mutex;
    // Holds its pictures until the program ends, while `received` only watches over those that
    // others own.
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> shipped;
    std::map<std::string, std::weak_ptr<Picture>, std::less<>> received;
};

}  // namespace

Art::Art(std::string_view name) : picture(name.empty() ? nullptr : Catalogue::Get().Find(name)) {}

Art Art::FromSvg(std::string_view name, std::string svg) {
    Art art;
    art.picture = Catalogue::Get().Receive(std::make_shared<SvgPicture>(std::string(name), std::move(svg)));
    return art;
}

Art Art::FromPng(std::string_view name, std::string bytes) {
    Art art;
    art.picture = Catalogue::Get().Receive(std::make_shared<PngPicture>(std::string(name), bytes));
    return art;
}

// Stays out of the catalogue, so no name leads to it.
Art Art::Live(std::shared_ptr<LivePicture> picture) {
    Art art;
    art.picture = std::move(picture);
    return art;
}

bool Art::Exists(std::string_view name) {
    // Unlike `Find`, this adds no entry for an unknown name.
    return Catalogue::Get().FindReceived(name) || SvgPicture::IsShipped(name);
}

Task<> Art::Preload(std::vector<Art> pictures, float scale) {
    const Ref<TextureCache> cache = TextureCache::OfWindow;
    // Without a window's cache there is nothing to fill, so the task ends at once.
    if (!cache) co_return;
    std::vector<Task<>> jobs;
    for (const Art& art : pictures) {
        // Empty ones are skipped. The cache is given pixels per unit: scale 0.5 on a screen with 2
        // pixels to a canvas unit makes 1.
        if (art) jobs.push_back(cache->Preload(art.picture, scale * Screen::PixelsPerCanvasUnit()));
    }
    for (const Task<>& job : jobs) co_await job;
}

const std::string& Art::Name() const {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::string none;
    return picture ? Details().Name() : none;
}

Vec2 Art::Size() const {
    return picture ? picture->Size() : Vec2();
}

Slice Art::Slices() const {
    return picture ? Details().Slices() : Slice();
}

const ArtPicture& Art::Details() const {
    return static_cast<const ArtPicture&>(*picture);
}

}  // namespace glimmer::inline platform
