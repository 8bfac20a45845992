/*
 * Turns calls about content into operations on the `ContentStore`, most of them seen through a
 * `ContentHandle`. `Start` makes the shared state, calls the work and hands both to `Finish`,
 * which alone settles the status. Loads and queries about a key first see that there is a
 * catalogue, then look the key up and go on with the bundle it names. The clearing calls drop what
 * the store holds in memory as well as the files, so that the two agree.
 */
#include "platform/services/content_client.h"

#include "platform/runtime/log.h"
#include "platform/services/content_store.h"
#include "platform/storage/files.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

namespace fs = std::filesystem;
using Pace = ContentStore::Pace;
using SharedState = std::shared_ptr<ContentHandle::State>;

ContentStore& Store() {
    return Runtime::Get<ContentStore>();
}

// Holds the state by value, so an operation runs to its end even if the caller drops its handle.
Task<> Finish(SharedState state, Task<> work, Pace pace) {
    // Work that ended at once, such as a load from an open bundle, still finishes in a later
    // frame. A blocking call must skip this wait to be done on return.
    if (pace == Pace::Async && work.IsDone()) co_await WaitFor::NextFrame();
    try {
        co_await work;
        state->status = ContentStatus::Succeeded;
    } catch (const std::runtime_error& error) {
        Log::Error("Content | {} failed: {}", state->name, error.what());
        state->error = error.what();
        state->status = ContentStatus::Failed;
    }
    // Comes after status and error, so whoever awaits the handle finds both final.
    state->done.SetResult();
}

/// `work` starts the operation, given the state to fill in.
ContentHandle Start(std::string name, Pace pace, const std::function<Task<>(SharedState)>& work) {
    const auto state = std::make_shared<ContentHandle::State>(std::move(name));
    Finish(state, work(state), pace);
    return ContentHandle(state);
}

// Weighs bundles by size: with 100 of 100 bytes and 60 of 300 at hand, the answer is 160 / 400 =
// 0.4. No bundles, or only empty ones, give 0 instead of a division by zero.
float FractionAtHand(const std::vector<ContentBundle>& bundles) {
    std::int64_t atHand = 0, total = 0;
    for (const ContentBundle& bundle : bundles) {
        atHand += Store().BytesAtHand(bundle);
        total += bundle.size;
    }
    return total > 0 ? static_cast<float>(atHand) / static_cast<float>(total) : 0;
}

Task<> DownloadAll(SharedState state, std::vector<std::string> keys) {
    co_await Store().Initialize(Pace::Async);
    std::vector<ContentBundle> bundles;
    for (const std::string& key : keys) {
        const ContentBundle* bundle = Store().Catalog().Find(key);
        if (!bundle) {
            Log::Warning("Content | the catalogue has no {}", key);
        } else if (std::ranges::count(bundles, bundle->file, &ContentBundle::file) == 0) {
            // A copy, since a catalogue update during the waits below would leave a pointer into
            // the old one.
            bundles.push_back(*bundle);
        }
    }
    state->progress = [bundles] { return FractionAtHand(bundles); };

    // One bad bundle does not keep the others away.
    std::vector<Task<>> fetches;
    for (const ContentBundle& bundle : bundles) fetches.push_back(Store().Fetch(bundle, Pace::Async));
    std::vector<std::string> errors;
    for (const Task<>& fetch : fetches) {
        try {
            co_await fetch;
        } catch (const std::runtime_error& error) {
            errors.emplace_back(error.what());
        }
    }
    // The operation fails if any bundle did, though the others are kept.
    if (!errors.empty()) throw std::runtime_error(Join(errors, "; "));
}

Task<> ReadAsset(SharedState state, std::string key, Pace pace) {
    co_await Store().Initialize(pace);
    const ContentBundle* bundle = Store().Catalog().Find(key);
    if (!bundle) throw std::runtime_error("The catalogue has no such key");
    state->progress = [bundles = std::vector{*bundle}] { return FractionAtHand(bundles); };
    state->bytes = co_await Store().Read(*bundle, state->name, pace);
}

// With key "Icons" and part "gem" the entry is "Icons/gem". It is also the handle's name, from
// which `ReadAsset` takes it; the bundle is looked up by "Icons" alone.
ContentHandle StartLoad(const std::string& key, const std::string& part, Pace pace) {
    const std::string entry = part.empty() ? key : key + "/" + part;
    // Capturing by reference works because `Start` calls this before it returns, and `ReadAsset`
    // takes its own copies.
    return Start(entry, pace, [&](SharedState state) { return ReadAsset(state, key, pace); });
}

bool InitializeNow() {
    return Start("Initializing", Pace::Blocking, [](SharedState) { return Store().Initialize(Pace::Blocking); })
        .Succeeded();
}

}  // namespace

void ContentClient::SetCatalogLocation(std::string location) {
    Store().catalogLocation = std::move(location);
}

void ContentClient::SetLocationTransform(std::function<std::string(const std::string&)> transform) {
    Store().transform = std::move(transform);
}

Task<std::optional<std::vector<std::string>>> ContentClient::CheckForCatalogUpdates() {
    std::vector<std::string> outdated;
    try {
        co_await Store().Initialize(Pace::Async);
        if (co_await Store().IsCatalogOutdated()) outdated.push_back(fs::path(Store().catalogLocation).filename());
    } catch (const std::runtime_error& error) {
        Log::Error("Content | the catalogue check failed: {}", error.what());
        co_return std::nullopt;
    }
    co_return outdated;
}

ContentHandle ContentClient::UpdateCatalogs() {
    return Start("Updating the catalogue", Pace::Async, [](SharedState) { return Store().UpdateCatalog(Pace::Async); });
}

ContentHandle ContentClient::DownloadDependencies(std::vector<std::string> keys) {
    return Start("Downloading", Pace::Async, [&](SharedState state) { return DownloadAll(state, keys); });
}

ContentHandle ContentClient::LoadAsync(std::string key, std::string part) {
    return StartLoad(key, part, Pace::Async);
}

ContentHandle ContentClient::Load(const std::string& key, const std::string& part) {
    return StartLoad(key, part, Pace::Blocking);
}

std::optional<std::int64_t> ContentClient::GetDownloadSize(const std::string& key) {
    const ContentBundle* bundle = InitializeNow() ? Store().Catalog().Find(key) : nullptr;
    if (!bundle) return std::nullopt;
    return Files::Exists(ContentStore::BundleFolder() / bundle->file) ? 0 : bundle->size;
}

bool ContentClient::HasCatalog() {
    return InitializeNow();
}

bool ContentClient::ClearCachedCatalog() {
    Store().ForgetCatalog();
    std::error_code error;
    // On an error the count is the largest integer, which is above 0 as well, hence the second
    // test.
    return fs::remove_all(ContentStore::CatalogFolder(), error) > 0 && !error;
}

bool ContentClient::ClearBundleCache() {
    Store().ForgetBundles();
    std::error_code error;
    fs::remove_all(ContentStore::BundleFolder(), error);
    return !error;
}

void ContentClient::ClearBundleOf(const std::string& key) {
    const ContentBundle* bundle = InitializeNow() ? Store().Catalog().Find(key) : nullptr;
    if (!bundle) return;
    Files::Delete(ContentStore::BundleFolder() / bundle->file);
    // Forgets the checks of all bundles: the others are hashed again on their next use, but not
    // downloaded if they match.
    Store().ForgetBundles();
}

void ContentClient::CleanBundleCache() {
    // Without a catalogue each cached bundle would count as unnamed and be deleted.
    if (!InitializeNow()) return;
    const fs::path folder = ContentStore::BundleFolder();
    // Collected first and deleted after the walk, so that the folder does not change under the
    // iterator. A missing folder gives an empty walk.
    std::vector<fs::path> unnamed;
    std::error_code noFolder;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, noFolder)) {
        const std::string file = entry.path().lexically_relative(folder);
        if (entry.is_regular_file() && std::ranges::count(Store().Catalog().bundles, file, &ContentBundle::file) == 0) {
            unnamed.push_back(entry.path());
        }
    }
    for (const fs::path& file : unnamed) Files::Delete(file);
}

}  // namespace glimmer::inline platform
