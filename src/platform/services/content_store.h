#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http.h"
#include "platform/runtime/runtime.h"
#include "platform/services/content_catalog.h"
#include "platform/storage/zip.h"

namespace glimmer::inline platform {

/// Behind `ContentClient`: the store, and the copy of it on the device. Its tasks throw `std::runtime_error`.
class ContentStore final : public System {
public:
    /// With `Blocking`, a task is done when its call returns.
    enum class Pace { Blocking, Async };

    std::string catalogLocation;
    std::function<std::string(const std::string&)> transform;

    static std::filesystem::path CatalogFolder();
    static std::filesystem::path BundleFolder();

    /// Sees that there is a catalogue: the cached one, or else the store's.
    Task<> Initialize(Pace pace);
    Task<bool> IsCatalogOutdated();
    Task<> UpdateCatalog(Pace pace);
    /// Empty until initialised.
    const ContentCatalog& Catalog() const { return catalog; }
    void ForgetCatalog();

    /// Sees that the device has this very bundle.
    Task<> Fetch(ContentBundle bundle, Pace pace);
    /// How much of the bundle has arrived.
    std::int64_t BytesAtHand(const ContentBundle& bundle) const;
    /// One entry of the bundle, or of an older copy if that is all there is.
    Task<std::string> Read(ContentBundle bundle, std::string entry, Pace pace);
    void ForgetBundles();

private:
    struct Download {
        Task<> task;
        std::int64_t received = 0;
    };
    struct OpenBundle {
        std::string sha256;
        std::shared_ptr<const std::vector<ZipEntry>> entries;
    };

    bool IsCurrent(const ContentBundle& bundle) const;
    bool LoadCachedCatalog();
    void Adopt(const std::string& catalogText);
    Task<std::string> FetchHash(Pace pace);
    Task<> FetchQuietly(ContentBundle bundle);
    Task<> Refresh(ContentBundle bundle, Pace pace);
    Task<std::string> Get(std::string location, HttpRequest request, Pace pace);
    HttpResponse SendWithinBudget(HttpRequest request);

    ContentCatalog catalog;
    std::string catalogHash;
    /// By file: the hash that the copy on the device is known to have.
    std::map<std::string, std::string> verified;
    std::map<std::string, Download> downloads;
    /// The latest first.
    std::deque<OpenBundle> opened;

    std::int64_t blockedFrame = -1;
    double blockedSeconds = 0, restUntil = 0;
};

}  // namespace glimmer::inline platform
